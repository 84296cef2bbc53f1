C     MATRIX NORMS CHOSEN BY A LETTER, AS A REFERENCE LIBRARY WRITES THEM:
C     THE LARGEST ELEMENT, THE ONE NORM (COLUMN SUMS) AND THE INFINITY
C     NORM (ROW SUMS ACCUMULATED OVER THE COLUMNS INTO A WORK ARRAY).
      PROGRAM NORMSL
      INTEGER I, J
      DOUBLE PRECISION A(6,4), WORK(6), XLANGE
      DO 10 J = 1, 4
      DO 10 I = 1, 6
         A(I,J) = (-1)**(I+J) * DBLE(I*J) / 3.0D0
   10 CONTINUE
      PRINT *, XLANGE('M', 5, 4, A, 6, WORK)
      PRINT *, XLANGE('O', 5, 4, A, 6, WORK)
      PRINT *, XLANGE('I', 5, 4, A, 6, WORK)
      PRINT *, WORK(1:5)
      END
      DOUBLE PRECISION FUNCTION XLANGE(NORM, M, N, A, LDA, WORK)
      CHARACTER NORM
      INTEGER LDA, M, N, I, J
      DOUBLE PRECISION A(LDA,*), WORK(*), SUM, TEMP, VALUE
      IF (MIN(M, N) .EQ. 0) THEN
         VALUE = 0.0D0
      ELSE IF (NORM .EQ. 'M') THEN
         VALUE = 0.0D0
         DO 20 J = 1, N
            DO 10 I = 1, M
               TEMP = ABS(A(I,J))
               IF (VALUE .LT. TEMP .OR. TEMP .NE. TEMP) VALUE = TEMP
   10       CONTINUE
   20    CONTINUE
      ELSE IF (NORM .EQ. 'O') THEN
         VALUE = 0.0D0
         DO 40 J = 1, N
            SUM = 0.0D0
            DO 30 I = 1, M
               SUM = SUM + ABS(A(I,J))
   30       CONTINUE
            IF (VALUE .LT. SUM .OR. SUM .NE. SUM) VALUE = SUM
   40    CONTINUE
      ELSE IF (NORM .EQ. 'I') THEN
         DO 50 I = 1, M
            WORK(I) = 0.0D0
   50    CONTINUE
         DO 70 J = 1, N
            DO 60 I = 1, M
               WORK(I) = WORK(I) + ABS(A(I,J))
   60       CONTINUE
   70    CONTINUE
         VALUE = 0.0D0
         DO 80 I = 1, M
            TEMP = WORK(I)
            IF (VALUE .LT. TEMP .OR. TEMP .NE. TEMP) VALUE = TEMP
   80    CONTINUE
      END IF
      XLANGE = VALUE
      END
