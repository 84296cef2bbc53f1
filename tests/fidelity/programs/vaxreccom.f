C     Records in COMMON blocks shared by a program and a subroutine: one
C     block lists records declared with their bounds, the other gives a
C     record its bounds itself.
      PROGRAM VRCOM
      STRUCTURE /PAIR/
        INTEGER N
        REAL V
      END STRUCTURE
      RECORD /PAIR/ A, B(3)
      RECORD /PAIR/ G
      COMMON /RECS/ A, B
      COMMON /GRID/ G(2)
      INTEGER I
      A.N = 5
      A.V = 2.5
      DO 10 I = 1, 3
         B(I).N = I * 2
         B(I).V = REAL(I) / 4.0
   10 CONTINUE
      G(1).N = 1
      G(2).N = 9
      G(1).V = 0.5
      G(2).V = -1.5
      CALL SHOW
      END
      SUBROUTINE SHOW
      STRUCTURE /PAIR/
        INTEGER N
        REAL V
      END STRUCTURE
      RECORD /PAIR/ A, B(3), G(2)
      COMMON /RECS/ A, B
      COMMON /GRID/ G
      INTEGER I
      WRITE (6, 100) A.N, A.V
      DO 20 I = 1, 3
         WRITE (6, 100) B(I).N, B(I).V + A.V
   20 CONTINUE
      WRITE (6, 100) G(1).N + G(2).N, G(1).V * G(2).V
  100 FORMAT (1X, I4, F8.3)
      END
