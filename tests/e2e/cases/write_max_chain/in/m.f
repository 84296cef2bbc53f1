      SUBROUTINE S(A, B, C, D)
      PRINT *, MAX(MAX(A, B), C)
      PRINT *, MAX(C, MAX(A, B))
      X = MIN(MIN(MIN(A,B),C),D)
      X = MIN(MAX(A,B),C)
      PRINT *, MAX(AMAX0(I,J),X)
      END
