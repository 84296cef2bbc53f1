C     The answers of INQUIRE are set, FILE= is read; the IOLENGTH list
C     is neither read nor set, its subscript is read.
      PROGRAM Q
      LOGICAL EX, OP, ND
      INTEGER NUM, IRL, IOS, NR, K
      CHARACTER*20 NM, ACC, SQ, DIR, FRM, FMTD, UNF, BLK
      CHARACTER*8 FN
      REAL X(3)
      FN = 'q.f'
      K = 2
      INQUIRE (FILE=FN, EXIST=EX, OPENED=OP, NUMBER=NUM, NAMED=ND,
     &   NAME=NM, ACCESS=ACC, SEQUENTIAL=SQ, DIRECT=DIR, FORM=FRM,
     &   FORMATTED=FMTD, UNFORMATTED=UNF, RECL=IRL, NEXTREC=NR,
     &   BLANK=BLK, IOSTAT=IOS)
      PRINT *, EX, OP, ND, NUM, NR, IOS, NM, ACC, SQ, DIR, FRM
      PRINT *, FMTD, UNF, BLK
      INQUIRE (IOLENGTH=IRL) X(K)
      PRINT *, IRL
      END
