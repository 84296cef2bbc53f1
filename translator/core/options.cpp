/*
 * Holds the one shared set of option words and the code that refreshes, derives and looks up its
 * values. Values move down three levels: a global word seeds the unit copy and the active word
 * when a unit starts, and the unit copy refills the active word after each statement. Both steps
 * are driven by the scoped-word table from the switch table, with a few words handled by hand
 * after the loop. Lookup by name works through a constant table of member pointers, which are
 * bound to no particular object, so an entry can be applied to OPT or to another set of words.
 */
#include "core/options.h"

#include <algorithm>

#include "core/switchtable.h"

namespace zolt {

// Its default for CONMRK comes from a function call, so this object is filled during start-up,
// before main. An initialiser of a global in another source file must not rely on these values,
// since the order between source files is not fixed.
OptionWords OPT;

std::string defaultContinuationMarks() {
    // Adds ten characters a pass, so the length goes 90, then 100, and the loop stops after the
    // tenth pass.
    std::string marks;
    while (marks.size() < 99) marks += "123456789.";
    // Cuts the 100 characters to 99, which drops the last "." and leaves "9" as the final mark.
    marks.resize(99);
    return marks;
}

void resetOptionWords() {
    // Built on the first call and only copied from afterwards. The assignment replaces each
    // member, the derived fuse words and the texts included, so values set earlier by switches or
    // directives are lost. OPT stays the same object, and pointers to it remain valid.
    static const OptionWords fresh{};
    OPT = fresh;
}

namespace {

// The rounding of the fusion limits: a single-precision product plus 0.5,
// truncated.
int roundedShare(float factor, int n) {
    // Each step is stored in a float of its own, so the product is rounded to single precision
    // before 0.5 is added. Folding the steps into one expression, or using double, could change
    // the result for a product close to a half.
    float product = factor * static_cast<float>(n);
    float sum = product + 0.5f;
    // The cast drops the fraction: 0.4 of 36 is 14.4, plus 0.5 is 14.9, giving 14, while 0.4 of 37
    // is 14.8, plus 0.5 is 15.3, giving 15. It cuts toward zero, so this rounds to nearest only
    // for n of zero or more.
    return static_cast<int>(sum);
}

using W = OptionWords;

// Every word of OptionWords, in declaration order.
const OptionEntry REGISTRY[] = {
    {"VECTORDIR", &W::VECTORDIR}, {"VECTORDIR_U", &W::VECTORDIR_U}, {"VECTORDIR_G", &W::VECTORDIR_G},
    {"DEPCHK", &W::DEPCHK}, {"DEPCHK_U", &W::DEPCHK_U}, {"DEPCHK_G", &W::DEPCHK_G}, {"SPLIT", &W::SPLIT},
    {"SPLIT_U", &W::SPLIT_U}, {"SPLIT_G", &W::SPLIT_G}, {"LSTVAL", &W::LSTVAL}, {"LSTVAL_U", &W::LSTVAL_U},
    {"LSTVAL_G", &W::LSTVAL_G}, {"DBGDMP", &W::DBGDMP}, {"DBGDMP_U", &W::DBGDMP_U},
    {"DBGDMP_G", &W::DBGDMP_G}, {"CNCALLDIR", &W::CNCALLDIR}, {"CNCALLDIR_U", &W::CNCALLDIR_U},
    {"CNCALLDIR_G", &W::CNCALLDIR_G}, {"SPARSEDIR", &W::SPARSEDIR}, {"SPARSEDIR_U", &W::SPARSEDIR_U},
    {"SPARSEDIR_G", &W::SPARSEDIR_G}, {"ASSOC", &W::ASSOC}, {"ASSOC_U", &W::ASSOC_U},
    {"ASSOC_G", &W::ASSOC_G}, {"SELECT", &W::SELECT}, {"EQVCHK", &W::EQVCHK}, {"EQVCHK_U", &W::EQVCHK_U},
    {"EQVCHK_G", &W::EQVCHK_G}, {"SHORTLOOP", &W::SHORTLOOP}, {"SHORTLOOP_U", &W::SHORTLOOP_U},
    {"SHORTLOOP_G", &W::SHORTLOOP_G}, {"ALTCODE", &W::ALTCODE}, {"ALTCODE_U", &W::ALTCODE_U},
    {"ALTCODE_G", &W::ALTCODE_G}, {"SKIP", &W::SKIP}, {"SKIP_U", &W::SKIP_U}, {"SKIP_G", &W::SKIP_G},
    {"CONDDEP", &W::CONDDEP}, {"CONDDEP_U", &W::CONDDEP_U}, {"CONDDEP_G", &W::CONDDEP_G},
    {"UNROLLDIR", &W::UNROLLDIR}, {"UNROLLDIR_U", &W::UNROLLDIR_U}, {"UNROLLDIR_G", &W::UNROLLDIR_G},
    {"LISTING", &W::LISTING}, {"LISTING_U", &W::LISTING_U}, {"LISTING_G", &W::LISTING_G},
    {"PRIVATEARRAY", &W::PRIVATEARRAY}, {"PRIVATEARRAY_U", &W::PRIVATEARRAY_U},
    {"PRIVATEARRAY_G", &W::PRIVATEARRAY_G}, {"VECTORANY", &W::VECTORANY}, {"NOSELECT", &W::NOSELECT},
    {"UNROLLDIR_L", &W::UNROLLDIR_L}, {"UNROLLDIR_GS", &W::UNROLLDIR_GS}, {"UNROLLN", &W::UNROLLN},
    {"UNROLLN_U", &W::UNROLLN_U}, {"UNROLLN_R", &W::UNROLLN_R}, {"UNROLLN_G", &W::UNROLLN_G},
    {"ALTEXPR", &W::ALTEXPR}, {"ALTEXPR_U", &W::ALTEXPR_U}, {"ALTCODE_MINVL", &W::ALTCODE_MINVL},
    {"RELLOOP", &W::RELLOOP}, {"CNCALLLIST", &W::CNCALLLIST}, {"SPACE", &W::SPACE}, {"MINVL", &W::MINVL},
    {"DEPTH", &W::DEPTH}, {"PAGE", &W::PAGE}, {"FUSE", &W::FUSE}, {"FUSE_N", &W::FUSE_N},
    {"FUSE_40", &W::FUSE_40}, {"FUSE_10", &W::FUSE_10}, {"MARGIN", &W::MARGIN}, {"INLCHR", &W::INLCHR},
    {"DOLLAR", &W::DOLLAR}, {"CONMRK", &W::CONMRK}, {"CNCALLNAMES", &W::CNCALLNAMES},
    {"CNCALLOVF", &W::CNCALLOVF}, {"RENUMB", &W::RENUMB}, {"RENUMB_STEP", &W::RENUMB_STEP},
    {"RENUMLAB", &W::RENUMLAB}, {"FORMAT", &W::FORMAT}, {"FORMAT_STEP", &W::FORMAT_STEP},
    {"RENUMFMT", &W::RENUMFMT}, {"LABELS", &W::LABELS}, {"LABELS_SIDE", &W::LABELS_SIDE},
    {"INDDO", &W::INDDO}, {"INDIF", &W::INDIF}, {"INDWH", &W::INDWH}, {"INDCN", &W::INDCN},
    {"ILCCOL", &W::ILCCOL}, {"LSTCOL", &W::LSTCOL}, {"ZLTLBL", &W::ZLTLBL}, {"OPTLEVEL", &W::OPTLEVEL},
    {"OPTLEVEL_SET", &W::OPTLEVEL_SET}, {"FREEIN", &W::FREEIN}, {"FREEOUT", &W::FREEOUT},
    {"FREEIN_SET", &W::FREEIN_SET}, {"FREEOUT_SET", &W::FREEOUT_SET}, {"WIDEFIXED", &W::WIDEFIXED},
    {"LINWID", &W::LINWID}, {"RECLEN", &W::RECLEN}, {"RDFMT", &W::RDFMT}, {"OLDNEWMODE", &W::OLDNEWMODE},
    {"NEWOLDMODE", &W::NEWOLDMODE}, {"NEWNEWMODE", &W::NEWNEWMODE}, {"OLDOLDSEL", &W::OLDOLDSEL},
    {"OLDNEWSEL", &W::OLDNEWSEL}, {"NEWNEWSEL", &W::NEWNEWSEL}, {"NEWOLDSEL", &W::NEWOLDSEL},
    {"RENUMBER", &W::RENUMBER}, {"CHECKONLY", &W::CHECKONLY}, {"WRITEOUT", &W::WRITEOUT},
    {"COPYTHRU", &W::COPYTHRU}, {"FLOWCHECK", &W::FLOWCHECK}, {"TRACEMODE", &W::TRACEMODE},
    {"TRACEMODE2", &W::TRACEMODE2}, {"F90TYPE", &W::F90TYPE}, {"MEMOPT_G", &W::MEMOPT_G},
    {"MEMOPT_U", &W::MEMOPT_U}, {"SPARE_EB", &W::SPARE_EB}, {"LOOPOPTFIRST", &W::LOOPOPTFIRST},
    {"IFGOTOBLOCK", &W::IFGOTOBLOCK}, {"KEEPINCLUDE", &W::KEEPINCLUDE}, {"INCDECLS", &W::INCDECLS},
    {"MATMULKERNEL", &W::MATMULKERNEL}, {"SPARE_EK", &W::SPARE_EK}, {"SPARE_EK_G", &W::SPARE_EK_G},
    {"IFLOOPTODO", &W::IFLOOPTODO}, {"ONETRIP", &W::ONETRIP}, {"COLLAPSE", &W::COLLAPSE},
    {"SPARE_EQ", &W::SPARE_EQ}, {"SYNCMERGE", &W::SYNCMERGE}, {"WHOLENEST", &W::WHOLENEST},
    {"ALLOCTEMPS", &W::ALLOCTEMPS}, {"OPTLEVEL3", &W::OPTLEVEL3}, {"ALLSHORT", &W::ALLSHORT},
    {"F90INPUT", &W::F90INPUT}, {"SPARE_E2", &W::SPARE_E2}, {"PROGRESS", &W::PROGRESS},
    {"KEEPCASE", &W::KEEPCASE}, {"SPARE_GC", &W::SPARE_GC}, {"EQVREMOVE", &W::EQVREMOVE},
    {"SPARE_GR", &W::SPARE_GR}, {"SPARE_GR_U", &W::SPARE_GR_U}, {"SPARE_GR_G", &W::SPARE_GR_G},
    {"FORALLGEN", &W::FORALLGEN}, {"NESTXFORM", &W::NESTXFORM}, {"USEIFACE", &W::USEIFACE},
    {"INCIFACE", &W::INCIFACE}, {"IFACEFILE", &W::IFACEFILE}, {"CASESET", &W::CASESET},
    {"EXTF77", &W::EXTF77}, {"F90DECLS", &W::F90DECLS}, {"SPARE_XG", &W::SPARE_XG},
    {"STRUCTSYNTAX", &W::STRUCTSYNTAX}, {"AGGRVECTOR", &W::AGGRVECTOR}, {"CGOTOCASE", &W::CGOTOCASE},
    {"IFCHAINCASE", &W::IFCHAINCASE}, {"SPARE_XU", &W::SPARE_XU}, {"SPARE_XV", &W::SPARE_XV},
    {"MODULEALL", &W::MODULEALL}, {"CYCLEEXIT", &W::CYCLEEXIT}, {"USEONLY", &W::USEONLY},
    {"VENDOREXT", &W::VENDOREXT}, {"SPARE_X3", &W::SPARE_X3}, {"F90FORMAT", &W::F90FORMAT},
    {"INCMOD", &W::INCMOD}, {"COMMONMOD", &W::COMMONMOD}, {"VAXSTRUCT", &W::VAXSTRUCT},
    {"SYMSUBTEST", &W::SYMSUBTEST}, {"DEADNOLAST", &W::DEADNOLAST}, {"NESTTABLES", &W::NESTTABLES},
    {"F90STYLE", &W::F90STYLE}, {"KEEPDOWHILE", &W::KEEPDOWHILE}, {"WHEREINDEX", &W::WHEREINDEX},
    {"FOLDPROMOTED", &W::FOLDPROMOTED}, {"SPARE_XONR", &W::SPARE_XONR}, {"DROPPARENS", &W::DROPPARENS},
    {"SPARE_XONT", &W::SPARE_XONT}, {"WHILETODO", &W::WHILETODO}, {"PROMOTEREAL", &W::PROMOTEREAL},
    {"WRAPAROUND", &W::WRAPAROUND}, {"SIMPLIFY", &W::SIMPLIFY}, {"IFLOOPNOTES", &W::IFLOOPNOTES},
    {"EARLYPRUNE", &W::EARLYPRUNE}, {"VECTORCSE", &W::VECTORCSE}, {"FOLDVECTEMPS", &W::FOLDVECTEMPS},
    {"BRANCHMASKS", &W::BRANCHMASKS}, {"FLOWDEPTEST", &W::FLOWDEPTEST}, {"SYNCHOIST", &W::SYNCHOIST},
    {"CONSTPROP", &W::CONSTPROP}, {"FUSION", &W::FUSION}, {"LISTFUNCS", &W::LISTFUNCS},
    {"SPARE_XON2H", &W::SPARE_XON2H}, {"CONSTPRUNE", &W::CONSTPRUNE}, {"POSTUNROLL", &W::POSTUNROLL},
    {"SPARE_XON2V", &W::SPARE_XON2V}, {"PATHCHECK", &W::PATHCHECK}, {"ROLLBACK", &W::ROLLBACK},
    {"UNSWITCH", &W::UNSWITCH}, {"SCALDEADSTORE", &W::SCALDEADSTORE}, {"FUSEACROSS", &W::FUSEACROSS},
    {"LINENUMBERS", &W::LINENUMBERS}, {"LISTOUTPUT", &W::LISTOUTPUT}, {"MSGCOUNTS", &W::MSGCOUNTS},
    {"LISTSOURCE", &W::LISTSOURCE}, {"LISTINCLUDE", &W::LISTINCLUDE}, {"FULLFILENAME", &W::FULLFILENAME},
    {"LISTCOPIED", &W::LISTCOPIED}, {"LOOPTABLE", &W::LOOPTABLE}, {"LISTLOOPS", &W::LISTLOOPS},
    {"SUMMARYONLY", &W::SUMMARYONLY}, {"SHORTHEADING", &W::SHORTHEADING}, {"HOLDMESSAGES", &W::HOLDMESSAGES},
    {"FULLHEADING", &W::FULLHEADING}, {"CALLCHECK", &W::CALLCHECK}, {"BANNERS", &W::BANNERS},
    {"UNHANDLEDMSG", &W::UNHANDLEDMSG}, {"FLOWNOTES", &W::FLOWNOTES}, {"MSGON_W", &W::MSGON_W},
    {"MSGON_S", &W::MSGON_S}, {"MSGON_F", &W::MSGON_F}, {"MSGON_T", &W::MSGON_T}, {"MSGON_D", &W::MSGON_D},
    {"MSGON_L", &W::MSGON_L}, {"MSGON_C", &W::MSGON_C}, {"MSGON_N", &W::MSGON_N},
    {"MOVECOMMENTS", &W::MOVECOMMENTS}, {"SUBSCOMMA", &W::SUBSCOMMA}, {"ARGCOMMA", &W::ARGCOMMA},
    {"INDENTDO", &W::INDENTDO}, {"SPACEASSIGN", &W::SPACEASSIGN}, {"FORMATSLAST", &W::FORMATSLAST},
    {"SUBSPARENS", &W::SUBSPARENS}, {"OWNCONTINUE", &W::OWNCONTINUE}, {"INDENTIF", &W::INDENTIF},
    {"SPACEPOWCAT", &W::SPACEPOWCAT}, {"SPACELOGICAL", &W::SPACELOGICAL}, {"SQUEEZE", &W::SQUEEZE},
    {"SPACEPARENS", &W::SPACEPARENS}, {"SPACERELOPS", &W::SPACERELOPS}, {"SPACEADD", &W::SPACEADD},
    {"SPACEIFREL", &W::SPACEIFREL}, {"ROUTINELIST", &W::ROUTINELIST}, {"SPACESUBSOPS", &W::SPACESUBSOPS},
    {"SPACEMUL", &W::SPACEMUL}, {"UNITFMT", &W::UNITFMT}, {"SPACEKEYEQ", &W::SPACEKEYEQ},
    {"INDENTWHERE", &W::INDENTWHERE}, {"USEENDDO", &W::USEENDDO}, {"USEENDDO_ASKED", &W::USEENDDO_ASKED},
    {"ALIGNASSIGN", &W::ALIGNASSIGN}, {"CASESET_G", &W::CASESET_G}, {"LOWERCASE", &W::LOWERCASE},
    {"COMMONREORDER", &W::COMMONREORDER}, {"PADAFTER", &W::PADAFTER}, {"COMMONPAD", &W::COMMONPAD},
    {"EXTENTPAD", &W::EXTENTPAD}, {"DBGMODE", &W::DBGMODE}, {"TRCALL", &W::TRCALL}, {"TRCMAJ", &W::TRCMAJ},
    {"TRCVEC", &W::TRCVEC}, {"DUMP_B", &W::DUMP_B}, {"DUMP_C", &W::DUMP_C}, {"DUMP_D", &W::DUMP_D},
    {"DUMP_E", &W::DUMP_E}, {"DUMP_F", &W::DUMP_F}, {"DUMP_F2", &W::DUMP_F2}, {"DUMP_G2", &W::DUMP_G2},
    {"DUMP_G3", &W::DUMP_G3}, {"DUMP_G4", &W::DUMP_G4}, {"DUMP_G5", &W::DUMP_G5}, {"DUMP_G6", &W::DUMP_G6},
    {"DUMP_G8", &W::DUMP_G8}, {"DUMP_G9", &W::DUMP_G9}, {"DUMP_G10", &W::DUMP_G10}, {"DUMP_H", &W::DUMP_H},
    {"DUMP_K", &W::DUMP_K}, {"DUMP_L", &W::DUMP_L}, {"DUMP_M", &W::DUMP_M}, {"DUMP_N", &W::DUMP_N},
    {"DUMP_O", &W::DUMP_O}, {"DUMP_P", &W::DUMP_P}, {"DUMP_R", &W::DUMP_R}, {"DUMP_S", &W::DUMP_S},
    {"DUMP_T", &W::DUMP_T}, {"DUMP_V", &W::DUMP_V}, {"DUMP_W", &W::DUMP_W}, {"DUMP_X", &W::DUMP_X},
    {"DUMP_Y", &W::DUMP_Y}, {"DUMP_Z", &W::DUMP_Z}, {"DUMP_0", &W::DUMP_0}, {"DUMP_1", &W::DUMP_1},
    {"DUMP_2", &W::DUMP_2}, {"DUMP_3", &W::DUMP_3}, {"DUMP_4", &W::DUMP_4}, {"DUMP_5", &W::DUMP_5},
    {"DUMP_6", &W::DUMP_6}, {"DUMP_7", &W::DUMP_7}, {"DUMP_8", &W::DUMP_8}, {"DUMP_9", &W::DUMP_9},
    {"DUMP_SPARE", &W::DUMP_SPARE}, {"DUMPX_B", &W::DUMPX_B}, {"DUMPX_C", &W::DUMPX_C},
    {"DUMPX_D", &W::DUMPX_D}, {"DUMPX_E", &W::DUMPX_E}, {"DUMPX_F", &W::DUMPX_F}, {"DUMPX_G", &W::DUMPX_G},
    {"DUMPX_H", &W::DUMPX_H}, {"DUMPX_I", &W::DUMPX_I}, {"DUMPX_J", &W::DUMPX_J}, {"DUMPX_K", &W::DUMPX_K},
    {"DUMPX_M", &W::DUMPX_M}, {"DUMPX_O", &W::DUMPX_O}, {"DUMPX_P", &W::DUMPX_P}, {"DUMPX_Q", &W::DUMPX_Q},
    {"DUMPX_R", &W::DUMPX_R}, {"DUMPX_S", &W::DUMPX_S}, {"DUMPX_T", &W::DUMPX_T}, {"DUMPX_W", &W::DUMPX_W},
    {"DUMPX_X", &W::DUMPX_X}, {"DUMPX_Y", &W::DUMPX_Y}, {"DUMPX_Z", &W::DUMPX_Z}, {"DUMPX_0", &W::DUMPX_0},
    {"DUMPX_1", &W::DUMPX_1}, {"DUMPX_2", &W::DUMPX_2}, {"DUMPX_3", &W::DUMPX_3}, {"DUMPX_4", &W::DUMPX_4},
    {"DUMPX_5", &W::DUMPX_5}, {"DUMPX_6", &W::DUMPX_6}, {"DUMPX_7", &W::DUMPX_7}, {"DUMPX_8", &W::DUMPX_8},
    {"DUMPX_9", &W::DUMPX_9}, {"DUMP2_1", &W::DUMP2_1}, {"DUMP2_2", &W::DUMP2_2}, {"DUMP2_3", &W::DUMP2_3},
    {"DUMP2_4", &W::DUMP2_4}, {"DUMP2_5", &W::DUMP2_5}, {"DUMP2_6", &W::DUMP2_6}, {"DUMP2_7", &W::DUMP2_7},
    {"DUMP2_8", &W::DUMP2_8},
};

}  // namespace

// Nothing here ties these words to FUSE, so this has to run again after FUSE changes or they keep
// their former values. With the default 50 it gives 50, 20 and 5, the same as the built-in
// defaults.
void deriveFuseWords() {
    OPT.FUSE_N = OPT.FUSE;
    // Not clamped, unlike the next one: a FUSE of 0 gives 0 here.
    OPT.FUSE_40 = roundedShare(0.4f, OPT.FUSE);
    // The bounds matter at both ends: a FUSE of 10 yields 1 and is raised to 2, and a FUSE of 400
    // yields 40 and is lowered to 30.
    OPT.FUSE_10 = std::clamp(roundedShare(0.1f, OPT.FUSE), 2, 30);
}

// Overwriting both lower levels keeps what a directive set in one unit from reaching the next.
// Global words are only read here, so a change to one of them lasts across units.
void startUnitWords() {
#pragma GCC unroll 32
    for (const ScopedWord& w : SCOPED_WORDS) {
        if (!w.unitStart) continue;
        // Either target may be absent from a table entry, hence the two null tests. The global
        // pointer is not tested, so an entry with unitStart set must have one.
        if (w.unit != nullptr) OPT.*w.unit = OPT.*w.global;
        // Taken from the global word and not from the unit copy, so an entry without a unit copy
        // still gets its active word set.
        if (w.active != nullptr) OPT.*w.active = OPT.*w.global;
    }
    // Starts from the global setting alone.
    OPT.VECTORANY = OPT.VECTORDIR_G;
    // UNROLLN, the factor of the next loop, is not among the targets and keeps its value.
    OPT.UNROLLN_U = OPT.UNROLLN_R = OPT.UNROLLN_G;
}

// Refilling from the unit copy, not the global word, lets a unit-wide directive stay in force for
// the following statements while a change made to the active word alone ends here. It relies on
// startUnitWords having set the unit copies for the current unit.
void restoreActiveWords() {
#pragma GCC unroll 32
    // There are no null tests in this loop: an entry marked afterStatement must have both an
    // active word and a unit copy, as going through a null member pointer is undefined.
    for (const ScopedWord& w : SCOPED_WORDS)
        if (w.afterStatement) OPT.*w.active = OPT.*w.unit;
    OPT.ALTEXPR = OPT.ALTEXPR_U;
    // This word and SELECT have no unit copy to return to, so they are simply switched off.
    OPT.UNROLLDIR_L = false;
    OPT.SELECT = false;
}

// The span views a constant array that lives as long as the program, so callers may keep it or
// pointers into it.
std::span<const OptionEntry> optionRegistry() { return REGISTRY; }

// Scans the table from the front and compares whole names with case respected, so "fuse" or "FUS"
// does not find "FUSE". If a name stood twice, the first entry would win.
const OptionEntry* findOption(std::string_view name) {
    for (const OptionEntry& e : REGISTRY)
        if (e.name == name) return &e;
    // An unknown name is an ordinary result, so the caller has to test the pointer before using
    // it.
    return nullptr;
}

// Reads from the words passed in, not from OPT, so a saved or default set can be shown too. With
// the defaults, VECTORDIR gives "T", FUSE gives "50" and INLCHR gives "!".
std::string optionValueText(const OptionWords& words, const OptionEntry& entry) {
    // One overload for each kind of pointer the variant can hold; std::visit picks by the kind
    // stored. A new kind added to the variant needs an overload here, or the visit does not
    // compile.
    struct Show {
        const OptionWords& w;
        std::string operator()(LogicalWord p) const { return w.*p ? "T" : "F"; }
        std::string operator()(IntegerWord p) const { return std::to_string(w.*p); }
        // Builds a string of one character. std::to_string would print the character's numeric
        // code instead.
        std::string operator()(CharacterWord p) const { return std::string(1, w.*p); }
        std::string operator()(TextWord p) const { return w.*p; }
    };
    return std::visit(Show{words}, entry.word);
}

}  // namespace zolt
