      PROGRAM UNIONS
!-----------------------------------------------
!   M o d u l e s 
!-----------------------------------------------
      USE zolt_kind_param, ONLY:  SHORT, DOUBLE, BYTE
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xJ
      IMPLICIT NONE
!-----------------------------------------------
!   S t r u c t u r e s
!-----------------------------------------------
      TYPE S
         SEQUENCE
         INTEGER A
         BYTE B1(4)
         INTEGER*2 B
         BYTE B2(14)
         CHARACTER*4 E
         BYTE B3(4)
      END TYPE S
      TYPE S1
         SEQUENCE
         INTEGER A
         DOUBLE PRECISION C
         DOUBLE PRECISION D
         CHARACTER*4 E
      END TYPE S1
      TYPE PAIR
         SEQUENCE
         REAL U
         REAL V
      END TYPE PAIR
      TYPE(S) R
      TYPE(S1) R1
      TYPE(PAIR) PS(4)
      TYPE(PAIR) QS(3)
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER, DIMENSION(2) :: K
!-----------------------------------------------
      EQUIVALENCE (R, R1)
      R%A = 1
      R%B = 2
      R1%C = 3.0D0
      R1%D = 4.0D0
      R%E = 'abcd'
      K(1) = R%B
      PS(1)%U = 0.5
      QS(3)%V = PS(1)%U
      WRITE (6, *) R%A, R1%C, R1%D, R%E, K(1), QS(3)%V
      STOP 
      END PROGRAM UNIONS
