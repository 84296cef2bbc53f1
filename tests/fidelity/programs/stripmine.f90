! Loops whose array temporaries do not fit in the space given to them
! run as a strip loop over sections of at most the strip length.
PROGRAM STRIPMINE
REAL A(50002), B(50002), C(50002), T
DOUBLE PRECISION D(30000), E(30000), S, U
INTEGER I, N, M
N = 50000
M = 29999
DO I = 1, N + 2
   A(I) = MOD(I, 17)
   B(I) = MOD(I, 5)
   C(I) = 0.0
END DO
DO I = 2, N + 1
   T = A(I) + B(I-1)
   C(I) = T*T + A(I+1)
   A(I) = T
END DO
PRINT *, A(2), A(1000), A(N+1), C(2), C(N+1), SUM(A), SUM(C)
DO I = 1, M + 1
   D(I) = MOD(I, 11)
   E(I) = MOD(I, 3)
END DO
DO I = 1, M
   S = D(I) * 2.0D0
   U = E(I+1) - S
   D(I) = S + U*U
   E(I) = U
END DO
PRINT *, D(1), D(M), E(1), E(M), SUM(D), SUM(E)
END
