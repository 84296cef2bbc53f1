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
      integer j3, j4, j7, j8, j9, j5(2), j6(2), j10(1), j11(2), j12(2)
      real r3, r4, r1(4,4), r2(1)
      logical l1
      integer j1, j2
      b(:3,:) = a(2:4,:)
      b(4:4,:) = a(:1,:)
      b(:,:3) = a(:,2:4)
      b(:,4:4) = a(:,:1)
      b(:3,:) = a(2:4,:)
      b(4:4,:) = 0.
      b(:3,:) = a(2:4,:)
      b(4:4,:) = 0.0
      b(:,:3) = a(:,2:4)
      b(:,4:4) = 0.0
      j3 = 16
      n = j3
      j4 = 4
      n = j4
      j5(1) = 4
      j5(2) = 4
      j6(1) = 4
      j6(2) = 4
      k = j5
      k = j6
      j7 = 1
      n = j7
      j8 = 0
      do j2 = 1, 4
         do j1 = 1, 4
            if (m(j1,j2)) then
               j8 = j8 + 1
               v(j8) = a(j1,j2)
            endif
         end do
      end do
      j9 = 0
      do j2 = 1, 4
         do j1 = 1, 4
            if (m(j1,j2)) then
               j9 = j9 + 1
               b(j1,j2) = v(j9)
            else
               b(j1,j2) = 0.0
            endif
         end do
      end do
      where (m) 
         r1 = a
      elsewhere
         r1 = b
      end where
      b = r1
      b = a
      call transfer_f90(x, n, 4)
      j10(1) = 0
      call transfer_f90(x, ia, 4)
      r2(1) = 0.0
      call transfer_f90(s(1:2), r, 8)
      j11(1) = 1
      j11(2) = 1
      r3 = a(1,1)
      do j2 = 1, 4
         do j1 = 1, 4
            if (a(j1,j2) .gt. r3) then
               j11(1) = j1
               j11(2) = j2
               r3 = a(j1,j2)
            endif
         end do
      end do
      j12(1) = 1
      j12(2) = 1
      r4 = 0.
      l1 = .TRUE.
      do j2 = 1, 4
         do j1 = 1, 4
            if (m(j1,j2)) then
               if (b(j1,j2).lt.r4 .or. l1) then
                  j12(1) = j1
                  j12(2) = j2
                  r4 = b(j1,j2)
                  l1 = .FALSE.
               endif
            endif
         end do
      end do
      k = j11 + j12
      write (6, *) b, n, v, k, ia, r
      return 
      end subroutine ok
      SUBROUTINE TRANSFER_F90(SOURCE, DEST, NBYTES)
!     Copies NBYTES bytes of SOURCE into DEST.
      INTEGER NBYTES, I
      CHARACTER*1 SOURCE(*), DEST(*)
      DO 10 I = 1, NBYTES
         DEST(I) = SOURCE(I)
   10 CONTINUE
      END
