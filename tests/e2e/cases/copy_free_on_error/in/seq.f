C     SEQUENCE-NUMBERED SOURCE                                          SEQ00010
c     lower-case comment                                                SEQ00020
*     star comment                                                      SEQ00030
      PROGRAM SEQ                                                       SEQ00040
      REAL A, B                                                         SEQ00050
      A = 1.0 + 2.0 + 3.0 + 4.0 + 5.0 + 6.0 + 7.0 + 8.0 + 9.0 + 10.0 +  SEQ00060
     1    11.0                                                          SEQ00070
      B = A *                                                           SEQ00080
C     a comment inside the statement                                    SEQ00090
     &    2.0                                                           SEQ00100
      WRITE (6, 100) A, B                                               SEQ00110
  100 FORMAT (1X, 'A = ', F6.1,                                         SEQ00120
     $        ' B = ', F6.1)                                            SEQ00130
      GOTO 99
      END                                                               SEQ00140
