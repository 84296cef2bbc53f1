#!/usr/bin/env bash
# Benchmark: bench/run.sh ZOLTX [MIN_LINES]
# Builds a Fortran 77 input of at least MIN_LINES lines (100000 by default)
# from the fidelity programs, translates it with zoltx and re-indents it
# with "findent -ifixed -ofree", each under /usr/bin/time -v, and prints
# CPU and wall seconds, lines per CPU second and peak memory of both with
# their ratios. It asserts nothing.
set -u
here=$(dirname "$(realpath "$0")")
zoltx=$(realpath "$1")
min=${2:-100000}
programs="$here/../tests/fidelity/programs"
work=$(mktemp -d "${TMPDIR:-/tmp}/zolt-bench.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT
cp "$programs"/*.inc "$work/"
cd "$work" || exit 2
python3 "$here/mkinput.py" "$programs" bench.f "$min" || exit 2
lines=$(wc -l < bench.f)

# Seconds and peak resident kilobytes of one measured run.
measure() {
  local log=$1
  shift
  /usr/bin/time -v "$@" 2> "$log.time" > "$log.out"
  awk -F': ' '/User time \(seconds\)/ || /System time \(seconds\)/ { cpu += $2 }
              /Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i]; wall = s }
              /Maximum resident set size/ { kb = $2 }
              END { printf "%s %s %s\n", cpu, wall, kb }' "$log.time"
}

read -r zsec zwall zkb < <(measure zoltx "$zoltx" bench.f)
read -r fsec fwall fkb < <(measure findent sh -c 'findent -ifixed -ofree < bench.f')
[ -s bench.f90 ] || echo "zoltx wrote no output (see its report below)"
grep -c "Unsupported statement" zoltx.out | sed 's/^/units copied as read by zoltx: /'

awk -v lines="$lines" -v zs="$zsec" -v zw="$zwall" -v zk="$zkb" -v fs="$fsec" -v fw="$fwall" -v fk="$fkb" 'BEGIN {
  if (zs <= 0) zs = 0.005
  if (fs <= 0) fs = 0.005
  printf "input: %d lines of Fortran 77\n", lines
  printf "%-22s %12s %12s %14s %10s\n", "", "CPU seconds", "wall seconds", "lines/second", "peak MiB"
  printf "%-22s %12.2f %12.2f %14.0f %10.1f\n", "zoltx", zs, zw, lines / zs, zk / 1024
  printf "%-22s %12.2f %12.2f %14.0f %10.1f\n", "findent -ifixed -ofree", fs, fw, lines / fs, fk / 1024
  printf "ratio zoltx/findent: CPU time %.2f, peak memory %.2f\n", zs / fs, zk / fk
}'
