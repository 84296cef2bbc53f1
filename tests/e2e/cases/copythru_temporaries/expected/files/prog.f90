      PROGRAM TMPS
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -yd,-xR
      INTEGER K, N
      REAL A(10), T, S(10)
      LOGICAL L1, LT
      INTEGER J1
      REAL, ALLOCATABLE :: T1U(:)
      N = 10
      A = 0.5*(/(J1,J1=1,10)/)
      L1 = .FALSE.
      IF (N > 0) THEN
         ALLOCATE (T1U(N))
         T1U = A(:N)*2.0
         S(:N) = T1U + 1.0
         L1 = L1 .OR. ANY((T1U>7.0))
      ENDIF
      IF (ALLOCATED(T1U)) DEALLOCATE (T1U)
      WRITE (6, *) L1, S
      STOP 
      END
