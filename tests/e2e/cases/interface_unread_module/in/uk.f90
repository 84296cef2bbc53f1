subroutine uk(f, g)
   use missing_kinds, only: wp
   real(wp) :: f, g
   g = 2*f
end subroutine uk
