!     Every faulty statement function of the unit is reported, not only
!     the first: two that name themselves and one with a repeated dummy.
      PROGRAM SF
      REAL X, Y, F, G, H
      F(X) = X + F(X)
      G(X) = 2.0 * G(X - 1.0)
      H(X, X) = X + 1.0
      Y = 1.0
      WRITE (6, *) Y
      END
