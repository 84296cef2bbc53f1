#!/usr/bin/env bash
# zoltx with its standard output on a full device: the run fails, and the
# reason goes to standard error. stdout_full.sh PROGRAM
set -u
prog=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/zolt-stdout.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2
printf '      PROGRAM P\n      X = 1.0\n      END\n' > p.f

fail=0
for args in "p.f" "--help"; do
  "$prog" $args > /dev/full 2> err
  status=$?
  if [ "$status" != 32 ]; then
    echo "$args: exit status $status, expected 32"
    fail=1
  fi
  if ! grep -qxF " zoltx:  cannot write standard output: No space left on device" err; then
    echo "$args: standard error:"
    cat err
    fail=1
  fi
done
exit $fail
