module m
  type node
    type(node) :: next
  end type node
  type list
    type(list), pointer :: next
  end type list
end module m
