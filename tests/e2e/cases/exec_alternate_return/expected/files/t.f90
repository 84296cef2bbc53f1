      SUBROUTINE T(A)
      CALL S(A, *10)
      RETURN 
   10 CONTINUE
      END
