subroutine s
integer, pointer, allocatable :: p(:)
end subroutine s
