#!/usr/bin/env python3
"""Writes a settings file with the runtime's store and reads it back with
Python's configparser: the same sections, keys and values, every line ended
by CR LF.

usage: settings_configparser_check.py SETTINGS_WRITER
"""
import configparser
import pathlib
import subprocess
import sys
import tempfile

EXPECTED = {
    "sezione": {"PMD": "3.5", "PMP": "12"},
    "altro": {"Nome": "Lyta City", "vuoto": "", "lungo": "x" * 2000, "percento": "50%"},
}


def main(writer):
    with tempfile.TemporaryDirectory() as directory:
        path = pathlib.Path(directory) / "kestro.sav"
        triples = [item for section, pairs in EXPECTED.items()
                   for key, value in pairs.items() for item in (section, key, value)]
        subprocess.run([writer, str(path), *triples], check=True, stdout=subprocess.DEVNULL)
        raw = path.read_bytes()

    lines = raw.split(b"\r\n")
    assert lines[-1] == b"", "the file ends with CR LF"
    assert all(b"\r" not in line and b"\n" not in line for line in lines), "only CR LF ends lines"

    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str  # keys keep their case
    parser.read_string(raw.decode("ascii"))
    read = {section: dict(parser[section]) for section in parser.sections()}
    assert read == EXPECTED, f"configparser read {read!r}"
    assert list(read) == list(EXPECTED), "sections keep their order"


if __name__ == "__main__":
    main(sys.argv[1])
