#!/usr/bin/env bash
# For a case's run script: translate_and_run.sh ARGS... runs $ZOLTX with ARGS
# in the working directory and ends with its status. In between, the
# translation of the first argument (NAME.f into NAME.f90) is compiled with
# gfortran (the kind module and the modules the run wrote first, in the
# order of the generated-file list) and run in a directory of its own, so
# that the case's expected output shows what it prints.
"$ZOLTX" "$@"
status=$?
name=${1%.f}
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
cp ./*.f90 "$build"/
here=$PWD
cd "$build" || exit 2
flags="-w -std=legacy -O0"
modules=$(sed 's/ *$//' "$here/$name.dir" | grep -E '_[CMI]\.f90$' | awk '!seen[$0]++')
[ -f zoltkind.f90 ] && modules="zoltkind.f90 $modules"
objects=""
for m in $modules; do
  if gfortran $flags -c "$m"; then objects="$objects ${m%.f90}.o"; else echo "$m does not compile"; fi
done
if gfortran $flags "$name.f90" $objects -o prog; then ./prog; else echo "the translation does not compile"; fi
exit $status
