program k
integer(selected_int_kind(25)) :: k
      k = 1
end program k
