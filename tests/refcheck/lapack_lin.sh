#!/usr/bin/env bash
# Opt-in, not run by ctest: needs an unpacked reference BLAS/LAPACK source tree.
# LAPACK (double precision real routines and the shared ones) with the LIN
# test program xlintstd, original and translation compiled with gfortran
# and run on dtest.in; outputs compared without the timing lines.
# lapack_lin.sh ZOLTX LAPACK_SRC BLAS_WORKDIR [WORKDIR]
# ZFLAGS (environment): switches added to every zoltx run (e.g. ZFLAGS=-xR).
set -u
ZFLAGS=${ZFLAGS:-}
Z=$(realpath "$1"); SRC=$(realpath "$2"); BW=$(realpath "$3"); W=${4:-/tmp/lk/lapack}
FF="-O0 -w -std=legacy -fno-range-check -ffpe-summary=none"
rm -rf "$W"; mkdir -p "$W/orig" "$W/tr"
pick() { for f in "$@"; do b=$(basename "$f"); case $b in [sczSCZ]*) ;; *) echo "$f";; esac; done; }
LINOBJS=$(sed -n '/^ALINTST = /,/^$/p;/^DLINTST = /,/^$/p;/^DZLNTST = /p' "$SRC/TESTING/LIN/Makefile" | tr ' \\' '\n\n' | grep '\.o$' | sed 's/\.o$/.f/' | sort -u)
LINOBJS="$LINOBJS ddrvgb.f ddrvge.f ddrvsy.f ddrvpo.f derrvx.f derrge.f derrsy.f derrpo.f"
for d in orig tr; do
  mkdir -p "$W/$d/lib" "$W/$d/tmg" "$W/$d/lin"
  cp $(pick "$SRC"/SRC/*.f) "$W/$d/lib/"
  cp "$SRC"/INSTALL/dlamch.f "$SRC"/INSTALL/dsecnd_INT_ETIME.f "$SRC"/INSTALL/lsame.f "$SRC"/INSTALL/ilaver.f "$SRC"/INSTALL/droundup_lwork.f "$W/$d/lib/" 2>/dev/null
  cp $(pick "$SRC"/TESTING/MATGEN/*.f) "$W/$d/tmg/"
  for f in $LINOBJS; do if [ -f "$SRC/TESTING/LIN/$f" ]; then cp "$SRC/TESTING/LIN/$f" "$W/$d/lin/"
    else gfortran -E -cpp -P "$SRC/TESTING/LIN/${f%.f}.F" > "$W/$d/lin/$f"; fi; done
  # The library's preprocessed (.F) routines as fixed form; its free-form
  # ones (.f90) beside them.
  for F in $(pick "$SRC"/SRC/*.F); do b=$(basename "$F" .F); gfortran -E -cpp -P "$F" > "$W/$d/lib/$b.f"; done
  cp "$SRC"/SRC/la_constants.f90 "$SRC"/SRC/dlartg.f90 "$SRC"/SRC/dlassq.f90 "$W/$d/lib/"
  gfortran -E -cpp -P "$SRC"/SRC/la_xisnan.F90 > "$W/$d/lib/la_xisnan.f90"
  cp "$SRC"/TESTING/dtest.in "$W/$d/lin/"
done
echo "library files: $(ls $W/orig/lib/*.f | wc -l), matgen: $(ls $W/orig/tmg/*.f | wc -l), lin: $(ls $W/orig/lin/*.f | wc -l)"
comp() { # dir form files...
  local dir=$1 form=$2; shift 2
  (cd "$dir" && printf '%s\n' "$@" | xargs -P 3 -I{} sh -c "gfortran $FF $form -c {} -o {}.o 2> {}.err || echo 'COMPILE FAIL $dir/{}'; [ -s {}.err ] || rm -f {}.err")
}
cd "$W/orig"
(cd lib && for f in la_constants.f90 la_xisnan.f90 dlartg.f90 dlassq.f90; do gfortran $FF -ffree-form -c $f -o $f.o; done)
comp lib "" $(cd lib && ls *.f); comp tmg "" $(cd tmg && ls *.f); comp lin "" $(cd lin && ls *.f)
ar rcs liblapack.a lib/*.o; ar rcs libtmg.a tmg/*.o
gfortran $FF lin/*.o libtmg.a liblapack.a "$BW/orig/libblas.a" -o xlintstd || echo "ORIG LINK FAIL"
(cd lin && timeout 3000 ../xlintstd < dtest.in > ../lin.out 2>&1)
# Translation: library, then MATGEN, then LIN, each in its own directory
# beside copies of the generated files of the parts before it.
cd "$W/tr"
cp "$BW"/tr/*_I.f90 "$BW"/tr/zoltkind.f90 lib/ 2>/dev/null
trpart() { # dir
  (cd "$1" && : > zoltx.log && for f in *.f; do "$Z" $ZFLAGS "$f" >> zoltx.log 2>&1 || echo "ZOLTX status $? $1/$f"; done
   echo "$1: $(ls *.f | wc -l) files, copied as read: $(grep -c 'Unsupported statement' zoltx.log), too large: $(grep -c 'Too large' zoltx.log), internal: $(grep -c 'Internal error' zoltx.log)"; grep -h "Unsupported statement\|Too large\|Internal error" zoltx.log | sort | uniq -c | head)
}
mods() { # dir: compile its modules in dependency order
  (cd "$1" && left="$(ls zoltkind.f90 *_C.f90 *_I.f90 2>/dev/null)"
   for pass in 1 2 3 4 5 6; do next=""; for m in $left; do gfortran $FF -ffree-form -c "$m" > /dev/null 2>&1 || next="$next $m"; done
     [ "$next" = "$left" ] && break; left="$next"; done
   for m in $left; do echo "MODULE FAIL $1/$m"; gfortran $FF -ffree-form -c "$m" 2>&1 | head -4; done)
}
(cd lib && for f in la_constants.f90 la_xisnan.f90 dlartg.f90 dlassq.f90; do "$Z" $ZFLAGS -newnew $f >> zoltx.f90.log 2>&1 || echo "ZOLTX status $? lib/$f"; done
 for f in la_constants.f90 la_xisnan.f90 dlartg.f90 dlassq.f90; do gfortran $FF -ffree-form -c V$f -o $f.o 2> $f.err || { echo "LIB FAIL V$f"; head -4 $f.err; }; done)
trpart lib; mods lib
comp lib -ffree-form $(cd lib && ls *.f | sed 's/\.f$/.f90/')
for e in lib/*.err; do [ -f "$e" ] && { echo "== $e"; head -4 "$e"; }; done 2>/dev/null | head -60
# A routine whose translation does not compile is taken from its original
# so that the test programs can still be linked; it is reported and counted.
(cd lib && for f in *.f; do [ -f "${f%.f}.f90.o" ] || { echo "LIB FAIL ${f%.f}.f90 (original used)"; gfortran $FF -c "$f" -o "${f%.f}.f90.o"; }; done)
echo "library routines: $(ls lib/*.f | wc -l), translations compiled: $(cd lib && for f in *.f; do [ -f ${f%.f}.f90.err ] || echo $f; done | wc -l)"
ar rcs liblapack.a lib/*.f90.o
cp lib/*_I.f90 lib/*_C.f90 lib/zoltkind.f90 tmg/ 2>/dev/null
trpart tmg; mods tmg
comp tmg -ffree-form $(cd tmg && ls *.f | sed 's/\.f$/.f90/')
for e in tmg/*.err; do [ -f "$e" ] && { echo "== $e"; head -4 "$e"; }; done 2>/dev/null | head -40
ar rcs libtmg.a tmg/*.f90.o
cp tmg/*_I.f90 tmg/*_C.f90 tmg/zoltkind.f90 lin/ 2>/dev/null
trpart lin; mods lin
comp lin -ffree-form $(cd lin && ls *.f | sed 's/\.f$/.f90/')
for e in lin/*.err; do [ -f "$e" ] && { echo "== $e"; head -4 "$e"; }; done 2>/dev/null | head -40
modobjs=$(ls lib/*_I.o lib/*_C.o lib/zoltkind.o tmg/*_I.o tmg/*_C.o lin/*_I.o lin/*_C.o 2>/dev/null)
gfortran $FF lin/*.f90.o libtmg.a liblapack.a $modobjs "$BW/tr/libblas.a" -o xlintstd 2> link.err || { echo "LINK FAIL"; head -20 link.err; }
[ -x xlintstd ] && (cd lin && timeout 3000 ../xlintstd < dtest.in > ../lin.out 2>&1)
filt() { grep -v -i "time\|seconds" "$1"; }
if [ -f lin.out ] && diff <(filt "$W/orig/lin.out") <(filt lin.out) > lin.diff; then echo "LIN OUTPUT EQUAL ($(wc -l < lin.out) lines)"; else echo "LIN OUTPUT DIFFERS"; head -30 lin.diff; fi
