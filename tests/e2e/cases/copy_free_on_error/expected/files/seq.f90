!     SEQUENCE-NUMBERED SOURCE
!     lower-case comment
!     star comment
      PROGRAM SEQ
      REAL A, B
      A = 1.0 + 2.0 + 3.0 + 4.0 + 5.0 + 6.0 + 7.0 + 8.0 + 9.0 + 10.0 +  &
     &    11.0
      B = A *                                                           &
!     a comment inside the statement
     &    2.0
      WRITE (6, 100) A, B
  100 FORMAT (1X, 'A = ', F6.1,                                         &
     &        ' B = ', F6.1)
      GOTO 99
      END
