! One shape error of an intrinsic call per unit; the last two units are accepted.
subroutine s1(v, w, x)
  real v(4), w(4), x(4)
  x = matmul(v, w)
end subroutine s1
subroutine s2(a, b, c)
  real a(3,4), b(5,6), c(3,6)
  c = matmul(a, b)
end subroutine s2
subroutine s3(k)
  integer k(1)
  k = maxloc(5)
end subroutine s3
subroutine s4(a, m, w, v)
  real a(10,10), w(10,10), v(100)
  logical m(10,10)
  v = pack(a, m, w)
end subroutine s4
subroutine s5(a, b)
  real a(4,4), b(4,4)
  b = cshift(a, 1, 3)
end subroutine s5
subroutine s6(a, n)
  real a(4,4)
  integer n
  n = size(a, 3)
end subroutine s6
subroutine s7(v, l, f)
  real v(10), f(10,10)
  logical l
  f = unpack(v, l, f)
end subroutine s7
subroutine s8(a, b, m, c)
  real a(4), b(5), c(4)
  logical m(4)
  c = merge(a, b, m)
end subroutine s8
subroutine s9(a, m, n, r)
  real a(10), m(2), r(4)
  integer n(2)
  r = transfer(a, m, n)
end subroutine s9
      subroutine s10(a, k)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      real :: a(5,5)
      integer :: k(2)
      integer j3(2), j4(2), j5(2)
      real r1
      logical l1
      integer j1, j2
      j3(1) = 1
      j3(2) = 1
      r1 = 0.
      l1 = .TRUE.
      do j2 = 1, 5
         do j1 = 1, 5
            if (a(j1,j2) .gt. 0.0) then
               if (a(j1,j2).lt.r1 .or. l1) then
                  j3(1) = j1
                  j3(2) = j2
                  r1 = a(j1,j2)
                  l1 = .FALSE.
               endif
            endif
         end do
      end do
      j4(1) = 5
      j4(2) = 5
      j5(1) = 1
      j5(2) = 1
      k = j3 + j4 - j5
      return 
      end subroutine s10
      subroutine ok(a, b, m, v, x, z, n, k, r, s, ia)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      real :: a(4,4), b(4,4), v(16), x, z(*), r(2), s(8)
      logical :: m(4,4)
      integer :: n, k(2), ia(1)
      b = cshift(a,1,1)
      b = cshift(a,1,2)
      b = eoshift(a,1,dim=1)
      b = eoshift(a,1,0.0,1)
      b = eoshift(a,1,0.0,2)
      n = size(a)
      n = size(a,1)
      k = shape(a)
      k = ubound(a)
      n = lbound(a,2)
      v(1:3) = pack(a,m,v(1:3))
      b = unpack(v,m,0.0)
      b = merge(a,b,m)
      b = merge(a,0.0,.TRUE.)
      n = transfer(x,0)
      ia = transfer(x,(/0/))
      r = transfer(s(1:2),(/0.0/))
      k = maxloc(a) + minloc(b,m)
      write (6, *) b, n, v, k, ia, r
      return 
      end subroutine ok
