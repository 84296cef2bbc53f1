program mix
  real x
  X = 'A' + 1
  print *, x
end program mix
