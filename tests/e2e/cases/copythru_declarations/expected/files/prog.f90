!     Sums a table.
      PROGRAM TABLE
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -yd
!     The table and its size
      INTEGER I, N
      REAL A(10), S
      DATA N /10/
      S = 0.0
      DO I = 1, N
         A(I) = I*0.5
         S = S + A(I)
      END DO
      WRITE (6, *) S
      STOP 
      END
