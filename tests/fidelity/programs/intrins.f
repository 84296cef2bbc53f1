*     INTRINS: THE GENERIC AND SPECIFIC INTRINSIC FUNCTIONS OF FORTRAN
*     77 -- TYPE CONVERSIONS, THE MAX AND MIN FAMILIES, CHARACTER
*     INTRINSICS, DPROD AND THE COMPLEX FUNCTIONS -- EACH RESULT PRINTED
*     AND CHECKED AGAINST ITS KNOWN VALUE.
      program intrins
      integer i, j, k, nbad
      real x, y, r
      double precision d, e
      complex z, w
      character*12 s
      character*3 t
      logical l1, l2, l3, l4
      common /bad/ nbad
      nbad = 0
      i = 7
      j = -3
      x = 2.75
      y = -1.5
      d = 3.125d0
      z = cmplx(3.0, -4.0)
*     type conversions
      write (6, 100) int(x), int(y), ifix(x), idint(d), nint(x),
     1               nint(y), idnint(d)
      call chki('INT', int(-2.9), -2)
      call chki('IFIX', ifix(-2.9), -2)
      call chki('NINT', nint(-2.5), -3)
      call chki('IDNINT', idnint(-2.5d0), -3)
      write (6, 110) real(i), float(j), sngl(d), aint(x), anint(x),
     1               aint(y), anint(y)
      call chkr('FLOAT', float(i) / 2.0, 3.5)
      call chkr('AINT', aint(-2.7), -2.0)
      call chkr('ANINT', anint(-2.5), -3.0)
      e = dble(x) * 2.0d0
      write (6, 120) dble(i), e, dint(d), dnint(d)
      call chkd('DBLE', dble(x), 2.75d0)
*     the MAX and MIN families
      write (6, 100) max(i, j, 4), max0(i, j), min0(i, j, 0),
     1               min(j, -9), max1(x, y), min1(x, y, 0.5), 0
      write (6, 110) amax0(i, j), amin0(i, j, 5), amax1(x, y, 1.0),
     1               amin1(x, y), max(x, 0.0), min(y, x), 0.0
      write (6, 120) dmax1(d, 1.0d0), dmin1(d, -d, 0.0d0),
     1               max(d, 4.0d0), min(d, 2.0d0)
      call chki('MAX0', max0(1, 5, 3, 2), 5)
      call chki('MIN1', min1(2.9, 3.9), 2)
      call chkr('AMAX0', amax0(-4, -8), -4.0)
      call chki('MAX1', max1(-2.5, -7.0), -2)
*     remainders, signs, differences and absolute values
      write (6, 100) mod(i, 3), mod(j, 2), isign(i, j), idim(i, j),
     1               idim(j, i), iabs(j), abs(j)
      write (6, 110) amod(x, 1.0), sign(x, y), dim(x, y), abs(y),
     1               mod(y, 1.0), sign(2.0, 0.0), dim(y, x)
      write (6, 120) dmod(d, 1.0d0), dsign(d, -1.0d0), dabs(-d),
     1               ddim(d, 1.0d0)
*     character intrinsics
      s = 'FORTRAN 77'
      t = 'RAN'
      write (6, 130) ichar('A'), ichar(s(1:1)), len(s), len(t),
     1               index(s, t), index(s, 'X'), index(s, ' 7')
      write (6, 140) char(72), char(ichar('a') + 1), s(index(s, t):)
      l1 = lge(s, t)
      l2 = lgt('ABC', 'ABD')
      l3 = lle('ABC', 'ABC')
      l4 = llt(' ', 'A')
      write (6, 150) l1, l2, l3, l4
      call chki('ICHAR', ichar('0') + 1, ichar('1'))
      call chki('INDEX', index('ABCABC', 'CA'), 3)
      call chki('LEN', len('HELLO'), 5)
*     double precision product
      e = dprod(x, y)
      write (6, 120) e, dprod(1.5, 1.5), dprod(x, 4.0), 0.0d0
      call chkd('DPROD', dprod(0.5, 3.0), 1.5d0)
*     complex functions
      w = conjg(z)
      write (6, 160) z, w, aimag(z), real(z), abs(z)
      w = z * cmplx(0.0, 1.0) + cmplx(i)
      write (6, 160) w, cmplx(x, y), aimag(w), real(w), cabs(w)
      w = csqrt(cmplx(-4.0, 0.0))
      write (6, 160) w, conjg(w) * w, aimag(conjg(w)), 0.0, 0.0
      call chkr('AIMAG', aimag(z), -4.0)
      call chkr('CABS', cabs(z), 5.0)
*     elementary functions and their specific names
      r = sqrt(16.0) + exp(0.0) + alog(1.0) + alog10(100.0)
      write (6, 110) r, sin(0.0), cos(0.0), tan(0.0), atan2(1.0, 1.0),
     1               sinh(0.0), cosh(0.0)
      write (6, 120) dsqrt(d * d), dexp(0.0d0), dlog(1.0d0),
     1               datan(1.0d0) * 4.0d0
      call chkr('SQRT', sqrt(6.25), 2.5)
      call chkd('DSQRT', dsqrt(6.25d0), 2.5d0)
      write (6, 170) nbad
  100 format (1x, 'I:', 7i6)
  110 format (1x, 'R:', 7f9.3)
  120 format (1x, 'D:', 4f16.10)
  130 format (1x, 'C:', 7i6)
  140 format (1x, 'S: ', a1, 1x, a1, 1x, a)
  150 format (1x, 'L:', 4l3)
  160 format (1x, 'Z:', 2(' (', f7.3, ',', f7.3, ')'), 3f8.3)
  170 format (1x, 'CHECKS FAILED: ', i3)
      end
c
      subroutine chki(name, got, want)
      character*(*) name
      integer got, want, nbad
      common /bad/ nbad
      if (got .ne. want) then
         nbad = nbad + 1
         write (6, 100) name, got, want
      end if
  100 format (1x, 'BAD ', a, 2i8)
      end
c
      subroutine chkr(name, got, want)
      character*(*) name
      real got, want
      integer nbad
      common /bad/ nbad
      if (abs(got - want) .gt. 1.0e-5) then
         nbad = nbad + 1
         write (6, 100) name, got, want
      end if
  100 format (1x, 'BAD ', a, 2f12.5)
      end
c
      subroutine chkd(name, got, want)
      character*(*) name
      double precision got, want
      integer nbad
      common /bad/ nbad
      if (abs(got - want) .gt. 1.0d-12) then
         nbad = nbad + 1
         write (6, 100) name, got, want
      end if
  100 format (1x, 'BAD ', a, 2f20.12)
      end
