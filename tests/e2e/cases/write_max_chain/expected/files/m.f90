      SUBROUTINE S(A, B, C, D)
      PRINT *, MAX(A,B,C)
      PRINT *, MAX(C,MAX(A,B))
      X = MIN(A,B,C,D)
      X = MIN(MAX(A,B),C)
      PRINT *, MAX(AMAX0(I,J),X)
      END
