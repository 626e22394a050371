#!/bin/sh
# Runs a fuzz target on a fresh temporary corpus seeded from the source tree:
#   run_fuzzer.sh FUZZER SEED_DIR [LIBFUZZER_OPTION...]
# libFuzzer writes new inputs into the first corpus folder it is given, so the
# temporary one comes first and the seeds stay untouched.
set -eu
fuzzer=$1
seeds=$2
shift 2
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
"$fuzzer" "$@" "$corpus" "$seeds"
