#!/usr/bin/env bash
# Starts the game in a real window under Xvfb for a few frames and checks
# that it came up, drew its frames and ended the normal way.
set -euo pipefail
xvfb_run=$1
program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# X's own libraries keep allocations until exit that are not ours to free.
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0
export XDG_CONFIG_HOME=$work
# B through the splash (once the game has loaded), then title frames.
printf '1500 0x2000\n4000 0\n' >"$work/input.log"
"$xvfb_run" -a -s "-screen 0 1280x1024x24" \
  "$program" --replay "$work/input.log" --frames 60 --screenshot "30:$work/last.png" \
  >"$work/out" 2>"$work/err"

grep -qx "Init OK" "$work/out" || { echo "no 'Init OK'"; cat "$work/out" "$work/err"; exit 1; }
grep -qx "shutdown" "$work/out" || { echo "no 'shutdown'"; cat "$work/out" "$work/err"; exit 1; }
if grep -q "running headless" "$work/err"; then
  echo "the window did not open:"; cat "$work/err"; exit 1
fi
[[ -s $work/last.png ]] || { echo "no screenshot"; exit 1; }
echo "window run ok"
