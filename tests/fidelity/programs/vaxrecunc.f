C     A record of a structure with UNION variants in a COMMON block shared
C     by a program and a subroutine, each using fields of both maps.
      PROGRAM VRUC
      STRUCTURE /V/
        INTEGER K
        UNION
          MAP
            INTEGER IV(2)
          END MAP
          MAP
            REAL*8 DV
          END MAP
        END UNION
      END STRUCTURE
      RECORD /V/ A
      COMMON /BLK/ A, N
      INTEGER N
      A.K = 1
      A.DV = 2.5D0
      N = 3
      CALL SUB
      PRINT *, A.K, A.IV(1), N
      END
      SUBROUTINE SUB
      STRUCTURE /V/
        INTEGER K
        UNION
          MAP
            INTEGER IV(2)
          END MAP
          MAP
            REAL*8 DV
          END MAP
        END UNION
      END STRUCTURE
      RECORD /V/ A
      COMMON /BLK/ A, N
      INTEGER N
      PRINT *, A.K, A.DV, N
      A.IV(1) = 77
      A.IV(2) = 78
      END
