C     INTERFACE bodies whose dummies get their INTENT from INTENT
C     statements, with and without the double colon.
      PROGRAM IFINT
      INTERFACE
        FUNCTION MUL(I1, I2)
          INTEGER MUL, I1, I2
          INTENT(IN) :: I1, I2
        END FUNCTION
        SUBROUTINE SWAP2(A, B)
          REAL A, B
          INTENT(INOUT) A
          INTENT(INOUT) :: B
        END SUBROUTINE
      END INTERFACE
      REAL X, Y
      X = 1.5
      Y = 4.0
      CALL SWAP2(X, Y)
      WRITE (6, '(I4, 2F6.2)') MUL(6, 7), X, Y
      END
      FUNCTION MUL(I1, I2)
      INTEGER MUL, I1, I2
      INTENT(IN) :: I1, I2
      MUL = I1 * I2
      END
      SUBROUTINE SWAP2(A, B)
      REAL A, B, T
      T = A
      A = B
      B = T
      END
