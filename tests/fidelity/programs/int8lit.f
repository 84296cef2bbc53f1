C     Eight-byte integer constants with a kind suffix keep their kind in
C     every output form.
      PROGRAM INT8LIT
      INTEGER*8 J, K
      J = 3000000000_8
      K = J + 4294967296_8
      WRITE (6, 100) J, K, K - J
  100 FORMAT (1X, 3I14)
      END
