#include "core/options.h"

#include <algorithm>

#include "core/switchtable.h"

namespace zolt {

OptionWords OPT;

std::string defaultContinuationMarks() {
    std::string marks;
    while (marks.size() < 99) marks += "123456789.";
    marks.resize(99);
    return marks;
}

void resetOptionWords() {
    static const OptionWords fresh{};
    OPT = fresh;
}

namespace {

// The rounding of the fusion limits: a single-precision product plus 0.5,
// truncated.
int roundedShare(float factor, int n) {
    float product = factor * static_cast<float>(n);
    float sum = product + 0.5f;
    return static_cast<int>(sum);
}

using W = OptionWords;

// Every word of OptionWords, in declaration order.
const OptionEntry REGISTRY[] = {
    {"VECTORDIR", &W::VECTORDIR}, {"VECTORDIR_U", &W::VECTORDIR_U},
    {"VECTORDIR_G", &W::VECTORDIR_G}, {"DEPCHK", &W::DEPCHK}, {"DEPCHK_U", &W::DEPCHK_U},
    {"DEPCHK_G", &W::DEPCHK_G}, {"SPLIT", &W::SPLIT}, {"SPLIT_U", &W::SPLIT_U},
    {"SPLIT_G", &W::SPLIT_G}, {"LSTVAL", &W::LSTVAL}, {"LSTVAL_U", &W::LSTVAL_U},
    {"LSTVAL_G", &W::LSTVAL_G}, {"DBGDMP", &W::DBGDMP}, {"DBGDMP_U", &W::DBGDMP_U},
    {"DBGDMP_G", &W::DBGDMP_G}, {"CNCALLDIR", &W::CNCALLDIR}, {"CNCALLDIR_U", &W::CNCALLDIR_U},
    {"CNCALLDIR_G", &W::CNCALLDIR_G}, {"SPARSEDIR", &W::SPARSEDIR},
    {"SPARSEDIR_U", &W::SPARSEDIR_U}, {"SPARSEDIR_G", &W::SPARSEDIR_G}, {"ASSOC", &W::ASSOC},
    {"ASSOC_U", &W::ASSOC_U}, {"ASSOC_G", &W::ASSOC_G}, {"SELECT", &W::SELECT},
    {"EQVCHK", &W::EQVCHK}, {"EQVCHK_U", &W::EQVCHK_U}, {"EQVCHK_G", &W::EQVCHK_G},
    {"SHORTLOOP", &W::SHORTLOOP}, {"SHORTLOOP_U", &W::SHORTLOOP_U},
    {"SHORTLOOP_G", &W::SHORTLOOP_G}, {"ALTCODE", &W::ALTCODE}, {"ALTCODE_U", &W::ALTCODE_U},
    {"ALTCODE_G", &W::ALTCODE_G}, {"SKIP", &W::SKIP}, {"SKIP_U", &W::SKIP_U},
    {"SKIP_G", &W::SKIP_G}, {"XON2_W", &W::XON2_W}, {"XON2_W_U", &W::XON2_W_U},
    {"XON2_W_G", &W::XON2_W_G}, {"UNROLLDIR", &W::UNROLLDIR}, {"UNROLLDIR_U", &W::UNROLLDIR_U},
    {"UNROLLDIR_G", &W::UNROLLDIR_G}, {"LISTING", &W::LISTING}, {"LISTING_U", &W::LISTING_U},
    {"LISTING_G", &W::LISTING_G}, {"PRIVATEARRAY", &W::PRIVATEARRAY},
    {"PRIVATEARRAY_U", &W::PRIVATEARRAY_U}, {"PRIVATEARRAY_G", &W::PRIVATEARRAY_G},
    {"VECTORANY", &W::VECTORANY}, {"NOSELECT", &W::NOSELECT}, {"UNROLLDIR_L", &W::UNROLLDIR_L},
    {"UNROLLDIR_GS", &W::UNROLLDIR_GS}, {"UNROLLN", &W::UNROLLN}, {"UNROLLN_U", &W::UNROLLN_U},
    {"UNROLLN_R", &W::UNROLLN_R}, {"UNROLLN_G", &W::UNROLLN_G}, {"ALTEXPR", &W::ALTEXPR},
    {"ALTEXPR_U", &W::ALTEXPR_U}, {"ALTCODE_MINVL", &W::ALTCODE_MINVL}, {"RELLOOP", &W::RELLOOP},
    {"CNCALLLIST", &W::CNCALLLIST}, {"SPACE", &W::SPACE}, {"MINVL", &W::MINVL},
    {"DEPTH", &W::DEPTH}, {"PAGE", &W::PAGE}, {"FUSE", &W::FUSE}, {"FUSE_N", &W::FUSE_N},
    {"FUSE_40", &W::FUSE_40}, {"FUSE_10", &W::FUSE_10}, {"MARGIN", &W::MARGIN},
    {"INLCHR", &W::INLCHR}, {"DOLLAR", &W::DOLLAR}, {"CONMRK", &W::CONMRK},
    {"CNCALLNAMES", &W::CNCALLNAMES}, {"CNCALLOVF", &W::CNCALLOVF}, {"RENUMB", &W::RENUMB},
    {"RENUMB_STEP", &W::RENUMB_STEP}, {"RENUMLAB", &W::RENUMLAB}, {"FORMAT", &W::FORMAT},
    {"FORMAT_STEP", &W::FORMAT_STEP}, {"RENUMFMT", &W::RENUMFMT}, {"LABELS", &W::LABELS},
    {"LABELS_SIDE", &W::LABELS_SIDE}, {"INDDO", &W::INDDO}, {"INDIF", &W::INDIF},
    {"INDWH", &W::INDWH}, {"INDCN", &W::INDCN}, {"ILCCOL", &W::ILCCOL}, {"LSTCOL", &W::LSTCOL},
    {"ZLTLBL", &W::ZLTLBL}, {"OPTLEVEL", &W::OPTLEVEL}, {"OPTLEVEL_SET", &W::OPTLEVEL_SET},
    {"FREEIN", &W::FREEIN}, {"FREEOUT", &W::FREEOUT}, {"FREEIN_SET", &W::FREEIN_SET},
    {"FREEOUT_SET", &W::FREEOUT_SET}, {"WIDEFIXED", &W::WIDEFIXED}, {"LINWID", &W::LINWID},
    {"RECLEN", &W::RECLEN}, {"RDFMT", &W::RDFMT}, {"OLDNEWMODE", &W::OLDNEWMODE},
    {"NEWOLDMODE", &W::NEWOLDMODE}, {"NEWNEWMODE", &W::NEWNEWMODE}, {"OLDOLDSEL", &W::OLDOLDSEL},
    {"OLDNEWSEL", &W::OLDNEWSEL}, {"NEWNEWSEL", &W::NEWNEWSEL}, {"NEWOLDSEL", &W::NEWOLDSEL},
    {"RENUMBER", &W::RENUMBER}, {"CHECKONLY", &W::CHECKONLY}, {"WRITEOUT", &W::WRITEOUT},
    {"COPYTHRU", &W::COPYTHRU}, {"FLOWCHECK", &W::FLOWCHECK}, {"TRACEMODE", &W::TRACEMODE},
    {"TRACEMODE2", &W::TRACEMODE2}, {"F90TYPE", &W::F90TYPE}, {"MEMOPT_G", &W::MEMOPT_G},
    {"MEMOPT_U", &W::MEMOPT_U}, {"OPTON_B", &W::OPTON_B}, {"OPTON_C", &W::OPTON_C},
    {"OPTON_G", &W::OPTON_G}, {"OPTON_H", &W::OPTON_H}, {"OPTON_I", &W::OPTON_I},
    {"OPTON_J", &W::OPTON_J}, {"OPTON_K", &W::OPTON_K}, {"OPTON_K_G", &W::OPTON_K_G},
    {"OPTON_L", &W::OPTON_L}, {"OPTON_O", &W::OPTON_O}, {"OPTON_P", &W::OPTON_P},
    {"OPTON_Q", &W::OPTON_Q}, {"OPTON_S", &W::OPTON_S}, {"OPTON_T", &W::OPTON_T},
    {"OPTON_W", &W::OPTON_W}, {"OPTON_Z", &W::OPTON_Z}, {"OPTON_0", &W::OPTON_0},
    {"OPTON_1", &W::OPTON_1}, {"OPTON_2", &W::OPTON_2}, {"OPTON2_A", &W::OPTON2_A},
    {"OPTON2_C", &W::OPTON2_C}, {"OPTON2_C2", &W::OPTON2_C2}, {"OPTON2_Q", &W::OPTON2_Q},
    {"OPTON2_R", &W::OPTON2_R}, {"OPTON2_R_U", &W::OPTON2_R_U}, {"OPTON2_R_G", &W::OPTON2_R_G},
    {"OPTON2_5", &W::OPTON2_5}, {"OPTON2_9", &W::OPTON2_9}, {"USEIFACE", &W::USEIFACE},
    {"INCIFACE", &W::INCIFACE}, {"IFACEFILE", &W::IFACEFILE}, {"CASESET", &W::CASESET},
    {"F90_C", &W::F90_C}, {"F90_D", &W::F90_D}, {"F90_G", &W::F90_G}, {"F90_Q", &W::F90_Q},
    {"F90_R", &W::F90_R}, {"F90_S", &W::F90_S}, {"F90_T", &W::F90_T}, {"F90_U", &W::F90_U},
    {"F90_V", &W::F90_V}, {"F90_W", &W::F90_W}, {"F90_X", &W::F90_X}, {"F90_Y", &W::F90_Y},
    {"F90_Z", &W::F90_Z}, {"F90_3", &W::F90_3}, {"F90_5", &W::F90_5}, {"INCMOD", &W::INCMOD},
    {"COMMONMOD", &W::COMMONMOD}, {"VAXSTRUCT", &W::VAXSTRUCT}, {"XON_B", &W::XON_B},
    {"XON_D", &W::XON_D}, {"XON_E", &W::XON_E}, {"XON_F", &W::XON_F}, {"XON_H", &W::XON_H},
    {"XON_I", &W::XON_I}, {"XON_P", &W::XON_P}, {"XON_R", &W::XON_R}, {"XON_S", &W::XON_S},
    {"XON_T", &W::XON_T}, {"XON_W", &W::XON_W}, {"XON_X", &W::XON_X}, {"XON_Y", &W::XON_Y},
    {"XON_Z", &W::XON_Z}, {"XON_1", &W::XON_1}, {"XON_2", &W::XON_2}, {"XON_3", &W::XON_3},
    {"XON_4", &W::XON_4}, {"XON_5", &W::XON_5}, {"XON_6", &W::XON_6}, {"XON_8", &W::XON_8},
    {"XON2_C", &W::XON2_C}, {"XON2_E", &W::XON2_E}, {"XON2_F", &W::XON2_F}, {"XON2_H", &W::XON2_H},
    {"XON2_P", &W::XON2_P}, {"XON2_U", &W::XON2_U}, {"XON2_V", &W::XON2_V}, {"XON2_Y", &W::XON2_Y},
    {"XON2_0", &W::XON2_0}, {"XON2_3", &W::XON2_3}, {"XON2_4", &W::XON2_4}, {"XON2_8", &W::XON2_8},
    {"LSTON_B", &W::LSTON_B}, {"LSTON_D", &W::LSTON_D}, {"LSTON_E", &W::LSTON_E},
    {"LSTON_H", &W::LSTON_H}, {"LSTON_I", &W::LSTON_I}, {"LSTON_J", &W::LSTON_J},
    {"LSTON_N", &W::LSTON_N}, {"LSTON_P", &W::LSTON_P}, {"LSTON_R", &W::LSTON_R},
    {"LSTON_S", &W::LSTON_S}, {"LSTON_T", &W::LSTON_T}, {"LSTON_U", &W::LSTON_U},
    {"LSTON_X", &W::LSTON_X}, {"LSTON_5", &W::LSTON_5}, {"LSTON_7", &W::LSTON_7},
    {"LSTON_8", &W::LSTON_8}, {"LSTON_9", &W::LSTON_9}, {"MSGON_W", &W::MSGON_W},
    {"MSGON_S", &W::MSGON_S}, {"MSGON_F", &W::MSGON_F}, {"MSGON_T", &W::MSGON_T},
    {"MSGON_D", &W::MSGON_D}, {"MSGON_L", &W::MSGON_L}, {"MSGON_C", &W::MSGON_C},
    {"MSGON_N", &W::MSGON_N}, {"TDYON_A", &W::TDYON_A}, {"TDYON_B", &W::TDYON_B},
    {"TDYON_C", &W::TDYON_C}, {"TDYON_D", &W::TDYON_D}, {"TDYON_E", &W::TDYON_E},
    {"TDYON_F", &W::TDYON_F}, {"TDYON_G", &W::TDYON_G}, {"TDYON_H", &W::TDYON_H},
    {"TDYON_I", &W::TDYON_I}, {"TDYON_J", &W::TDYON_J}, {"TDYON_K", &W::TDYON_K},
    {"TDYON_M", &W::TDYON_M}, {"TDYON_N", &W::TDYON_N}, {"TDYON_O", &W::TDYON_O},
    {"TDYON_P", &W::TDYON_P}, {"TDYON_Q", &W::TDYON_Q}, {"TDYON_R", &W::TDYON_R},
    {"TDYON_S", &W::TDYON_S}, {"TDYON_T", &W::TDYON_T}, {"TDYON_U", &W::TDYON_U},
    {"TDYON_V", &W::TDYON_V}, {"TDYON_W", &W::TDYON_W}, {"TDYON_1", &W::TDYON_1},
    {"TDYON_1B", &W::TDYON_1B}, {"TDYON_2", &W::TDYON_2}, {"CASESET_G", &W::CASESET_G},
    {"LOWERCASE", &W::LOWERCASE}, {"MEMOPT_A", &W::MEMOPT_A}, {"MEMOPT_O", &W::MEMOPT_O},
    {"MEMOPT_P", &W::MEMOPT_P}, {"MEMOPT_Q", &W::MEMOPT_Q}, {"DBGMODE", &W::DBGMODE},
    {"TRCALL", &W::TRCALL}, {"TRCMAJ", &W::TRCMAJ}, {"TRCVEC", &W::TRCVEC}, {"DUMP_B", &W::DUMP_B},
    {"DUMP_C", &W::DUMP_C}, {"DUMP_D", &W::DUMP_D}, {"DUMP_E", &W::DUMP_E}, {"DUMP_F", &W::DUMP_F},
    {"DUMP_F2", &W::DUMP_F2}, {"DUMP_G2", &W::DUMP_G2}, {"DUMP_G3", &W::DUMP_G3},
    {"DUMP_G4", &W::DUMP_G4}, {"DUMP_G5", &W::DUMP_G5}, {"DUMP_G6", &W::DUMP_G6},
    {"DUMP_G8", &W::DUMP_G8}, {"DUMP_G9", &W::DUMP_G9}, {"DUMP_G10", &W::DUMP_G10},
    {"DUMP_H", &W::DUMP_H}, {"DUMP_K", &W::DUMP_K}, {"DUMP_L", &W::DUMP_L}, {"DUMP_M", &W::DUMP_M},
    {"DUMP_N", &W::DUMP_N}, {"DUMP_O", &W::DUMP_O}, {"DUMP_P", &W::DUMP_P}, {"DUMP_R", &W::DUMP_R},
    {"DUMP_S", &W::DUMP_S}, {"DUMP_T", &W::DUMP_T}, {"DUMP_V", &W::DUMP_V}, {"DUMP_W", &W::DUMP_W},
    {"DUMP_X", &W::DUMP_X}, {"DUMP_Y", &W::DUMP_Y}, {"DUMP_Z", &W::DUMP_Z}, {"DUMP_0", &W::DUMP_0},
    {"DUMP_1", &W::DUMP_1}, {"DUMP_2", &W::DUMP_2}, {"DUMP_3", &W::DUMP_3}, {"DUMP_4", &W::DUMP_4},
    {"DUMP_5", &W::DUMP_5}, {"DUMP_6", &W::DUMP_6}, {"DUMP_7", &W::DUMP_7}, {"DUMP_8", &W::DUMP_8},
    {"DUMP_9", &W::DUMP_9}, {"DUMP_SPARE", &W::DUMP_SPARE}, {"DUMPX_B", &W::DUMPX_B},
    {"DUMPX_C", &W::DUMPX_C}, {"DUMPX_D", &W::DUMPX_D}, {"DUMPX_E", &W::DUMPX_E},
    {"DUMPX_F", &W::DUMPX_F}, {"DUMPX_G", &W::DUMPX_G}, {"DUMPX_H", &W::DUMPX_H},
    {"DUMPX_I", &W::DUMPX_I}, {"DUMPX_J", &W::DUMPX_J}, {"DUMPX_K", &W::DUMPX_K},
    {"DUMPX_M", &W::DUMPX_M}, {"DUMPX_O", &W::DUMPX_O}, {"DUMPX_P", &W::DUMPX_P},
    {"DUMPX_Q", &W::DUMPX_Q}, {"DUMPX_R", &W::DUMPX_R}, {"DUMPX_S", &W::DUMPX_S},
    {"DUMPX_T", &W::DUMPX_T}, {"DUMPX_W", &W::DUMPX_W}, {"DUMPX_X", &W::DUMPX_X},
    {"DUMPX_Y", &W::DUMPX_Y}, {"DUMPX_Z", &W::DUMPX_Z}, {"DUMPX_0", &W::DUMPX_0},
    {"DUMPX_1", &W::DUMPX_1}, {"DUMPX_2", &W::DUMPX_2}, {"DUMPX_3", &W::DUMPX_3},
    {"DUMPX_4", &W::DUMPX_4}, {"DUMPX_5", &W::DUMPX_5}, {"DUMPX_6", &W::DUMPX_6},
    {"DUMPX_7", &W::DUMPX_7}, {"DUMPX_8", &W::DUMPX_8}, {"DUMPX_9", &W::DUMPX_9},
    {"DUMP2_1", &W::DUMP2_1}, {"DUMP2_2", &W::DUMP2_2}, {"DUMP2_3", &W::DUMP2_3},
    {"DUMP2_4", &W::DUMP2_4}, {"DUMP2_5", &W::DUMP2_5}, {"DUMP2_6", &W::DUMP2_6},
    {"DUMP2_7", &W::DUMP2_7}, {"DUMP2_8", &W::DUMP2_8},
};

}  // namespace

void deriveFuseWords() {
    OPT.FUSE_N = OPT.FUSE;
    OPT.FUSE_40 = roundedShare(0.4f, OPT.FUSE);
    OPT.FUSE_10 = std::clamp(roundedShare(0.1f, OPT.FUSE), 2, 30);
}

void startUnitWords() {
    for (const ScopedWord& w : scopedWords()) {
        if (!w.unitStart) continue;
        if (w.unit != nullptr) OPT.*w.unit = OPT.*w.global;
        if (w.active != nullptr) OPT.*w.active = OPT.*w.global;
    }
    OPT.VECTORANY = OPT.VECTORDIR_G;
    OPT.UNROLLN_U = OPT.UNROLLN_R = OPT.UNROLLN_G;
}

void restoreActiveWords() {
    for (const ScopedWord& w : scopedWords())
        if (w.afterStatement) OPT.*w.active = OPT.*w.unit;
    OPT.ALTEXPR = OPT.ALTEXPR_U;
    OPT.UNROLLDIR_L = false;
    OPT.SELECT = false;
}

std::span<const OptionEntry> optionRegistry() { return REGISTRY; }

const OptionEntry* findOption(std::string_view name) {
    for (const OptionEntry& e : REGISTRY)
        if (e.name == name) return &e;
    return nullptr;
}

std::string optionValueText(const OptionWords& words, const OptionEntry& entry) {
    struct Show {
        const OptionWords& w;
        std::string operator()(LogicalWord p) const { return w.*p ? "T" : "F"; }
        std::string operator()(IntegerWord p) const { return std::to_string(w.*p); }
        std::string operator()(CharacterWord p) const { return std::string(1, w.*p); }
        std::string operator()(TextWord p) const { return w.*p; }
    };
    return std::visit(Show{words}, entry.word);
}

}  // namespace zolt
