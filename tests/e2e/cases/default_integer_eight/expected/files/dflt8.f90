!     -i8: INTEGER alone and the implicit integers are eight bytes long;
!     INTEGER*4 and an INTEGER*4 function keep four bytes, INTEGER*2 two.
      PROGRAM DFLT8
!-----------------------------------------------
!   M o d u l e s 
!-----------------------------------------------
      USE zolt_kind_param, ONLY:  SHORT, LONG
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
!-----------------------------------------------
!   I n t e r f a c e   B l o c k s
!-----------------------------------------------
      USE i4f_I
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER(SELECTED_INT_KIND(9)) :: K4
      INTEGER(SHORT) :: K2
      INTEGER(LONG) :: N, N8, M
!-----------------------------------------------
      K4 = 2147483647
      K2 = 7
      N = K4
      N = N*4
      N8 = 6
      M = I4F(K2)
      WRITE (6, *) K4, K2, N, M, N8
      STOP 
      END PROGRAM DFLT8


      INTEGER(SELECTED_INT_KIND(9)) FUNCTION I4F (K)
!-----------------------------------------------
!   M o d u l e s 
!-----------------------------------------------
      USE zolt_kind_param, ONLY:  SHORT
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER(SHORT), INTENT(IN) :: K
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
!-----------------------------------------------
      I4F = K + 1
      RETURN 
      END FUNCTION I4F
