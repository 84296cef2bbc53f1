! MATMUL whose result goes to a POINTER associated with an operand stays
! as written; into a TARGET that no operand shares it is formed in place.
      program scalmmptr
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -yv
      real, target :: a(2,2)
      real :: b(2,2)
      real, target :: v(2)
      real, pointer :: p(:,:), q(:)
      integer :: i, j
      real r1(2,2)
      integer j1, j2, j3
      do i = 1, 2
         do j = 1, 2
            a(i,j) = real(i + 2*j)
            b(i,j) = real(3*i - j)
         end do
         v(i) = real(i)
      end do
      p => a
      p = matmul(a,b)
      write (6, '(4F9.3)') a
      q => v
      q = matmul(a,v)
      write (6, '(2F9.3)') v
      do j3 = 1, 2
         do j2 = 1, 2
            r1(j2,j3) = 0
            do j1 = 1, 2
               r1(j2,j3) = r1(j2,j3) + a(j2,j1)*(b(j1,j3)+1.0)
            end do
         end do
      end do
      do j2 = 1, 2
         do j1 = 1, 2
            b(j1,j2) = r1(j1,j2)
         end do
      end do
      write (6, '(4F9.3)') b
      do j3 = 1, 2
         do j2 = 1, 2
            a(j2,j3) = 0
            do j1 = 1, 2
               a(j2,j3) = a(j2,j3) + b(j2,j1)*b(j1,j3)
            end do
         end do
      end do
      write (6, '(4F9.3)') a
      stop 
      end program scalmmptr
