      subroutine pick(k, *, *)
C...Translated by Tervane oldnew 4.4F hh:mm:ss  mm/dd/yy  
      integer k
      if (k .eq. 1) return 1
      if (k .eq. 2) return 2
      return 
      end subroutine pick
      subroutine other(k)
C...Translated by Tervane oldnew 4.4F hh:mm:ss  mm/dd/yy  
      integer k
      k = k + 1
      return 
      end subroutine other
