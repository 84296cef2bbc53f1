#!/usr/bin/env bash
# Fidelity of one program: run_fidelity.sh ZOLTX PROGRAM.f|PROGRAM.f90 [MODE]
#
# zoltx translates the fixed-form program (it must end without a crash and
# write its output file); the input is compiled as fixed form and the
# output with gfortran (with the kind module and the other modules it
# wrote); both are run and must print the same. MODE is "default" (Fortran
# 90 free form, NAME.f90), "oldold" (-oldold, Fortran 77 fixed form,
# VNAME.f), "yd" (-yd, copy-through into NAME.f90), "xj" (-xJ, record
# structures made derived types, NAME.f90, compiled without the record
# extension), "o3" (-O3 with the pruning of decided IFs, NAME.f90), "xu"
# (-xon=.U, late unrolling of sequential loops, NAME.f90), "xr" (-xR:
# array temporaries allowed, NAME.f90), "ec" (-eC: the restructuring
# strategy for loop nests, NAME.f90), "cse" (-xR -xon=3: common
# subexpressions of array blocks, NAME.f90) or "nv" (-nv, vectoriser off,
# NAME.f90; -newnew -nv into VNAME.f90 for free form). A free-form Fortran 90
# program (.f90) is translated with -newnew into VNAME.f90 (the output
# prefix of -newnew) and compiled as free form before and after; in mode
# "oldold" it is translated with -oldold into NAME.f, compiled as fixed
# form, and in mode "yv" with -newnew -yv (array syntax into loops). In
# mode "tworuns" its modules are translated with -newnew in a first run of
# their own (NAME_mods.f90) and the rest in a second run (NAME_use.f90)
# that reads them back from the module symbol files the first one wrote.
# Mode "cse" is -xR -xon=3 (common subexpressions of array blocks
# computed once into temporaries, NAME.f90).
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
zoltx=$(realpath "$1")
src=$(realpath "$2")
mode=${3:-default}
case "$src" in
  *.f90) name=$(basename "$src" .f90); input="$name.f90"; inform=-ffree-form
         case "$mode" in
           default) output="V$name.f90"; options=(-newnew); outform=-ffree-form ;;
           oldold)  output="$name.f"; options=(-oldold -o "$name.f"); outform=-ffixed-form ;;
           yv)      output="V$name.f90"; options=(-newnew -yv); outform=-ffree-form ;;
           tworuns) output="V${name}_use.f90"; options=(-newnew); outform=-ffree-form ;;
           nv)      output="V$name.f90"; options=(-newnew -nv); outform=-ffree-form ;;
           *) echo "unknown mode $mode"; exit 2 ;;
         esac ;;
  *)     name=$(basename "$src" .f); input="$name.f"; inform=-ffixed-form
         case "$mode" in
           default) output="$name.f90"; options=(); outform=-ffree-form ;;
           oldold)  output="V$name.f"; options=(-oldold); outform=-ffixed-form ;;
           yd)      output="$name.f90"; options=(-yd); outform=-ffree-form ;;
           xj)      output="$name.f90"; options=(-xJ); outform=-ffree-form ;;
           o3)      output="$name.f90"; options=(-O3 -xon=.P); outform=-ffree-form ;;
           xu)      output="$name.f90"; options=(-xon=.U); outform=-ffree-form ;;
           xr)      output="$name.f90"; options=(-xR); outform=-ffree-form ;;
           ec)      output="$name.f90"; options=(-eC); outform=-ffree-form ;;
           cse)     output="$name.f90"; options=(-xR -xon=3); outform=-ffree-form ;;
           nv)      output="$name.f90"; options=(-nv); outform=-ffree-form ;;
           *) echo "unknown mode $mode"; exit 2 ;;
         esac ;;
esac
# FIDELITY_FLAGS (environment): switches added to every translation, for
# a run of the corpus by hand (e.g. FIDELITY_FLAGS=-eC).
read -r -a extra <<< "${FIDELITY_FLAGS:-}"
[ ${#extra[@]} -gt 0 ] && options+=("${extra[@]}")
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

work=$(mktemp -d "${TMPDIR:-/tmp}/zolt-fidelity.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT
cp "$src" "$work/"
for inc in "$(dirname "$src")"/*.inc; do
  [ -e "$inc" ] && cp "$inc" "$work/"
done
cd "$work" || exit 2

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

# STOP reports signalling IEEE flags on standard error and END does not:
# the note is the run-time library's, not the program's printing.
flags="-w -std=legacy -O0 -ffpe-summary=none"
# Programs of record structures (STRUCTURE, UNION, MAP, RECORD) need them on;
# under -xJ their translation must compile without them.
outflags=$flags
case "$name" in vaxrec*) flags="$flags -fdec-structure"
                         [ "$mode" = xj ] || outflags=$flags ;; esac
"$fc" $flags $inform "$input" -o ref.exe > ref.log 2>&1 || { cat ref.log; fail "the input does not compile"; }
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
(mkdir ref && cd ref && timeout 60 ../ref.exe > ../ref.txt 2>&1)
refstatus=$?
[ "$refstatus" -ge 124 ] && { cat ref.txt; fail "the input program failed (status $refstatus)"; }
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
