C     -i8: INTEGER alone and the implicit integers are eight bytes long;
C     INTEGER*4 and an INTEGER*4 function keep four bytes, INTEGER*2 two.
      PROGRAM DFLT8
      INTEGER*4 K4, I4F
      INTEGER*2 K2
      INTEGER N
      INTEGER*8 N8
      K4 = 2147483647
      K2 = 7
      N = K4
      N = N*4
      N8 = 6
      M = I4F(K2)
      PRINT *, K4, K2, N, M, N8
      END
      INTEGER*4 FUNCTION I4F(K)
      INTEGER*2 K
      I4F = K + 1
      END
