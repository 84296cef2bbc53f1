!     Internal procedures whose loops the translator rewrites with
!     temporaries of their own, beside a host loop that needs one too.
      SUBROUTINE HOST(A, S, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -eY,-xR
      INTEGER N, K
      REAL A(N), S(N), T
      LOGICAL L1
      INTEGER J1
      REAL, ALLOCATABLE :: T1U(:), T2U(:)
      IF (N > 0) THEN
         ALLOCATE (T1U(N))
         T1U = 0.5*(/(J1,J1=1,N)/)
         A(:N) = T1U + 1.0
         S(:N) = T1U*T1U
      ENDIF
      IF (ALLOCATED(T1U)) DEALLOCATE (T1U)
      CALL INNER(A, S, N, L1)
      PRINT *, L1
      PRINT *, S
      PRINT *, TWICE(A, N)
      CONTAINS
      SUBROUTINE INNER(X, Y, M, L)
      INTEGER M, J
      REAL X(M), Y(M), T
      LOGICAL L, LT
      INTEGER J1
      REAL, ALLOCATABLE :: T1U(:), T2U(:)
      L = .FALSE.
      IF (M > 0) THEN
         ALLOCATE (T2U(M))
         T2U = X*2.0
         Y = Y + T2U
         L = L .OR. ANY((T2U>7.0))
      ENDIF
      IF (ALLOCATED(T2U)) DEALLOCATE (T2U)
      END SUBROUTINE INNER
      REAL FUNCTION TWICE(X, M)
      INTEGER M, J
      REAL X(M), U
      INTEGER J1
      REAL, ALLOCATABLE :: T1U(:), T2U(:)
      TWICE = 0.0
      IF (M > 0) THEN
         TWICE = TWICE + SUM((X + X))
      ENDIF
      END FUNCTION TWICE
      END
      PROGRAM MAIN
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -eY,-xR
      REAL P(10), Q(10)
      CALL HOST(P, Q, 10)
      END
