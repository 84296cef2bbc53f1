program t
  real c(3,3), v(3)
  c = transpose(v)
  print *, c
end program
