!     The answers of INQUIRE are set, FILE= is read; the IOLENGTH list
!     is neither read nor set, its subscript is read.
      PROGRAM Q
!...Translated by Tervane oldnew                  4.4F  hh:mm:ss  mm/dd/yy    
      IMPLICIT NONE
!-----------------------------------------------
!   L o c a l   V a r i a b l e s
!-----------------------------------------------
      INTEGER :: NUM, IRL, IOS, NR, K
      REAL, DIMENSION(3) :: X
      LOGICAL :: EX, OP, ND
      CHARACTER :: NM*20, ACC*20, SQ*20, DIR*20, FRM*20, FMTD*20, UNF*20, BLK&
         *20, FN*8
!-----------------------------------------------
      FN = 'q.f'
      K = 2
      INQUIRE(FILE=FN, EXIST=EX, OPENED=OP, NUMBER=NUM, NAMED=ND, NAME=NM, &
         ACCESS=ACC, SEQUENTIAL=SQ, DIRECT=DIR, FORM=FRM, FORMATTED=FMTD, &
         UNFORMATTED=UNF, RECL=IRL, NEXTREC=NR, BLANK=BLK, IOSTAT=IOS)
      WRITE (6, *) EX, OP, ND, NUM, NR, IOS, NM, ACC, SQ, DIR, FRM
      WRITE (6, *) FMTD, UNF, BLK
      INQUIRE(IOLENGTH=IRL) X(K)
      WRITE (6, *) IRL
      STOP 
      END PROGRAM Q
