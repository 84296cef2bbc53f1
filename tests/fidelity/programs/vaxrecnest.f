C     Record structures with nested records, arrays of records, a UNION
C     written and read through the same map, and component initial values.
      PROGRAM VRNEST
      STRUCTURE /INNER/
        INTEGER N
        REAL W
      END STRUCTURE
      STRUCTURE /OUTER/
        RECORD /INNER/ IN(2)
        STRUCTURE /SUB/ PART
          INTEGER K
          CHARACTER*3 TAG
        END STRUCTURE
        INTEGER COUNT
        UNION
          MAP
            INTEGER*2 CODE
          END MAP
          MAP
            REAL*8 LO, HI
          END MAP
        END UNION
        CHARACTER*4 NAME
      END STRUCTURE
      STRUCTURE /DFLT/
        INTEGER LIMIT /100/
        REAL SCALE /2.5/
        LOGICAL ON /.TRUE./
        CHARACTER*5 LABEL /'start'/
      END STRUCTURE
      RECORD /OUTER/ O, OS(3)
      RECORD /DFLT/ D
      INTEGER I, J
      O.COUNT = 2
      O.NAME = 'node'
      DO 20 I = 1, 2
         O.IN(I).N = 10 * I
         O.IN(I).W = 0.5 * I
   20 CONTINUE
      O.PART.K = 7
      O.PART.TAG = 'abc'
      O.LO = 1.25D0
      O.HI = 2.5D0
      PRINT *, O.COUNT, O.NAME, O.IN(1).N, O.IN(2).W
      PRINT *, O.PART.K, O.PART.TAG, O.LO, O.HI
      DO 40 J = 1, 3
         OS(J).COUNT = J
         OS(J).CODE = 100 + J
         OS(J).NAME = 'elem'
         OS(J).IN(2).N = J * J
   40 CONTINUE
      PRINT *, (OS(J).COUNT, OS(J).CODE, OS(J).IN(2).N, J = 1, 3)
      PRINT *, OS(3).NAME, O.NAME
      PRINT *, D.LIMIT, D.SCALE, D.ON, D.LABEL
      D.LIMIT = D.LIMIT + 1
      PRINT *, D.LIMIT
      END
