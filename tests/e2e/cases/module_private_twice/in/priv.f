      MODULE M
      PRIVATE
      PRIVATE
      INTEGER K
      END MODULE M
