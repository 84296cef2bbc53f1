#!/usr/bin/env bash
# Fidelity of one program: run_fidelity.sh ZOLTX PROGRAM.f|PROGRAM.f90
#
# zoltx translates the fixed-form program (it must end without a crash and
# write its output file); the input is compiled as fixed form and the
# output as free form with gfortran (with the kind module and the other
# modules it wrote); both are run and must print the same. A free-form
# Fortran 90 program (.f90) is translated with -newnew into VNAME.f90 (the
# output prefix of -newnew) and compiled as free form before and after.
# Include files (*.inc) beside the program are copied with it. Without
# gfortran the test is skipped (status 77).
set -u
zoltx=$(realpath "$1")
src=$(realpath "$2")
case "$src" in
  *.f90) name=$(basename "$src" .f90); input="$name.f90"; output="V$name.f90"
         options=(-newnew); inform=-ffree-form ;;
  *)     name=$(basename "$src" .f); input="$name.f"; output="$name.f90"
         options=(); inform=-ffixed-form ;;
esac
fc=${FC:-gfortran}
command -v "$fc" > /dev/null 2>&1 || { echo "no Fortran compiler ($fc): skipped"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/zolt-fidelity.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT
cp "$src" "$work/"
for inc in "$(dirname "$src")"/*.inc; do
  [ -e "$inc" ] && cp "$inc" "$work/"
done
cd "$work" || exit 2

timeout 60 "$zoltx" "${options[@]}" "$input" > zoltx.out 2>&1
status=$?
if [ "$status" -ge 128 ] || [ "$status" -eq 124 ]; then
  echo "$name: zoltx crashed or hung (status $status)"
  cat zoltx.out
  exit 1
fi
if [ ! -s "$output" ]; then
  echo "$name: no output file (zoltx status $status)"
  cat zoltx.out
  exit 1
fi

flags="-w -std=legacy -O0"
"$fc" $flags $inform "$input" -o ref.exe > ref.log 2>&1 || { echo "$name: the input does not compile"; cat ref.log; exit 1; }
# The kind module, when the translation wrote one, is compiled first, then
# the modules the run generated (COMMON blocks, include files and
# interface modules), in the order the generated-file list names them.
kinds=""
[ -f zoltkind.f90 ] && kinds=zoltkind.f90
modules=""
if [ -f "$name.dir" ]; then
  modules=$(sed 's/ *$//' "$name.dir" | grep -E '_[CMI]\.f90$' | awk '!seen[$0]++' | tr '\n' ' ')
fi
"$fc" $flags -ffree-form $kinds $modules "$output" -o new.exe > new.log 2>&1 || { echo "$name: the output does not compile as free form"; cat new.log; exit 1; }
timeout 60 ./ref.exe > ref.txt 2>&1 || { echo "$name: the input program failed"; exit 1; }
timeout 60 ./new.exe > new.txt 2>&1 || { echo "$name: the output program failed"; exit 1; }
if ! diff -u ref.txt new.txt; then
  echo "$name: the output program prints something else"
  exit 1
fi
echo "$name: $(wc -l < ref.txt) lines printed alike (zoltx status $status)"
