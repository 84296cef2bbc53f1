      PROGRAM UNIONS
      STRUCTURE /S/
        INTEGER A
        UNION
          MAP
            INTEGER*2 B
          END MAP
          MAP
            REAL*8 C, D
          END MAP
        END UNION
        CHARACTER*4 E
      END STRUCTURE
      STRUCTURE /PAIR/
        REAL U, V
      END STRUCTURE
      RECORD /S/ R
      RECORD /PAIR/ PS, QS
      INTEGER K
      DIMENSION PS(4), K(2)
      DIMENSION QS(3)
      R.A = 1
      R.B = 2
      R.C = 3.0D0
      R.D = 4.0D0
      R.E = 'abcd'
      K(1) = R.B
      PS(1).U = 0.5
      QS(3).V = PS(1).U
      PRINT *, R.A, R.C, R.D, R.E, K(1), QS(3).V
      END
