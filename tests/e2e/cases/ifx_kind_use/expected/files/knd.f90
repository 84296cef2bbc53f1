      PROGRAM MAIN
!-----------------------------------------------
!   M o d u l e s 
!-----------------------------------------------
      USE zolt_kind_param, ONLY:  SHORT, DBLE_COMPLEX, BYTE_LOG, DOUBLE
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
!-----------------------------------------------
!   I n t e r f a c e   B l o c k s
!-----------------------------------------------
      USE show_I
      USE twice_I
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      REAL(DOUBLE) :: R
      LOGICAL(BYTE_LOG) :: L
      INTEGER(SHORT) :: I2
      COMPLEX(DBLE_COMPLEX) :: Z
!-----------------------------------------------
      I2 = 3
      Z = (1.0_DBLE_COMPLEX,2.0_DBLE_COMPLEX)
      L = .TRUE.
      CALL SHOW(I2, Z, L, R)
      CALL TWICE(I2, R)
      WRITE (6, *) R, I2
      STOP 
      END PROGRAM MAIN


      SUBROUTINE SHOW(I2, Z, L, R)
!-----------------------------------------------
!   M o d u l e s 
!-----------------------------------------------
      USE zolt_kind_param, ONLY:  SHORT, DBLE_COMPLEX, BYTE_LOG, DOUBLE
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL(DOUBLE), INTENT(INOUT) :: R
      LOGICAL(BYTE_LOG), INTENT(IN) :: L
      INTEGER(SHORT), INTENT(IN) :: I2
      COMPLEX(DBLE_COMPLEX), INTENT(IN) :: Z
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
!-----------------------------------------------
      IF (L) R = I2*DBLE(Z)
      RETURN 
      END SUBROUTINE SHOW


!     A dummy named like the kind of its own type.
      SUBROUTINE TWICE(SHORT, R)
!-----------------------------------------------
!   M o d u l e s 
!-----------------------------------------------
      USE zolt_kind_param, ONLY:  SHORT1=>SHORT, DOUBLE
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL(DOUBLE), INTENT(INOUT) :: R
      INTEGER(SHORT1), INTENT(INOUT) :: SHORT
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
!-----------------------------------------------
      SHORT = SHORT*2
      R = R + SHORT
      RETURN 
      END SUBROUTINE TWICE
