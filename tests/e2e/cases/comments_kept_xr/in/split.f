C     A loop split under -xR: the comment lines of its first statement
C     stay with it.
      SUBROUTINE X(WORK, AB, N, M, J2T, J1, KA1)
      INTEGER N, M, J2T, J1, KA1, J
      DOUBLE PRECISION WORK(*), AB(2,*)
      DO 90 J = J2T, J1, KA1
*
*        create nonzero element outside the band
*
         WORK( J-M ) = WORK( J-M )*AB( 1, J+1 )
         AB( 1, J+1 ) = WORK( N+J-M )*AB( 1, J+1 )
   90 CONTINUE
      RETURN
      END
