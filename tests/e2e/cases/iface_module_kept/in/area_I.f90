! An interface module written by hand: the run must leave it as it is.
      MODULE area_I
      INTERFACE
      SUBROUTINE area (W, H, A)
      REAL, INTENT(IN) :: W, H
      REAL, INTENT(OUT) :: A
      END SUBROUTINE
      END INTERFACE
      END MODULE
