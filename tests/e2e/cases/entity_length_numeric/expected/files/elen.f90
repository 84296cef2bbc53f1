!     A "*" length after a numeric or logical entity picks that size of
!     the statement's type.
      PROGRAM ELEN
!-----------------------------------------------
!   M o d u l e s 
!-----------------------------------------------
      USE zolt_kind_param, ONLY:  LONG, SHORT, DOUBLE, BYTE_LOG
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: K
      REAL :: X
      REAL(DOUBLE) :: Y
      LOGICAL(BYTE_LOG) :: B
      INTEGER(SHORT) :: M
      INTEGER(LONG) :: I, J, L
!-----------------------------------------------
      I = 2
      J = 3
      K = 4
      L = 5
      M = 6
      X = 1.0
      Y = 2.0D0
      B = .TRUE.
      WRITE (6, *) I*J, K, L, M, X, Y, B
      STOP 
      END PROGRAM ELEN
