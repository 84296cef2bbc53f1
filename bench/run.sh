#!/usr/bin/env bash
# Benchmark: bench/run.sh ZOLTX [LINES...]
# For each size (100000 and 1000000 lines by default) builds two Fortran 77
# inputs: many small units copied from the fidelity programs
# (bench/mkinput.py), and a numerical library of few long units of about
# 445 lines (bench/mklong.py). It translates each with zoltx in its default
# mode (flow analysis, restructuring, vectoriser) and re-indents it with
# "findent -ifixed -ofree", each under /usr/bin/time -v, and prints CPU and
# wall seconds, lines per CPU second and peak memory of both, the ratios
# zoltx/findent, and how the time of each tool grows from the first size to
# the last, for each input. It also counts what the translation had to work on: DO loops
# and GO TO statements in the input, GO TOs left in the output, loops
# examined and translated, units given up. It asserts nothing.
#
# One zoltx run keeps at most 1499 external routines, so the input is made
# of files of at most 1000 units each (bench/mkinput.py), each translated
# by a run of its own; findent re-indents the same files one by one. Peak
# memory is that of the largest single process.
set -u
here=$(dirname "$(realpath "$0")")
zoltx=$(realpath "$1")
shift
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(100000 1000000)
programs="$here/../tests/fidelity/programs"
work=$(mktemp -d "${TMPDIR:-/tmp}/zolt-bench.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2

# CPU seconds, wall seconds and peak resident kilobytes of one measured run.
measure() {
  local log=$1
  shift
  /usr/bin/time -v "$@" 2> "$log.time" > "$log.out"
  awk -F': ' '/User time \(seconds\)/ || /System time \(seconds\)/ { cpu += $2 }
              /Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i]; wall = s }
              /Maximum resident set size/ { kb = $2 }
              END { printf "%s %s %s\n", cpu, wall, kb }' "$log.time"
}

# Statements "GO TO" / "GOTO" (arithmetic IF not counted) in fixed or free form.
gotos() {
  cat "$@" 2> /dev/null | grep -v -i -E '^([c*]|[[:space:]]*!)' | grep -c -i -E '(^|[^a-z0-9_])go[[:space:]]*to[[:space:]]*[0-9(]'
}

results=()
for kind in small long; do
for size in "${sizes[@]}"; do
  dir="$work/$kind$size"
  mkdir -p "$dir" && cd "$dir" || exit 2
  if [ "$kind" = small ]; then
    cp "$programs"/*.inc .
    python3 "$here/mkinput.py" "$programs" bench "$size" > files.txt || exit 2
  else
    python3 "$here/mklong.py" lib "$size" > files.txt || exit 2
  fi
  echo "== $(head -1 files.txt)"
  tail -n +2 files.txt > inputs.txt
  lines=$(cat $(cat inputs.txt) | wc -l)
  nfiles=$(wc -l < inputs.txt)
  # One script per tool: every file in turn, as a user would run them.
  while read -r f; do
    echo "\"$zoltx\" \"$f\" >> zoltx.log 2>&1; [ \$? -lt 128 ] || echo \"zoltx crashed on $f\""
  done < inputs.txt > zoltx.sh
  while read -r f; do
    echo "findent -ifixed -ofree < \"$f\" > \"${f%.f}.findent\""
  done < inputs.txt > findent.sh
  read -r zsec zwall zkb < <(measure zoltx sh zoltx.sh)
  read -r fsec fwall fkb < <(measure findent sh findent.sh)
  cat zoltx.out
  outs=$(sed 's/\.f$/.f90/' inputs.txt)
  missing=0
  for o in $outs; do [ -s "$o" ] || missing=$((missing + 1)); done
  [ "$missing" -eq 0 ] || echo "zoltx wrote no output for $missing of $nfiles files (see zoltx.log)"
  do_in=$(cat $(cat inputs.txt) | grep -v -i -E '^[c*]' | grep -c -i -E '^[[:space:]]+([0-9]+[[:space:]]+)?do[[:space:]]*([0-9]+[[:space:]]*,?[[:space:]]*)?[a-z][a-z0-9_]*[[:space:]]*=')
  goto_in=$(gotos $(cat inputs.txt))
  goto_out=$(gotos $outs)
  read -r examined translated < <(awk '/ Loops: [0-9]+ examined, [0-9]+ translated/ { for (i = 1; i <= NF; i++) { if ($i == "examined,") e += $(i - 1); if ($i == "translated") t += $(i - 1) } } END { print e + 0, t + 0 }' zoltx.log)
  units=$(grep -c -E '^ +(program|subroutine|function|block data|entry|module) ' zoltx.log)
  gaveup=$(awk '/^ +(program|subroutine|function|block data|entry|module) / { unit += 1 }
                /Unsupported statement|Too large to translate/ { if (seen[unit]++ == 0) n += 1 }
                END { print n + 0 }' zoltx.log)
  echo "$lines lines in $nfiles files: $do_in DO loops, $goto_in GO TOs in the input, $goto_out left in the output;" \
       "$examined loops examined, $translated translated; $gaveup of $units units given up"
  results+=("$kind $lines $zsec $zwall $zkb $fsec $fwall $fkb")
  cd "$work" || exit 2
done
done

printf '%s\n' "${results[@]}" | awk '
  function pos(x) { return x > 0 ? x : 0.005 }
  function growth() {
    if (n > 1)
      printf "%.1fx the lines: zoltx %.2fx the CPU time, findent %.2fx\n",
             lines[n] / lines[1], zs[n] / zs[1], fs[n] / fs[1]
  }
  BEGIN {
    name["small"] = "many small units"; name["long"] = "few long units"
  }
  $1 != kind {
    growth()
    kind = $1; n = 0
    printf "\n%s\n%-10s %-22s %9s %9s %12s %9s\n", name[kind], "lines", "tool", "CPU s", "wall s", "lines/s", "peak MiB"
  }
  {
    n += 1; lines[n] = $2; zs[n] = pos($3); fs[n] = pos($6)
    printf "%-10d %-22s %9.2f %9.2f %12.0f %9.1f\n", $2, "zoltx", zs[n], $4, $2 / zs[n], $5 / 1024
    printf "%-10s %-22s %9.2f %9.2f %12.0f %9.1f\n", "", "findent -ifixed -ofree", fs[n], $7, $2 / fs[n], $8 / 1024
    printf "%-10s ratio zoltx/findent (%s): CPU time %.2f, peak memory %.2f\n", "", name[kind], zs[n] / fs[n], $5 / $8
  }
  END { growth() }'
