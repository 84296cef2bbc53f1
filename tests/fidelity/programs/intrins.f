*     INTRINS: THE GENERIC AND SPECIFIC INTRINSIC FUNCTIONS OF FORTRAN
*     77 -- TYPE CONVERSIONS, THE MAX AND MIN FAMILIES, CHARACTER
*     INTRINSICS, DPROD AND THE COMPLEX FUNCTIONS.  THE VALUES ARE
*     COMPUTED IN ASSIGNMENTS, PRINTED AND CHECKED AGAINST KNOWN ONES.
      program intrins
      integer iv(40), nbad, k
      real rv(40)
      double precision dv(20)
      complex zv(10)
      logical lv(4)
      character*12 sv(3)
      common /bad/ nbad
      nbad = 0
      call calc(iv, rv, dv, zv, lv, sv)
      write (6, 100) (iv(k), k = 1, 35)
      write (6, 110) (rv(k), k = 1, 35)
      write (6, 120) (dv(k), k = 1, 16)
      write (6, 130) (zv(k), k = 1, 6)
      write (6, 140) lv, sv
      call chki('INT', iv(1), 2)
      call chki('NINT', iv(5), 3)
      call chki('IDNINT', iv(8), -3)
      call chki('MAX0', iv(12), 7)
      call chki('MIN0', iv(13), -3)
      call chki('MAX1', iv(15), 2)
      call chki('MIN1', iv(16), -1)
      call chki('ICHAR', iv(26), 65)
      call chki('LEN', iv(28), 12)
      call chki('INDEX', iv(30), 5)
      call chkr('FLOAT', rv(2), -3.0)
      call chkr('AMAX0', rv(8), 7.0)
      call chkr('AMIN1', rv(11), -1.5)
      call chkr('AIMAG', rv(20), -4.0)
      call chkr('CABS', rv(22), 5.0)
      call chkd('DPROD', dv(9), -4.125d0)
      call chkd('DMAX1', dv(5), 3.125d0)
      write (6, 150) nbad
  100 format (1x, 'I:', 10i6)
  110 format (1x, 'R:', 7f10.4)
  120 format (1x, 'D:', 4f18.10)
  130 format (1x, 'Z:', 3(' (', f8.3, ',', f8.3, ')'))
  140 format (1x, 'L:', 4l2, 3(1x, '[', a, ']'))
  150 format (1x, 'CHECKS FAILED: ', i3)
      end
c
      subroutine calc(iv, rv, dv, zv, lv, sv)
      integer iv(40)
      real rv(40)
      double precision dv(20)
      complex zv(10)
      logical lv(4)
      character*12 sv(3)
      integer i, j
      real x, y
      double precision d
      complex z, w
      character*12 s
      character*3 t
      i = 7
      j = -3
      x = 2.75
      y = -1.5
      d = 3.125d0
      z = cmplx(3.0, -4.0)
*     type conversions
      iv(1) = int(x)
      iv(2) = int(y)
      iv(3) = ifix(x)
      iv(4) = idint(d)
      iv(5) = nint(x)
      iv(6) = nint(y)
      iv(7) = idnint(d)
      iv(8) = idnint(-2.5d0)
      iv(9) = int(-2.9) + nint(-2.5)
      iv(10) = int(z)
      rv(1) = real(i)
      rv(2) = float(j)
      rv(3) = sngl(d)
      rv(4) = aint(x) + anint(x)
      rv(5) = aint(y)
      rv(6) = anint(y)
      rv(7) = real(z) + real(d)
      dv(1) = dble(i)
      dv(2) = dble(x) * 2.0d0
      dv(3) = dint(d) + dnint(d)
      dv(4) = dble(z)
*     the MAX and MIN families
      iv(11) = max(i, j, 4)
      iv(12) = max0(i, j)
      iv(13) = min0(i, j, 0) + min(j, -9) - min0(j, -9)
      iv(14) = max0(1, 5, 3, 2)
      iv(15) = max1(x, y)
      iv(16) = min1(x, y, 0.5)
      iv(17) = max1(-2.5, -7.0)
      rv(8) = amax0(i, j)
      rv(9) = amin0(i, j, 5)
      rv(10) = amax1(x, y, 1.0)
      rv(11) = amin1(x, y)
      rv(12) = max(x, 0.0) + min(y, x)
      dv(5) = dmax1(d, 1.0d0)
      dv(6) = dmin1(d, -d, 0.0d0)
      dv(7) = max(d, 4.0d0) + min(d, 2.0d0)
*     remainders, signs, differences and absolute values
      iv(18) = mod(i, 3)
      iv(19) = mod(j, 2)
      iv(20) = isign(i, j)
      iv(21) = idim(i, j)
      iv(22) = idim(j, i)
      iv(23) = iabs(j) + abs(j)
      rv(13) = amod(x, 1.0)
      rv(14) = sign(x, y)
      rv(15) = dim(x, y) + dim(y, x)
      rv(16) = abs(y) + mod(y, 1.0)
      rv(17) = sign(2.0, 0.0)
      dv(8) = dmod(d, 1.0d0) + dsign(d, -1.0d0) + dabs(-d)
     1        + ddim(d, 1.0d0)
*     character intrinsics
      s = 'FORTRAN 77'
      t = 'RAN'
      iv(24) = ichar(s(1:1))
      iv(25) = ichar('0') + 1 - ichar('1')
      iv(26) = ichar('A')
      iv(27) = len(t)
      iv(28) = len(s)
      iv(29) = index(s, 'X')
      iv(30) = index(s, t)
      iv(31) = index(s, ' 7')
      iv(32) = len('HELLO') + index('ABCABC', 'CA')
      sv(1) = char(72) // char(ichar('a') + 1)
      sv(2) = s(index(s, t):)
      sv(3) = t // s(1:2) // char(ichar(t(1:1)) + 1)
      lv(1) = lge(s, t)
      lv(2) = lgt('ABC', 'ABD')
      lv(3) = lle('ABC', 'ABC')
      lv(4) = llt(' ', 'A')
*     double precision product
      dv(9) = dprod(x, y)
      dv(10) = dprod(1.5, 1.5) + dprod(x, 4.0)
*     complex functions
      w = conjg(z)
      zv(1) = z
      zv(2) = w
      rv(18) = aimag(w)
      rv(19) = real(w)
      rv(20) = aimag(z)
      rv(21) = abs(z)
      rv(22) = cabs(z)
      w = z * cmplx(0.0, 1.0) + cmplx(i)
      zv(3) = w
      zv(4) = cmplx(x, y)
      zv(5) = csqrt(cmplx(-4.0, 0.0))
      zv(6) = conjg(zv(5)) * zv(5) + cexp(cmplx(0.0, 0.0))
*     elementary functions and their specific names
      rv(23) = sqrt(16.0) + exp(0.0) + alog(1.0) + alog10(100.0)
      rv(24) = sin(0.0) + cos(0.0) + tan(0.0)
      rv(25) = atan2(1.0, 1.0) + sinh(0.0) + cosh(0.0)
      rv(26) = sqrt(6.25)
      dv(11) = dsqrt(d * d)
      dv(12) = dexp(0.0d0) + dlog(1.0d0)
      dv(13) = datan(1.0d0) * 4.0d0
      dv(14) = dsqrt(6.25d0)
      dv(15) = dble(float(iv(11))) / 3.0d0
      dv(16) = dble(sngl(dv(13)))
      iv(33) = nint(rv(25) * 100.0)
      iv(34) = int(dv(13) * 1000.0d0)
      iv(35) = ichar(sv(1)(2:2))
      rv(27) = float(iv(34)) / 1000.0
      rv(28) = real(iv(33)) + aimag(zv(3))
      rv(29) = abs(zv(4))
      rv(30) = amax1(rv(1), rv(2), rv(3))
      rv(31) = amin1(rv(1), rv(2), rv(3))
      rv(32) = float(max0(iv(1), iv(2))) + float(min(iv(1), iv(2)))
      rv(33) = real(dprod(rv(1), rv(3)))
      rv(34) = sngl(dv(9)) * 2.0
      rv(35) = aimag(cmplx(x)) + real(cmplx(y, x))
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
