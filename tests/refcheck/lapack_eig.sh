#!/usr/bin/env bash
# Opt-in, not run by ctest: needs an unpacked reference BLAS/LAPACK source tree
# and the work directories of blas.sh and lapack_lin.sh (their libraries and
# generated files are reused).
# The EIG test program xeigtstd (double precision), original and translation
# compiled with gfortran and run on each of its input files; outputs
# compared without the timing lines.
# lapack_eig.sh ZOLTX LAPACK_SRC BLAS_WORKDIR LAPACK_WORKDIR [WORKDIR]
# ZFLAGS (environment): switches added to every zoltx run (e.g. ZFLAGS=-xR).
set -u
ZFLAGS=${ZFLAGS:-}
Z=$(realpath "$1"); SRC=$(realpath "$2"); BW=$(realpath "$3"); LW=$(realpath "$4"); W=${5:-/tmp/lk/eig}
FF="-O0 -w -std=legacy -fno-range-check -ffpe-summary=none"
INS="nep sep se2 svd dec ded dgg dgd dsb dsg dbal dbak dgbal dgbak dbb glm gqr gsv csd lse"
rm -rf "$W"; mkdir -p "$W/orig" "$W/tr"
EIGOBJS=$(sed -n '/^AEIGTST = /,/^$/p;/^DZIGTST = /,/^$/p;/^DEIGTST = /,/^$/p' "$SRC/TESTING/EIG/Makefile" | tr ' \\' '\n\n' | grep '\.o$' | sed 's/\.o$/.f/' | sort -u)
for d in orig tr; do
  for f in $EIGOBJS; do if [ -f "$SRC/TESTING/EIG/$f" ]; then cp "$SRC/TESTING/EIG/$f" "$W/$d/"
    else gfortran -E -cpp -P "$SRC/TESTING/EIG/${f%.f}.F" > "$W/$d/$f"; fi; done
  for i in $INS; do cp "$SRC/TESTING/$i.in" "$W/$d/"; done
done
echo "eig: $(ls $W/orig/*.f | wc -l) files"
runall() { # directory with xeigtstd
  (cd "$1" && for i in $INS; do timeout 1800 ./xeigtstd < $i.in > $i.out 2>&1; done)
}
cd "$W/orig"
ls *.f | xargs -P 3 -I{} sh -c "gfortran $FF -c {} -o {}.o || echo 'ORIG COMPILE FAIL {}'"
gfortran $FF *.o "$LW/orig/libtmg.a" "$LW/orig/liblapack.a" "$BW/orig/libblas.a" -o xeigtstd || echo "ORIG LINK FAIL"
runall "$W/orig"
cd "$W/tr"
cp "$LW"/tr/tmg/*_I.f90 "$LW"/tr/tmg/*_C.f90 "$LW"/tr/tmg/zoltkind.f90 . 2>/dev/null
: > zoltx.log
for f in *.f; do "$Z" $ZFLAGS "$f" >> zoltx.log 2>&1 || echo "ZOLTX status $? $f"; done
echo "eig: copied as read: $(grep -c 'Unsupported statement' zoltx.log), too large: $(grep -c 'Too large' zoltx.log), internal: $(grep -c 'Internal error' zoltx.log)"
left="$(ls zoltkind.f90 *_C.f90 *_I.f90 2>/dev/null)"
for pass in 1 2 3 4 5 6; do next=""; for m in $left; do gfortran $FF -ffree-form -c "$m" > /dev/null 2>&1 || next="$next $m"; done
  [ "$next" = "$left" ] && break; left="$next"; done
for m in $left; do echo "MODULE FAIL $m"; gfortran $FF -ffree-form -c "$m" 2>&1 | head -4; done
ls *.f | sed 's/\.f$/.f90/' | xargs -P 3 -I{} sh -c "gfortran $FF -ffree-form -c {} -o {}.o 2> {}.err || echo 'COMPILE FAIL {}'; [ -s {}.err ] || rm -f {}.err"
for e in *.err; do [ -f "$e" ] && { echo "== $e"; head -4 "$e"; }; done 2>/dev/null | head -60
echo "eig programs' files: $(ls *.f | wc -l), translations compiled: $(ls *.f90.o | wc -l)"
modobjs=$(ls "$LW"/tr/lib/*_I.o "$LW"/tr/lib/*_C.o "$LW"/tr/lib/zoltkind.o "$LW"/tr/tmg/*_I.o "$LW"/tr/tmg/*_C.o *_I.o *_C.o 2>/dev/null)
gfortran $FF *.f90.o "$LW/tr/libtmg.a" "$LW/tr/liblapack.a" $modobjs "$BW/tr/libblas.a" -o xeigtstd 2> link.err || { echo "LINK FAIL"; head -20 link.err; }
[ -x xeigtstd ] && runall "$W/tr"
filt() { grep -v -i "time\|seconds" "$1"; }
equal=0
for i in $INS; do
  if [ -f "$W/tr/$i.out" ] && diff <(filt "$W/orig/$i.out") <(filt "$W/tr/$i.out") > "$W/tr/$i.diff"; then equal=$((equal+1))
  else echo "EIG OUTPUT DIFFERS $i"; head -10 "$W/tr/$i.diff" 2>/dev/null; fi
done
echo "eig inputs: $(echo $INS | wc -w), outputs equal: $equal"
