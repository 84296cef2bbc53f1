C     A BIDIAGONAL TEST MATRIX SET ELEMENT BY ELEMENT WITH IF, ELSE IF
C     AND ELSE IN A TWO-DEEP NEST, AS A TEST-MATRIX GENERATOR OF A
C     LINEAR-ALGEBRA LIBRARY WRITES IT.
      PROGRAM BANDST
      INTEGER I, J
      DOUBLE PRECISION A(5,5), D(5,5)
      CALL BIDIAG(4, A, D, 5)
      DO 10 I = 1, 4
         PRINT '(4F6.1,2X,4F6.1)', (A(I,J), J = 1, 4),
     $      (D(I,J), J = 1, 4)
   10 CONTINUE
      END
      SUBROUTINE BIDIAG(M, A, D, LDA)
      INTEGER M, LDA, I, J
      DOUBLE PRECISION A(LDA,*), D(LDA,*)
      DO 20 I = 1, M
         DO 10 J = 1, M
            IF (I .EQ. J) THEN
               A(I,J) = 1.0D0
               D(I,J) = 1.0D0
            ELSE IF (I .EQ. J-1) THEN
               A(I,J) = -1.0D0
               D(I,J) = 0.0D0
            ELSE
               A(I,J) = 0.0D0
               D(I,J) = 0.0D0
            END IF
   10    CONTINUE
   20 CONTINUE
      END
