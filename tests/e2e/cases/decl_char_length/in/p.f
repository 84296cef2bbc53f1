      PROGRAM P
      CHARACTER*N X
      END
