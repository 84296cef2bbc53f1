#include "modernise/idiomrw.h"

#include "core/trace.h"

namespace zolt {

void WGFNAG() { Trace trace{"WGFNAG"}; }
void WMKINP() { Trace trace{"WMKINP"}; }
void WRELDO() { Trace trace{"WRELDO"}; }
void WSF2IP() { Trace trace{"WSF2IP"}; }
void WFIOFM() { Trace trace{"WFIOFM"}; }
void WPAUSE() { Trace trace{"WPAUSE"}; }
void WXCHCL() { Trace trace{"WXCHCL"}; }
void WXCHPD() { Trace trace{"WXCHPD"}; }

}  // namespace zolt
