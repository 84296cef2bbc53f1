!     Comment lines that restructuring must keep.
      PROGRAM CMT
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -yd
      REAL A(10)
      INTEGER I, K, N
      I = 0
!     head of an IF loop
      I = I + 1
!     body of the IF loop
      A(I) = I
      DO WHILE(I < 10)
         I = I + 1
!     body of the IF loop
         A(I) = I
      END DO
      N = 5
      K = 0
      K = K + 1
      DO WHILE(K <= 2)
         K = K + 1
      END DO
      IF (N > 0) THEN
!     after a labelled CONTINUE that ends no loop
!ZD$ NODEPCHK(A)
         A(1+N:N*2) = A(1+N:N*2)*0.5
      ENDIF
      CALL SHOW(A, 10)
      WRITE (6, *) K
!     before the END of a program
      STOP 
      END
      SUBROUTINE SHOW(A, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -yd
      INTEGER N
      REAL A(N)
      WRITE (6, *) A
      RETURN 
!
!     End of SHOW
!
      END
