#!/usr/bin/env bash
# Fidelity of one program in one mode:
#   run_fidelity.sh ZOLTX PROGRAM.f|PROGRAM.f90 [MODE [ORIGINAL_DIR]]
# The original program's run, once for all its modes:
#   run_fidelity.sh --original PROGRAM.f|PROGRAM.f90 ORIGINAL_DIR
#
# zoltx translates the program as the mode's line of `modes` beside this
# script says (switches and output file; MODE defaults to "default"); it
# must end without a crash and write its output file. The output is
# compiled with gfortran at -O0 (after the kind module and the other
# modules the run wrote), run, and must print what the original printed
# and end with the same status. The original is compiled (as fixed form
# for .f, free form for .f90) and run by the --original call into
# ORIGINAL_DIR, which the mode's run then reads; without ORIGINAL_DIR the
# mode's run compiles and runs the original itself. In mode "tworuns" the
# program's modules are translated in a first run of their own
# (NAME_mods.f90) and the rest in a second run (NAME_use.f90) that reads
# them back from the module symbol files the first one wrote.
# Include files (*.inc) beside the program are copied with it. Without
# gfortran the test is skipped (status 77).
#
# Every unit must come out translated: a unit copied as read (warning 116,
# "Unsupported statement (reason)") fails the test unless copy_allowed
# beside this script names the program, mode and reason. A program and
# mode named in known_failures are run too; a failure then ends as skipped
# (status 77) with the fault listed there.
set -u
here=$(dirname "$(realpath "$0")")
if [ "${1:-}" = --original ]; then
  zoltx=""; src=$(realpath "$2"); mode=original; origdir=$3
else
  zoltx=$(realpath "$1"); src=$(realpath "$2"); mode=${3:-default}; origdir=${4:-}
fi
case "$src" in
  *.f90) name=$(basename "$src" .f90); input="$name.f90"; form=f90; inform=-ffree-form ;;
  *)     name=$(basename "$src" .f); input="$name.f"; form=f; inform=-ffixed-form ;;
esac
fc=${FC:-gfortran}
command -v "$fc" > /dev/null 2>&1 || { echo "no Fortran compiler ($fc): skipped"; exit 77; }

# Lines "program mode text" of a list beside this script; # starts a comment.
listed() {
  [ -f "$here/$1" ] || return 1
  sed 's/#.*//' "$here/$1" | awk -v p="$name" -v m="$mode" '$1 == p && $2 == m { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'
}
known=$(listed known_failures)
fail() {
  echo "$name ($mode): $*"
  if [ -n "$known" ]; then
    echo "known failure: $known"
    exit 77
  fi
  exit 1
}

# STOP reports signalling IEEE flags on standard error and END does not:
# the note is the run-time library's, not the program's printing.
flags="-w -std=legacy -O0 -ffpe-summary=none"
# Programs of record structures (STRUCTURE, UNION, MAP, RECORD) need them on;
# under -xJ their translation must compile without them, but a record
# dummy's variants are addressed through Cray pointers.
outflags=$flags
case "$name" in vaxrec*) flags="$flags -fdec-structure"
                         case "$mode" in xj*) outflags="$outflags -fcray-pointer" ;;
                                         *) outflags=$flags ;; esac ;; esac

work=$(mktemp -d "${TMPDIR:-/tmp}/zolt-fidelity.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT
cp "$src" "$work/"
for inc in "$(dirname "$src")"/*.inc; do
  [ -e "$inc" ] && cp "$inc" "$work/"
done
cd "$work" || exit 2

# The original, compiled and run in a directory of its own; its printing
# and status go to ref.txt and ref.status.
run_original() {
  "$fc" $flags $inform "$input" -o ref.exe > ref.log 2>&1 || { cat ref.log; fail "the input does not compile"; }
  (mkdir ref && cd ref && timeout 60 ../ref.exe > ../ref.txt 2>&1)
  local status=$?
  [ "$status" -ge 124 ] && { cat ref.txt; fail "the input program failed (status $status)"; }
  echo "$status" > ref.status
}

# A program that reads a local it never set prints what the stack held,
# and its translation may print something else by chance: build it twice
# more, its locals preset to zero and to NaN and odd values, and ask for
# the same printing.
check_presets() {
  local preset
  for preset in zero odd; do
    local init="-finit-local-zero"
    [ $preset = odd ] && init="-finit-real=nan -finit-integer=-77777 -finit-logical=true -finit-character=35"
    "$fc" $flags $init $inform "$input" -o $preset.exe > $preset.log 2>&1 || { cat $preset.log; fail "the input does not compile with locals preset"; }
    (mkdir $preset && cd $preset && timeout 60 ../$preset.exe > ../$preset.txt 2>&1)
  done
  diff -u zero.txt odd.txt > preset.diff || { head -20 preset.diff; fail "the input reads storage it never set (its printing depends on what the locals held)"; }
}

if [ "$mode" = original ]; then
  run_original
  check_presets
  mkdir -p "$origdir" && cp ref.txt ref.status "$origdir/" || exit 2
  echo "$name: the original prints $(wc -l < ref.txt) lines (status $(cat ref.status))"
  exit 0
fi

# The mode's line of the table: output file and switches.
row=$(sed 's/#.*//' "$here/modes" | awk -v m="$mode" -v f="$form" '$1 == m && $2 == f { print; exit }')
[ -n "$row" ] || { echo "no mode $mode for .$form programs in $here/modes"; exit 2; }
read -r _ _ _ output switches <<< "$row"
output=${output//%/$name}
options=()
[ "$switches" != - ] && read -r -a options <<< "${switches//%/$name}"
case "$output" in *.f90) outform=-ffree-form ;; *) outform=-ffixed-form ;; esac
# FIDELITY_FLAGS (environment): switches added to every translation, for
# a run of the corpus by hand (e.g. FIDELITY_FLAGS=-eC).
read -r -a extra <<< "${FIDELITY_FLAGS:-}"
[ ${#extra[@]} -gt 0 ] && options+=("${extra[@]}")

# Two runs: every MODULE ... END MODULE unit into the first file, the
# rest into the second; the second run finds no module source beside it.
zinput=$input
first=""
if [ "$mode" = tworuns ]; then
  units() {
    awk -v keep="$1" '{ l = tolower($0) }
      l ~ /^ *module +[a-z]/ && l !~ /^ *module +procedure/ { m = 1 }
      (m == keep) { print }
      l ~ /^ *end *module/ { m = 0 }' "$input"
  }
  units 1 > "${name}_mods.f90"
  units 0 > "${name}_use.f90"
  timeout 60 "$zoltx" -newnew "${name}_mods.f90" > zoltx.out 2>&1
  status=$?
  [ "$status" -eq 0 ] || { cat zoltx.out; fail "the run of the modules failed (status $status)"; }
  ls *.zo > /dev/null 2>&1 || { cat zoltx.out; fail "the run of the modules wrote no module symbol file"; }
  mv "${name}_mods.f90" "${name}_mods.src"
  first=$(sed 's/ *$//' "${name}_mods.dir" 2> /dev/null | grep -E '_[CMI]\.f90$' | awk '!seen[$0]++' | tr '\n' ' ')
  first="$first V${name}_mods.f90"
  zinput="${name}_use.f90"
fi
timeout 60 "$zoltx" "${options[@]}" "$zinput" >> zoltx.out 2>&1
status=$?
if [ "$status" -ge 128 ] || [ "$status" -eq 124 ]; then
  cat zoltx.out
  fail "zoltx crashed or hung (status $status)"
fi
# A unit in error is given up and copied: the corpus must translate cleanly.
if [ "$status" -ne 0 ]; then
  cat zoltx.out
  fail "zoltx reported errors (status $status)"
fi
if [ ! -s "$output" ]; then
  cat zoltx.out
  fail "no output file (zoltx status $status)"
fi

# The original's printing: from its own run, or made here.
if [ -n "$origdir" ]; then
  [ -f "$origdir/ref.txt" ] && [ -f "$origdir/ref.status" ] ||
    fail "the original's run is missing from $origdir"
  cp "$origdir/ref.txt" "$origdir/ref.status" .
else
  run_original
fi
refstatus=$(cat ref.status)

# The kind module, when the translation wrote one, is compiled first, then
# the modules the run generated (COMMON blocks, include files and
# interface modules), in the order the generated-file list names them.
kinds=""
[ -f zoltkind.f90 ] && kinds=zoltkind.f90
modules=""
if [ -f "${zinput%.*}.dir" ]; then
  modules=$(sed 's/ *$//' "${zinput%.*}.dir" | grep -E '_[CMI]\.f90$' | awk '!seen[$0]++' | tr '\n' ' ')
fi
# The modules' own translation, from the first of two runs, comes first.
[ -n "$first" ] && modules="$first $modules"
# Modules are free form whatever the output's form.
objects=""
if [ -n "$kinds$modules" ]; then
  "$fc" $outflags -ffree-form -c $kinds $modules > mod.log 2>&1 || { cat mod.log; fail "the generated modules do not compile"; }
  for m in $kinds $modules; do objects="$objects ${m%.f90}.o"; done
fi
"$fc" $outflags $outform "$output" $objects -o new.exe > new.log 2>&1 || { cat new.log; fail "the output does not compile"; }
# A program may end with a STOP code: both must end with the same status.
(mkdir new && cd new && timeout 60 ../new.exe > ../new.txt 2>&1)
newstatus=$?
if ! diff -u ref.txt new.txt; then
  fail "the output program prints something else"
fi
if [ "$newstatus" -ne "$refstatus" ]; then
  fail "the output program ends with status $newstatus, the input with $refstatus"
fi
# Units copied as read: the unit heading lines of the run's report name the
# unit, warning 116 after it the reason.
copies=$(awk '/^   [a-z][a-z ]*[a-z] +[A-Za-z_$][A-Za-z0-9_$]* *$/ { unit = $NF }
              /Unsupported statement \(/ { r = $0; sub(/.*Unsupported statement \(/, "", r); sub(/\) *$/, "", r)
                                         print unit ": " r }' zoltx.out | sort -u)
allowed=$(listed copy_allowed)
unlisted=""
while IFS= read -r copy; do
  [ -n "$copy" ] || continue
  reason=${copy#*: }
  if ! grep -qxF -- "$reason" <<< "$allowed"; then unlisted="$unlisted
  $copy"; fi
done <<< "$copies"
if [ -n "$unlisted" ]; then
  fail "units copied as read, not in copy_allowed:$unlisted"
fi
[ -n "$copies" ] && echo "copied as read (allowed): $(echo $copies)"

[ -n "$known" ] && echo "listed in known_failures but passes now: $known"
echo "$name ($mode): $(wc -l < ref.txt) lines printed alike (zoltx status $status)"
