!     Comment lines that restructuring must keep.
      PROGRAM CMT
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
!-----------------------------------------------
!   I n t e r f a c e   B l o c k s
!-----------------------------------------------
      USE show_I
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: J1, J2, J3, I, K, N
      REAL, DIMENSION(10) :: A
!-----------------------------------------------
      I = 0
!     head of an IF loop
      J1 = I
      J2 = MAX0(9,J1)
      DO I = J1, J2
!     body of the IF loop
         A(I+1) = I + 1
      END DO
      N = 5
      K = 0
      K = K + 1
      J3 = K
      DO K = J3, 2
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
      END PROGRAM CMT


      SUBROUTINE SHOW(A, N)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(IN) :: N
      REAL, INTENT(IN) :: A(N)
!-----------------------------------------------
      WRITE (6, *) A
      RETURN 
!
!     End of SHOW
!
      END SUBROUTINE SHOW
