      PROGRAM P
!-----------------------------------------------
!   M o d u l e s 
!-----------------------------------------------
      USE zolt_kind_param, ONLY:  DOUBLE
      USE ACC_C
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
!-----------------------------------------------
!   I n t e r f a c e   B l o c k s
!-----------------------------------------------
      USE s1_I
      USE s2_I
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
!-----------------------------------------------
      X = 1D0
      CALL S1
      CALL S2
      WRITE (6, *) X
      STOP 
      END PROGRAM P


      SUBROUTINE S1
!-----------------------------------------------
!   M o d u l e s 
!-----------------------------------------------
      USE zolt_kind_param, ONLY:  DOUBLE
      USE ACC_C
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
!-----------------------------------------------
      X = X + 1D0
      RETURN 
      END SUBROUTINE S1


      SUBROUTINE S2
!-----------------------------------------------
!   M o d u l e s 
!-----------------------------------------------
      USE zolt_kind_param, ONLY:  DOUBLE
      USE ACC_C
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
!-----------------------------------------------
      X = X + 2D0
      RETURN 
      END SUBROUTINE S2
