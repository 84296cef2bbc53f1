old p.f90
