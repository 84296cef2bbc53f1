! Functions whose result is an array of other forms: lower bounds not 1,
! two dimensions, bounds from SIZE of an assumed-shape dummy, a POINTER
! result and a recursive function, each called through an interface.

  function shifted(n) result(r)
    integer, intent(in) :: n
    real :: r(0:n-1)
    integer :: i
    do i = 0, n - 1
      r(i) = real(i) + 0.5
    end do
  end function shifted
  function grid(n, m) result(g)
    integer, intent(in) :: n, m
    integer :: g(n, m)
    integer :: i, j
    do j = 1, m
      do i = 1, n
        g(i, j) = 10 * i + j
      end do
    end do
  end function grid
  function copyof(a) result(c)
    real, intent(in) :: a(:)
    real :: c(size(a))
    c = a * 3.0
  end function copyof
  function made(n) result(p)
    integer, intent(in) :: n
    real, pointer :: p(:)
    integer :: i
    allocate(p(n))
    do i = 1, n
      p(i) = real(i * i)
    end do
  end function made
  recursive function fact(n) result(f)
    integer, intent(in) :: n
    integer :: f(2)
    if (n <= 1) then
      f = 1
    else
      f = fact(n - 1) * n
    end if
  end function fact

program resedge
  implicit none
  interface
  function shifted(n) result(r)
    integer, intent(in) :: n
    real :: r(0:n-1)
  end function shifted
  function grid(n, m) result(g)
    integer, intent(in) :: n, m
    integer :: g(n, m)
  end function grid
  function copyof(a) result(c)
    real, intent(in) :: a(:)
    real :: c(size(a))
  end function copyof
  function made(n) result(p)
    integer, intent(in) :: n
    real, pointer :: p(:)
  end function made
  recursive function fact(n) result(f)
    integer, intent(in) :: n
    integer :: f(2)
  end function fact
  end interface
  real :: x(3), y(3)
  integer :: k(2, 3)
  real, pointer :: q(:)
  x = shifted(3)
  print '(3f6.1)', x
  k = grid(2, 3)
  print '(6i4)', k
  y = copyof(x) + shifted(3)
  print '(3f6.1)', y
  q => made(4)
  print '(4f6.1)', q
  print '(2i6)', fact(5)
  deallocate(q)
end program resedge
