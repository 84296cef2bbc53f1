#!/usr/bin/env bash
# Opt-in, not run by ctest: needs an unpacked reference BLAS/LAPACK source tree.
# BLAS and its test programs: original and translation compiled with
# gfortran and run; outputs compared. blas.sh ZOLTX LAPACK_SRC [WORKDIR]
# ZFLAGS (environment): switches added to every zoltx run (e.g. ZFLAGS=-xR).
set -u
ZFLAGS=${ZFLAGS:-}
Z=$(realpath "$1"); SRC=$(realpath "$2"); W=${3:-/tmp/lk/blas}
FF="-O0 -w -std=legacy -fno-range-check"
rm -rf "$W"; mkdir -p "$W/orig" "$W/tr"
for d in orig tr; do
  cp "$SRC"/BLAS/SRC/*.f "$SRC"/BLAS/SRC/*.f90 "$W/$d/"
  mkdir -p "$W/$d/test"; cp "$SRC"/BLAS/TESTING/*.f "$SRC"/BLAS/TESTING/*.in "$W/$d/test/"
done
cd "$W/orig"
for f in *.f; do gfortran $FF -c "$f" || echo "ORIG LIB FAIL $f"; done
for f in *.f90; do gfortran $FF -ffree-form -c "$f" || echo "ORIG LIB FAIL $f"; done
ar rcs libblas.a *.o
cd test
for f in *.f; do p=${f%.f}; gfortran $FF "$f" ../libblas.a -o $p.exe || echo "ORIG TEST FAIL $p"
  if [ -f $p.in ]; then timeout 600 ./$p.exe < $p.in > $p.stdout 2>&1; else timeout 600 ./$p.exe > $p.stdout 2>&1; fi; done
# Translation: the library first, one run per file, then each test program.
cd "$W/tr"
: > zoltx.log
nlib=0; nfail=0
for f in *.f; do nlib=$((nlib+1)); "$Z" $ZFLAGS "$f" >> zoltx.log 2>&1 || { echo "ZOLTX status $? $f"; nfail=$((nfail+1)); }; done
for f in *.f90; do case $f in *_I.f90|*_C.f90|zoltkind.f90|V*.f90) continue;; esac
  [ -f "${f%.f90}.f" ] && continue
  nlib=$((nlib+1)); "$Z" $ZFLAGS -newnew "$f" >> zoltx.log 2>&1 || { echo "ZOLTX status $? $f"; nfail=$((nfail+1)); }; done
copied=$(grep -c "Unsupported statement\|Too large\|Internal error" zoltx.log)
echo "library files: $nlib, zoltx failures: $nfail, units copied/refused messages: $copied"
mods=$(ls zoltkind.f90 *_C.f90 *_I.f90 2>/dev/null)
# Modules in dependency order: retry until no progress.
left="$mods"
for pass in 1 2 3 4 5; do
  next=""
  for m in $left; do gfortran $FF -ffree-form -c "$m" > /dev/null 2>&1 || next="$next $m"; done
  [ "$next" = "$left" ] && break; left="$next"
done
for m in $left; do echo "MODULE FAIL $m"; gfortran $FF -ffree-form -c "$m" 2>&1 | head -5; done
libobjs=""
for f in *.f; do o=${f%.f}; gfortran $FF -ffree-form -c "$o.f90" -o "$o.tr.o" 2>err.txt || { echo "LIB FAIL $o"; head -5 err.txt; }; libobjs="$libobjs $o.tr.o"; done
for f in *.f90; do case $f in *_I.f90|*_C.f90|zoltkind.f90|V*.f90) continue;; esac
  [ -f "${f%.f90}.f" ] && continue
  o=${f%.f90}; gfortran $FF -ffree-form -c "V$o.f90" -o "$o.tr.o" 2>err.txt || { echo "LIB FAIL V$o (original used)"; head -3 err.txt; gfortran $FF -ffree-form -c "$f" -o "$o.tr.o"; }; libobjs="$libobjs $o.tr.o"; done
ar rcs libblas.a *.tr.o $(ls *_I.o *_C.o zoltkind.o 2>/dev/null)
cd test
equal=0; progs=0; compiled=0
for f in *.f; do p=${f%.f}; progs=$((progs+1))
  # Each test program in a directory of its own beside copies of the
  # library's generated files: programs share routine names (CHECK1 ...).
  mkdir -p "$p"; cp "$f" "$p/"; [ -f $p.in ] && cp $p.in "$p/"
  cp ../*_I.f90 ../*_C.f90 ../zoltkind.f90 "$p/" 2>/dev/null
  cd "$p"
  "$Z" $ZFLAGS "$f" > zoltx.log 2>&1 || { echo "ZOLTX status $? $f"; grep -i "unsupported\|syntax\|fatal\|internal" zoltx.log | head -5; }
  mods=$(ls zoltkind.f90 *_C.f90 *_I.f90 2>/dev/null); left="$mods"
  for pass in 1 2 3 4 5; do next=""
    for m in $left; do gfortran $FF -ffree-form -c "$m" > /dev/null 2>&1 || next="$next $m"; done
    [ "$next" = "$left" ] && break; left="$next"; done
  for m in $left; do echo "MODULE FAIL $p/$m"; gfortran $FF -ffree-form -c "$m" 2>&1 | head -5; done
  if gfortran $FF -ffree-form "$p.f90" $(ls *.o 2>/dev/null) ../../libblas.a -o $p.exe 2>err.txt; then compiled=$((compiled+1))
    if [ -f $p.in ]; then timeout 600 ./$p.exe < $p.in > $p.stdout 2>&1; else timeout 600 ./$p.exe > $p.stdout 2>&1; fi
    if cmp -s $p.stdout "$W/orig/test/$p.stdout"; then equal=$((equal+1)); else echo "DIFFERS $p"; diff "$W/orig/test/$p.stdout" $p.stdout | head -10; fi
  else echo "TEST FAIL $p"; head -10 err.txt; fi
  cd ..
done
echo "test programs: $progs, compiled: $compiled, outputs equal: $equal"
