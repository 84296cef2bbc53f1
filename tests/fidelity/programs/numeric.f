*     NUMERIC: QUADRATURE, ROOT FINDING AND SERIES WITH FUNCTIONS PASSEDNUM00010
*     AS ARGUMENTS, COMPLEX ARITHMETIC, AN ENTRY, SAVED STATE AND AN    NUM00020
*     ASSIGNED GOTO.                                                    NUM00030
      program numeric                                                   NUM00040
      include 'consts.inc'                                              NUM00050
      double precision simpsn, newton, f1, f2, df2, area, root          NUM00060
      external f1, f2, df2                                              NUM00070
      complex z, w                                                      NUM00080
      integer i, ncall                                                  NUM00090
      common /cnt/ ncall                                                NUM00100
      real tab(8), pair(2)                                              NUM00110
      equivalence (tab(7), pair(1))                                     NUM00120
      data tab /8*0.0/                                                  NUM00130
      area = simpsn(f1, 0.0d0, pi, 64)                 ! integral of sinNUM00140
      write (6, 100) area                                               NUM00150
      root = newton(f2, df2, 1.0d0)                                     NUM00160
      write (6, 110) root, f2(root)                                     NUM00170
      z = (1.0, 2.0)                                                    NUM00180
      w = z * conjg(z) + z ** 2                                         NUM00190
      write (6, 120) z, w, abs(w)                                       NUM00200
      do 10 i = 1, 8                                                    NUM00210
         tab(i) = real(i) ** 1.5                                        NUM00220
   10 continue                                                          NUM00230
      write (6, 130) tab                                                NUM00240
      write (6, 130) pair                                               NUM00250
      call series(20)                                                   NUM00260
      call series(5)                                                    NUM00270
     0      ncall = -1                                                  NUM00280
      call report                                                       NUM00290
      write (6, 140) ncall                                              NUM00300
      call state(3)                                                     NUM00310
  100 format (1x, 'SIMPSON AREA = ', f14.10)                            NUM00320
  110 format (1x, 'ROOT = ', f14.10, '  RESIDUAL = ', 1pe10.2)          NUM00330
  120 format (1x, 'Z = (', f5.2, ',', f5.2, ')  W = (', f7.2, ',',      NUM00340
     1        f7.2, ')  |W| = ', f9.4)                                  NUM00350
  130 format (1x, 4f10.4)                                               NUM00360
  140 format (1x, 'SERIES CALLED ', i2, ' TIMES')                       NUM00370
      end                                                               NUM00380
c                                                                       NUM00390
      double precision function simpsn(f, a, b, n)                      NUM00400
      double precision f, a, b, h, s                                    NUM00410
      integer n, i                                                      NUM00420
      external f                                                        NUM00430
      h = (b - a) / dble(n)                                             NUM00440
      s = f(a) + f(b)                                                   NUM00450
      do 10 i = 1, n - 1, 2                                             NUM00460
         s = s + 4.0d0 * f(a + dble(i) * h)                             NUM00470
   10 continue                                                          NUM00480
      do 20 i = 2, n - 2, 2                                             NUM00490
         s = s + 2.0d0 * f(a + dble(i) * h)                             NUM00500
   20 continue                                                          NUM00510
      simpsn = s * h / 3.0d0                                            NUM00520
      end                                                               NUM00530
c                                                                       NUM00540
      double precision function newton(f, df, x0)                       NUM00550
      include 'consts.inc'                                              NUM00560
      double precision f, df, x0, x, dx                                 NUM00570
      integer it                                                        NUM00580
      external f, df                                                    NUM00590
      x = x0                                                            NUM00600
      do 10 it = 1, maxit                                               NUM00610
         dx = f(x) / df(x)                                              NUM00620
         x = x - dx                                                     NUM00630
         if (abs(dx) .lt. tol) go to 20                                 NUM00640
   10 continue                                                          NUM00650
   20 newton = x                                                        NUM00660
      end                                                               NUM00670
c                                                                       NUM00680
      double precision function f1(x)                                   NUM00690
      double precision x                                                NUM00700
      f1 = sin(x)                                                       NUM00710
      end                                                               NUM00720
c                                                                       NUM00730
      double precision function f2(x)                                   NUM00740
      double precision x                                                NUM00750
      f2 = x ** 3 - 2.0d0 * x - 5.0d0                                   NUM00760
      end                                                               NUM00770
c                                                                       NUM00780
      double precision function df2(x)                                  NUM00790
      double precision x                                                NUM00800
      df2 = 3.0d0 * x ** 2 - 2.0d0                                      NUM00810
      end                                                               NUM00820
c                                                                       NUM00830
      subroutine series(n)                                              NUM00840
*     PARTIAL SUMS OF 1/K**2 AGAINST PI**2/6, WITH A CALL COUNTER       NUM00850
      include 'consts.inc'                                              NUM00860
      integer n, k, count, ncall                                        NUM00870
      double precision s                                                NUM00880
      common /cnt/ ncall                                                NUM00890
      save count                                                        NUM00900
      data count /0/                                                    NUM00910
      count = count + 1                                                 NUM00920
      s = 0.0d0                                                         NUM00930
      do 10 k = 1, n                                                    NUM00940
         s = s + 1.0d0 / dble(k) ** 2                                   NUM00950
   10 continue                                                          NUM00960
      write (6, 100) n, s, pi ** 2 / 6.0d0 - s                          NUM00970
  100 format (1x, 'TERMS', i4, '  SUM', f12.8, '  REST', f12.8)         NUM00980
      return                                                            NUM00990
      entry report                                                      NUM01000
      ncall = count                                                     NUM01010
      end                                                               NUM01020
c                                                                       NUM01030
      subroutine state(n)                                               NUM01040
*     AN ASSIGNED GOTO STEPS THROUGH THREE STATES                       NUM01050
      integer n, i, label                                               NUM01060
      character*5 name                                                  NUM01070
      assign 10 to label                                                NUM01080
      do 40 i = 1, n                                                    NUM01090
         go to label, (10, 20, 30)                                      NUM01100
   10    name = 'RED'                                                   NUM01110
         assign 20 to label                                             NUM01120
         go to 35                                                       NUM01130
   20    name = 'GREEN'                                                 NUM01140
         assign 30 to label                                             NUM01150
         go to 35                                                       NUM01160
   30    name = 'BLUE'                                                  NUM01170
         assign 10 to label                                             NUM01180
   35    write (6, 100) i,                                              NUM01190
     1   name                                                           NUM01200
   40 continue                                                          NUM01210
  100 format (1x, 'STEP', i2, ' IS ', a)                                NUM01220
      end                                                               NUM01230
