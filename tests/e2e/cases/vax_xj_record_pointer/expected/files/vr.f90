      PROGRAM VRPTR
!-----------------------------------------------
!   M o d u l e s 
!-----------------------------------------------
      USE zolt_kind_param, ONLY:  DOUBLE, BYTE
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xJ
      IMPLICIT NONE
!-----------------------------------------------
!   S t r u c t u r e s
!-----------------------------------------------
      TYPE VAL
         SEQUENCE
         INTEGER KIND
         BYTE B1(4)
         INTEGER IV(2)
      END TYPE VAL
      TYPE(VAL) A
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
!-----------------------------------------------
      A%KIND = 1
      A%IV(1) = 5
      A%IV(2) = 6
      CALL SHOW(A)
      CALL SETD(A, 2.5D0)
      CALL SHOW(A)
      STOP 
      END PROGRAM VRPTR


      SUBROUTINE SHOW(R)
!-----------------------------------------------
!   M o d u l e s 
!-----------------------------------------------
      USE zolt_kind_param, ONLY:  DOUBLE, BYTE
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xJ
      IMPLICIT NONE
!-----------------------------------------------
!   S t r u c t u r e s
!-----------------------------------------------
      TYPE VAL
         SEQUENCE
         INTEGER KIND
         BYTE B1(4)
         INTEGER IV(2)
      END TYPE VAL
      TYPE VAL1
         SEQUENCE
         INTEGER KIND
         DOUBLE PRECISION DV
      END TYPE VAL1
      TYPE(VAL) R
      TYPE(VAL1) R1
      POINTER (J1, R1)
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
!-----------------------------------------------
      J1 = %LOC(R)
      IF (R%KIND == 1) THEN
         WRITE (6, *) 'INT', R%IV(1), R%IV(2)
      ELSE
         WRITE (6, *) 'DBL', R1%DV
      ENDIF
      RETURN 
      END SUBROUTINE SHOW


      SUBROUTINE SETD(R, D)
!-----------------------------------------------
!   M o d u l e s 
!-----------------------------------------------
      USE zolt_kind_param, ONLY:  DOUBLE
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy   -xJ
      IMPLICIT NONE
!-----------------------------------------------
!   S t r u c t u r e s
!-----------------------------------------------
      TYPE VAL
         SEQUENCE
         INTEGER KIND
         DOUBLE PRECISION DV
      END TYPE VAL
      TYPE(VAL) R
!-----------------------------------------------
!   D u m m y   A r g u m e n t s
!-----------------------------------------------
      REAL(DOUBLE), INTENT(IN) :: D
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
!-----------------------------------------------
      R%KIND = 2
      R%DV = D
      RETURN 
      END SUBROUTINE SETD
