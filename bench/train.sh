#!/usr/bin/env bash
# Training runs for a profile-guided build: bench/train.sh ZOLTX
# Translates, in the default mode, every Fortran source of the end-to-end
# cases and the examples, each in a copy of its own directory, with a zoltx
# built with ZOLT_PROFILE=generate, which adds up its counts in its profile
# directory. The benchmark's own inputs (copies of the fidelity programs, the
# generated library) are left out of the training. Prints how many sources
# ran; asserts nothing about what they printed.
set -u
here=$(dirname "$(realpath "$0")")
zoltx=$(realpath "$1")
root="$here/.."
work=$(mktemp -d "${TMPDIR:-/tmp}/zolt-train.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT
count=0
for dir in "$root"/tests/e2e/cases/*/in "$root"/examples; do
  [ -d "$dir" ] || continue
  for src in "$dir"/*.f "$dir"/*.f90; do
    [ -f "$src" ] || continue
    run="$work/run"
    rm -rf "$run" && cp -r "$dir" "$run" || exit 2
    (cd "$run" && timeout 60 "$zoltx" "$(basename "$src")" > /dev/null 2>&1)
    count=$((count + 1))
  done
done
echo "training: $count sources translated"
