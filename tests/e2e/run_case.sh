#!/usr/bin/env bash
# Runs one end-to-end case: run_case.sh PROGRAM CASEDIR
#
# CASEDIR holds
#   args            the program's arguments, one per line (may be absent: none)
#   stdin           optional standard input
#   env             optional NAME=value lines added to the program's environment
#   in/             input files, copied into a fresh working directory
#   setup           optional bash script run in the working directory after the
#                   copy, for inputs a source tree cannot hold (FIFOs, large
#                   generated files, directories)
#   run             optional bash script run in the working directory in place
#                   of the program, with the program's path in $ZOLTX and the
#                   args as its arguments: its status and output are checked
#                   as the program's (a run sent a signal, a run on a small
#                   file system)
#   requires        optional bash script; when it fails the case is skipped
#                   (status 77), its first "# " comment line saying what it
#                   needs
#   expected/status the exit status
#   expected/stdout standard output
#   expected/stderr standard error (absent: must be empty)
#   expected/files/ every file the run leaves in the working directory that is
#                   not an unchanged input file
# Every regular input file (from in/ and setup) must still be there after the
# run, and an input that changed shows up as a written file, so that a case
# checks every input byte for byte.
# Dates and times of banner lines are masked as "hh:mm:ss  mm/dd/yy" before
# comparing. With UPDATE_E2E=1 the expected files are rewritten from the run.
set -u
prog=$(realpath "$1")
case_dir=$(realpath "$2")
name=$(basename "$case_dir")

work=$(mktemp -d "${TMPDIR:-/tmp}/zolt-e2e.XXXXXX") || exit 2
out=$(mktemp -d "${TMPDIR:-/tmp}/zolt-e2e-out.XXXXXX") || exit 2
trap 'rm -rf "$work" "$out"' EXIT

if [ -d "$case_dir/in" ]; then
  cp -a "$case_dir/in/." "$work/"
fi
if [ -f "$case_dir/setup" ]; then
  (cd "$work" && bash "$case_dir/setup") || { echo "$name: setup failed"; exit 2; }
fi
# One checksum line per file, "HASH  NAME", every file in one call.
sums() {
  (cd "$work" && find . -type f | sed 's#^\./##' | sort | xargs -r -d '\n' sha256sum --)
}
sums > "$out/inputs.sum"

args=()
if [ -f "$case_dir/args" ]; then
  while IFS= read -r line || [ -n "$line" ]; do
    args+=("$line")
  done < "$case_dir/args"
fi
stdin_file=/dev/null
[ -f "$case_dir/stdin" ] && stdin_file="$case_dir/stdin"

envs=()
if [ -f "$case_dir/env" ]; then
  while IFS= read -r line || [ -n "$line" ]; do
    [ -n "$line" ] && envs+=("$line")
  done < "$case_dir/env"
fi

# A case that needs what the machine may not give (its `requires` script
# fails) is skipped.
if [ -f "$case_dir/requires" ] && ! bash "$case_dir/requires" > /dev/null 2>&1; then
  echo "$name: skipped: $(sed -n 's/^# //p' "$case_dir/requires" | head -n 1)"
  exit 77
fi

if [ -f "$case_dir/run" ]; then
  (cd "$work" && timeout 120 env "${envs[@]}" ZOLTX="$prog" bash "$case_dir/run" "${args[@]}" \
    < "$stdin_file" > "$out/stdout" 2> "$out/stderr")
else
  (cd "$work" && timeout 120 env "${envs[@]}" "$prog" "${args[@]}" < "$stdin_file" > "$out/stdout" 2> "$out/stderr")
fi
status=$?

# Inputs the run removed.
missing=$(cd "$work" && sed -E 's/^[0-9a-f]+  //' "$out/inputs.sum" | while IFS= read -r f; do
  [ -f "$f" ] || echo "$f"
done)

mask() {
  sed -E 's#[0-9]{2}:[0-9]{2}:[0-9]{2} +[0-9]{2}/[0-9]{2}/[0-9]{2}#hh:mm:ss  mm/dd/yy#g' "$1"
}

# Files the run left: everything but the unchanged inputs.
mkdir -p "$out/files"
sums | grep -vxF -f "$out/inputs.sum" | sed -E 's/^[0-9a-f]{64}  //' | while IFS= read -r f; do
  mkdir -p "$out/files/$(dirname "$f")"
  mask "$work/$f" > "$out/files/$f"
done

mask "$out/stdout" > "$out/stdout.masked"
mask "$out/stderr" > "$out/stderr.masked"

exp="$case_dir/expected"
if [ "${UPDATE_E2E:-0}" = 1 ]; then
  rm -rf "$exp"
  mkdir -p "$exp/files"
  echo "$status" > "$exp/status"
  cp "$out/stdout.masked" "$exp/stdout"
  [ -s "$out/stderr.masked" ] && cp "$out/stderr.masked" "$exp/stderr"
  cp -a "$out/files/." "$exp/files/"
  echo "updated $name"
  exit 0
fi

fail=0
if [ -n "$missing" ]; then
  echo "$name: input files removed by the run: $missing"
  fail=1
fi
want_status=$(cat "$exp/status" 2>/dev/null || echo missing)
if [ "$status" != "$want_status" ]; then
  echo "$name: exit status $status, expected $want_status"
  fail=1
fi
if ! diff -u "$exp/stdout" "$out/stdout.masked"; then
  echo "$name: standard output differs"
  fail=1
fi
want_err=/dev/null
[ -f "$exp/stderr" ] && want_err="$exp/stderr"
if ! diff -u "$want_err" "$out/stderr.masked"; then
  echo "$name: standard error differs"
  fail=1
fi
want_files="$exp/files"
[ -d "$want_files" ] || { want_files="$out/none"; mkdir -p "$want_files"; }
if ! diff -ru "$want_files" "$out/files"; then
  echo "$name: files written differ"
  fail=1
fi
exit $fail
