      SUBROUTINE K(A, N, R)
C     A local accumulator named SUM takes a new name (SUM1 is taken),
C     so that the sum can be written with the intrinsic.
      INTEGER I, N, SUM1
      REAL A(N), R, SUM
      SAVE SUM
      SUM = 0.0
      SUM1 = N
      DO 10 I = 1, N
         SUM = SUM + A(I)
   10 CONTINUE
      R = SUM + SUM1
      END
      SUBROUTINE D(A, N, SUM)
C     A dummy argument keeps its name: the loop stays.
      INTEGER I, N
      REAL A(N), SUM
      DO 10 I = 1, N
         SUM = SUM + A(I)
   10 CONTINUE
      END
      SUBROUTINE C(A, N)
C     So does a COMMON member.
      INTEGER I, N
      REAL A(N), SUM
      COMMON /ACC/ SUM
      DO 10 I = 1, N
         SUM = SUM + A(I)
   10 CONTINUE
      END
