!     A substring of an array element passed to a CHARACTER array dummy
!     (character sequence association): the interface declares the
!     dummy assumed size, so that the call stays legal.
      PROGRAM SEQ
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
!-----------------------------------------------
!   I n t e r f a c e   B l o c k s
!-----------------------------------------------
      USE sn_I
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: V
      CHARACTER, DIMENSION(8) :: C*10
!-----------------------------------------------
      C = 'ABCDEFGHIJ'
      CALL SN(C(2)(2:9), V)
      WRITE (6, *) V
      STOP 
      END PROGRAM SEQ


      SUBROUTINE SN(D, V)
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      INTEGER, INTENT(OUT) :: V
      CHARACTER, INTENT(IN) :: D(6)*8
!-----------------------------------------------
      V = ICHAR(D(1)(1:1))
      RETURN 
      END SUBROUTINE SN
