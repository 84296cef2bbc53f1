/*
 * Checks that installHooks leaves no null entry in the two global tables of function pointers,
 * UPCALL and DCLWRT. The one test resets both tables, runs the installation, then walks a list of
 * the members of each table. Two compile-time size checks tie the lists to the structs, so that a
 * member added to a struct but not to its list stops the build. Only presence is tested: which
 * routine a pointer leads to plays no part.
 */
#include "driver/hooks.h"

#include <gtest/gtest.h>

#include "core/upcalls.h"
#include "writer/declwriters.h"

namespace zolt {
namespace {

// A table entry left empty would crash the first lower-floor call through it.
TEST(HooksTest, StartUpFillsEveryUpwardCall) {
    // The tables outlive a single test, so they are reset first; otherwise an entry filled earlier
    // in the process could pass for one set by this call.
    UPCALL = UpCalls{};
    DCLWRT = DeclarationWriters{};
    installHooks();
    const UpCalls& u = UPCALL;
    // The members have different function types, so each is cast to a plain object pointer to fit
    // into one array.
    const void* up[] = {reinterpret_cast<const void*>(u.GETDIR), reinterpret_cast<const void*>(u.DIRECT),
                        reinterpret_cast<const void*>(u.INCDIR), reinterpret_cast<const void*>(u.CHKDIR),
                        reinterpret_cast<const void*>(u.applyRoutineDirectives),
                        reinterpret_cast<const void*>(u.WRAPUP), reinterpret_cast<const void*>(u.FAREND),
                        reinterpret_cast<const void*>(u.TDYOUT), reinterpret_cast<const void*>(u.TREDMP),
                        reinterpret_cast<const void*>(u.EXPCLN), reinterpret_cast<const void*>(u.UTHREF),
                        reinterpret_cast<const void*>(u.UTISUDEX), reinterpret_cast<const void*>(u.ASIO90),
                        reinterpret_cast<const void*>(u.CSEENTRY), reinterpret_cast<const void*>(u.CSESLOT),
                        reinterpret_cast<const void*>(u.SHAPEENTRY), reinterpret_cast<const void*>(u.LOUTRC),
                        reinterpret_cast<const void*>(u.listStoredLines), reinterpret_cast<const void*>(u.LIXAFT),
                        reinterpret_cast<const void*>(u.RTINSET), reinterpret_cast<const void*>(u.TDYFCP),
                        reinterpret_cast<const void*>(u.copyFreeAsFixed), reinterpret_cast<const void*>(u.TABEXP),
                        reinterpret_cast<const void*>(u.F90XFACE), reinterpret_cast<const void*>(u.constantSpelling),
                        reinterpret_cast<const void*>(u.SYTABRED), reinterpret_cast<const void*>(u.ixNoteKind),
                        reinterpret_cast<const void*>(u.REDUCT), reinterpret_cast<const void*>(u.IXMXMN),
                        reinterpret_cast<const void*>(u.DDDUMP), reinterpret_cast<const void*>(u.DSDUMP),
                        reinterpret_cast<const void*>(u.GFDUMP), reinterpret_cast<const void*>(u.GFDMUD),
                        reinterpret_cast<const void*>(u.NOTDEF)};
    // EXPECT_NE lets the loop go on after a null, which gives one failure for each empty entry in
    // a single run.
    for (const void* p : up) EXPECT_NE(p, nullptr);
    const DeclarationWriters& w = DCLWRT;
    const void* decl[] = {reinterpret_cast<const void*>(w.F90DECL),       reinterpret_cast<const void*>(w.F90DCLUS),
                          reinterpret_cast<const void*>(w.kindUseStatement),
                          reinterpret_cast<const void*>(w.includeLine),   reinterpret_cast<const void*>(w.dataStatement),
                          reinterpret_cast<const void*>(w.declPartRefusal),
                          reinterpret_cast<const void*>(w.headingRefusal),
                          reinterpret_cast<const void*>(w.f77Regeneration), reinterpret_cast<const void*>(w.DCRGEN),
                          reinterpret_cast<const void*>(w.INCINTFS),      reinterpret_cast<const void*>(w.TMPDIN),
                          reinterpret_cast<const void*>(w.TMPA90),        reinterpret_cast<const void*>(w.TMPD8X),
                          reinterpret_cast<const void*>(w.DCLIDO),
                          reinterpret_cast<const void*>(w.allocatableTemporaries),
                          reinterpret_cast<const void*>(w.declareInternalDummy),
                          reinterpret_cast<const void*>(w.declKeyword)};
    for (const void* p : decl) EXPECT_NE(p, nullptr);
    // Comparing bytes amounts to comparing entry counts as long as function and object pointers
    // have the same width. With 8-byte pointers the 34 upward calls make 272 bytes on both sides,
    // and the 17 declaration writers make 136.
    static_assert(sizeof(UpCalls) == sizeof(up), "a new upward call needs its check here");
    static_assert(sizeof(DeclarationWriters) == sizeof(decl), "a new declaration writer needs its check here");
}

}  // namespace
}  // namespace zolt
