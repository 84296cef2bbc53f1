#!/usr/bin/env bash
# One run of zoltx over every program of the directory at once: it must
# end without a crash and write an output file for each.
set -u
zoltx=$(realpath "$1")
dir=$(realpath "$2")
work=$(mktemp -d "${TMPDIR:-/tmp}/zolt-fidelity-all.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT
cp "$dir"/* "$work/"
cd "$work" || exit 2
timeout 120 "$zoltx" *.f > zoltx.out 2>&1
status=$?
if [ "$status" -ge 128 ] || [ "$status" -eq 124 ]; then
  echo "zoltx crashed or hung over the directory (status $status)"
  cat zoltx.out
  exit 1
fi
for f in *.f; do
  [ -s "${f%.f}.f90" ] || { echo "no output for $f"; cat zoltx.out; exit 1; }
done
echo "all programs in one run: status $status"
