#!/usr/bin/env python3
"""Runs the sbx tool on a folder of files: create, list and extract give the
same files back; an archive whose member names try to leave the extraction
folder is refused without writing outside it.

usage: round_trip.py SBX
"""
import pathlib
import random
import subprocess
import sys
import tempfile

FILES = {
    "smalfont.bmp": b"BM" + bytes(range(256)) * 4,
    "grafica/0_prato.png": b"\x89PNG" + b"grass" * 5000,
    "grafica/sub/noise.bin": random.Random(1).randbytes(70000),
    "grafica/empty.txt": b"",
    "note with spaces.txt": b"text\r\nlines\n",
}


def sbx(tool, *arguments, status=0):
    done = subprocess.run([tool, *map(str, arguments)], capture_output=True, text=True)
    assert done.returncode == status, (arguments, done.returncode, done.stderr)
    return done


def files_below(folder):
    return {path.relative_to(folder).as_posix(): path.read_bytes()
            for path in folder.rglob("*") if path.is_file()}


def main(tool):
    assert "Usage: sbx create" in sbx(tool, "--help").stdout
    sbx(tool, "frobnicate", status=2)

    with tempfile.TemporaryDirectory() as temporary:
        work = pathlib.Path(temporary)
        source = work / "source"
        for name, content in FILES.items():
            (source / name).parent.mkdir(parents=True, exist_ok=True)
            (source / name).write_bytes(content)

        archive = work / "kestro.sbx"
        sbx(tool, "create", archive, source)
        listed = [line.split(maxsplit=2) for line in sbx(tool, "list", archive).stdout.splitlines()]
        assert [name for _, _, name in listed] == sorted(FILES), listed
        assert all(int(size) == len(FILES[name]) for size, _, name in listed), listed
        assert archive.stat().st_size < sum(map(len, FILES.values())), "members are compressed"

        sbx(tool, "extract", archive, work / "out")
        assert files_below(work / "out") == FILES

        # Single files are named by their file name alone.
        single = work / "single.sbx"
        sbx(tool, "create", single, source / "grafica/0_prato.png", source / "smalfont.bmp")
        assert sbx(tool, "list", single).stdout.split()[2::3] == ["0_prato.png", "smalfont.bmp"]

        # Same-length names that climb out: patched into the directory.
        hostile = work / "hostile.sbx"
        hostile.write_bytes(archive.read_bytes()
                            .replace(b"grafica/empty.txt", b"../../escaped.txt")
                            .replace(b"smalfont.bmp", b"/tmp/abs.bmp"))
        done = sbx(tool, "extract", hostile, work / "jail" / "inner", status=1)
        assert done.stderr.count("would leave") == 2, done.stderr
        assert not (work / "escaped.txt").exists()
        assert "grafica/0_prato.png" in files_below(work / "jail" / "inner")

        sbx(tool, "list", source / "smalfont.bmp", status=1)


if __name__ == "__main__":
    main(sys.argv[1])
