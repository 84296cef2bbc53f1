/*
 * Reads the entity list of a type declaration or attribute statement and applies it to the symbol
 * table. ESPLST tokenises the list, gives each name its type, attributes, access, derived type and
 * length, reads declarators and initial values, and finally adds one XIL entry for the whole list.
 * Its input includes words left by earlier readers in SATTR, TSPW and DTW, so those must be set
 * before it runs. F90DINFO carries the attributes of a derived-type object over to its components.
 */
#include "parser/entitylist.h"

#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "source/lexer.h"
#include "core/options.h"
#include "core/runstate.h"
#include "source/srcread.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/rpnbuf.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "parser/arraydecl.h"
#include "parser/attrspec.h"
#include "parser/dclpsr.h"
#include "parser/declctx.h"
#include "parser/dertype.h"
#include "parser/f90struc.h"
#include "parser/initval.h"
#include "parser/lenselect.h"
#include "source/lexctx.h"
#include "parser/parse.h"
#include "parser/records.h"
#include "parser/structure.h"
#include "parser/stmtchars.h"
#include "parser/typespec.h"

namespace zolt {

EntityWords ENTW;

void resetEntityWords() { ENTW = EntityWords{}; }

namespace {

constexpr int ST_LOCAL = 1, ST_COMMON = 2, ST_SAVED = 3, ST_DUMMY = 4, ST_INTRINSIC = 5, ST_EXTERNAL = 6,
              ST_RESULT = 7;

bool validSym(int s) { return s >= 1 && s <= SYM_LAST; }
// Two tests are needed because EXTERNAL overwrites St; attributes keeps the fact in BS3DUMAR
// before that happens.
bool dummy(int s) { return symBit(3, s, BS3DUMAR) || SYM.St[s] == ST_DUMMY; }
bool charType(int type) { return type == TCHAR || type == TNCHAR; }
// A position outside the token list reads as NEOL, so callers can look ahead without checking the
// range.
int tkn(int k) { return k >= 1 && k <= TKT.MT ? TKT.TKN[k] : NEOL; }
int tkp(int k) { return k >= 1 && k <= TKT.MT ? TKT.TKP[k] : 0; }

bool inDefinition() { return PRS.DTNEST > 0; }
// Entities of a derived type and of a structure (VSTRUC of 0 or more) are both collected as
// members.
bool inStructure() { return inDefinition() || LEXC.VSTRUC >= 0; }

// Makes the one-character constant "*", which stands in Dlen for an assumed length. ECTAB takes
// its text from CTEXT, so the cell is filled first.
int starConstant() {
    int p = 0;
    CTEXT[1] = cellOf('*');
    ECTAB(1, TCHAR, p);
    return p;
}

// The statement's reading state.
struct ListState {
    int type;
    bool ended = false;      // the statement ends without an entry
    bool listEnded = false;  // the list ends, the entry is still made
};

// Puts the statement's attributes on one symbol. Repeats and conflicts are reported, but the marks
// are set all the same and the list goes on.
void attributes(int s) {
    if (SATTR.SAVE) {
        // SATTR.EXTERNAL is tested as well as St, because this statement's EXTERNAL is applied
        // only further down.
        if (dummy(s) || SATTR.EXTERNAL || SYM.St[s] == ST_EXTERNAL) MESOUT(MSG_S, 653, " ", s);
        if (PRS.SAVEALL) MESOUT(MSG_S, 680, " ", 0);
        if (symBit(5, s, BS5XPLSV)) MESOUT(MSG_S, 515, " ", s);
        setSymBit(5, s, BS5XPLSV);
        SYM.St[s] = ST_SAVED;
    }
    if (SATTR.PARAMETER) {
        if (symBit(2, s, BS2PRMAT) || SYM.Kd[s] == KCPARM) MESOUT(MSG_S, 515, " ", s);
        SYM.Kd[s] = KCPARM;
    }
    if (SATTR.ALLOCATABLE) {
        if (symBit(2, s, BS2ALLOC)) MESOUT(MSG_S, 515, " ", s);
        if (SYM.Intvl[s] != 0) MESOUT(MSG_S, 595, " ", s);
        setSymBit(2, s, BS2ALLOC);
        if (dummy(s)) MESOUT(MSG_S, 497, " ", s);
    }
    if (SATTR.EXTERNAL) {
        if (SYM.St[s] == ST_INTRINSIC) MESOUT(MSG_S, 520, " ", s);
        if (SYM.Kd[s] == KFUNC && SYM.St[s] == ST_EXTERNAL) MESOUT(MSG_S, 515, " ", s);
        SYM.Kd[s] = KFUNC;
        // Must come before St is overwritten, or the symbol would no longer be known as a dummy.
        if (SYM.St[s] == ST_DUMMY) setSymBit(3, s, BS3DUMAR);
        SYM.St[s] = ST_EXTERNAL;
        setSymBit(1, s, BS1NOSPC);
    }
    if (SATTR.INTRINSIC) {
        if (SYM.St[s] == ST_EXTERNAL) MESOUT(MSG_S, 520, " ", s);
        if (SYM.Kd[s] == KFUNC && SYM.St[s] == ST_INTRINSIC) MESOUT(MSG_S, 515, " ", s);
        SYM.Kd[s] = KFUNC;
        SYM.St[s] = ST_INTRINSIC;
        setSymBit(1, s, BS1NOSPC);
    }
    if (SATTR.INTENT != 0) {
        // INOUT sets both marks, so either one shows that an intent was given before.
        if (symBit(1, s, BS1IN) || symBit(1, s, BS1OUT)) MESOUT(MSG_S, 515, " ", s);
        if (SATTR.INTENT == INTENT_IN || SATTR.INTENT == INTENT_INOUT) setSymBit(1, s, BS1IN);
        if (SATTR.INTENT == INTENT_OUT || SATTR.INTENT == INTENT_INOUT) setSymBit(1, s, BS1OUT);
    }
    if (SATTR.OPTIONAL) {
        if (symBit(1, s, BS1OPTN)) {
            MESOUT(MSG_S, 515, " ", s);
        } else {
            setSymBit(1, s, BS1OPTN);
            if (!dummy(s)) MESOUT(MSG_S, 582, " ", s);
        }
    }
    if (SATTR.POINTER) {
        if (symBit(2, s, BS2PNTRD)) MESOUT(MSG_S, 515, " ", s);
        if (SYM.Intvl[s] != 0) MESOUT(MSG_S, 595, " ", s);
        setSymBit(2, s, BS2PNTRD);
    }
    if (SATTR.TARGET) {
        if (symBit(2, s, BS2PTDAT)) MESOUT(MSG_S, 515, " ", s);
        setSymBit(2, s, BS2PTDAT);
    }
}

// An explicit PUBLIC wins over the defaults and removes a private mark. A symbol already marked
// BS1PUBLIC is not made private. Only an explicit PRIVATE is reported as a repeat, since a default
// may have set the mark earlier.
void accessibility(int s) {
    if (!SATTR.PUBLIC && (SATTR.PRIVATE || PRS.DEFPRIV || PRS.PRIVCOMP) && !symBit(1, s, BS1PUBLIC)) {
        if (SATTR.PRIVATE && symBit(1, s, BS1PRIVT)) MESOUT(MSG_S, 515, " ", s);
        setSymBit(1, s, BS1PRIVT);
    } else if (SATTR.PUBLIC) {
        if (symBit(1, s, BS1PUBLIC)) MESOUT(MSG_S, 515, " ", s);
        clearSymBit(1, s, BS1PRIVT);
        setSymBit(1, s, BS1PUBLIC);
    }
}

// The derived-type part of an entity (after its declarator, if any);
// false when the statement ends.
bool derivedEntity(int s, const ListState& st) {
    const int t = DTW.STRTYP;
    // Attribute statements and other types have nothing to do here and let the list go on.
    if (st.type == TYPE_ATTRONLY || t == 0 || st.type != TDERIV) return true;
    if (inStructure()) setSymBit(2, s, BS2DERID);
    // The type is still being defined or not yet known, so only the link is recorded; PRENDSTR
    // finds the object through Strcu and completes it.
    if (t == SYM.STRDEF || SYM.Ty[t] != TDERIV) {
        SYM.Strcu[s] = t;
    } else {
        // Outside the contained part, an entity that is not private may not have a private type.
        if (!PSCOPE.CONTAINSPART && symBit(1, t, BS1PRIVT) && !symBit(1, s, BS1PRIVT)) {
            MESOUT(MSG_S, 664, " ", s);
            return false;
        }
        SYM.Dlen[s] = SYM.Dlen[t];
        SYM.Strcu[s] = t;
        if (SYM.Kd[s] != KFUNC) {
            // Such a symbol keeps its array entry in Commn. For the call it is dressed as a plain
            // KARRAY with that entry in Ptkd, so that F90DERCT sees the dimensions; afterwards
            // kind, Ptkd and mark are put back.
            if (symBit(3, s, BS3ARRAY)) {
                const int own = SYM.Ptkd[s];
                SYM.Kd[s] = KARRAY;
                SYM.Ptkd[s] = static_cast<std::int16_t>(SYM.Commn[s]);
                clearSymBit(3, s, BS3ARRAY);
                F90DERCT(t, s);
                SYM.Ptkd[s] = static_cast<std::int16_t>(own);
                SYM.Kd[s] = KSCA;
                setSymBit(3, s, BS3ARRAY);
            } else {
                F90DERCT(t, s);
            }
        }
    }
    setSymBit(1, s, BS1NOSPC);
    if (symBit(3, t, BS3VAXST)) setSymBit(3, s, BS3VAXST);
    // Copied even when the type is incomplete, unlike the component list.
    SYM.Orgarl[s] = SYM.Orgarl[t];
    return true;
}

// The statement's character length given to an entity; false when the
// statement ends.
bool statementLength(int s, const ListState& st) {
    // Gives the statement's length as the default; a length after the entity's own name replaces
    // it later in ESPLST.
    if (!charType(st.type)) return true;
    const int len = TSPW.CHARLEN;
    SYM.Dlen[s] = static_cast<std::int16_t>(len);
    if (SYM.Ty[s] != TCHAR) return true;
    // A negative length marks an expression, a positive one a constant. A constant is odd when it
    // is neither an integer nor a single character such as the one from starConstant.
    const bool expression = len < 0;
    const bool oddConstant =
        len > 0 && !(ctInRange(len) && ctIsInt(len)) && !(ctType(len) == TCHAR && ctLength(len) == 1);
    // Without NEWOLDMODE an expression ends the statement, while each constant is accepted.
    if (!OPT.NEWOLDMODE) {
        if (!expression) return true;
        MESOUT(MSG_S, 492, " ", s);
        return false;
    }
    if (!expression && !oddConstant) return true;
    // A local with an expression length gets BS4AUTCH and a function result with an odd constant
    // BS4DYNFN. Dummies pass unmarked, and other combinations end the statement.
    if (SYM.St[s] == ST_LOCAL && expression) {
        setSymBit(4, s, BS4AUTCH);
    } else if (SYM.St[s] == ST_RESULT && oddConstant) {
        setSymBit(4, s, BS4DYNFN);
    } else if (SYM.St[s] != ST_DUMMY) {
        MESOUT(MSG_S, 492, " ", s);
        return false;
    }
    return true;
}

// Skips to the next "," of the list (whatever the nesting) or its end.
int skipEntity(int k) {
    while (tkn(k) != NCOMMA && tkn(k) != NEOL) ++k;
    return k;
}

// True when every bound of the declarator at k (its "(") is ":" alone.
bool deferredShape(int k, int used) {
    for (int j = k + 1; j < k + used - 1; ++j)
        if (tkn(j) != NCOLON && tkn(j) != NCOMMA) return false;
    // An empty declarator would also pass, as nothing but colons and commas is looked for.
    return true;
}

// The first attribute found in this order gives the code stored with an attribute statement;
// attributes not tested here give 0.
int attributeCode() {
    if (SATTR.OPTIONAL) return ATTR_OPTIONAL;
    if (SATTR.PRIVATE) return ATTR_PRIVATE;
    if (SATTR.PUBLIC) return ATTR_PUBLIC;
    if (SATTR.INTENT != 0) return ATTR_INTENT;
    if (SATTR.SAVE) return ATTR_SAVE;
    if (SATTR.ALLOCATABLE) return ATTR_ALLOCATABLE;
    if (SATTR.POINTER) return ATTR_POINTER;
    if (SATTR.TARGET) return ATTR_TARGET;
    return 0;
}

// Tokenises the list from the start position; the first token to read.
int tokenise(int position, ListState& st) {
    // Saved because REFONLY is changed for this scan alone; both paths below put it back right
    // after LXANLZ.
    const bool refOnly = LEXC.REFONLY;
    // An attribute statement names entities declared before it.
    LEXC.REFONLY = st.type == TYPE_ATTRONLY;
    int from = position;
    // A length in parentheses is scanned along with the list and then stepped over. If GETLEN uses
    // 4 tokens, k becomes 5, and a "::" at 5 and 6 moves it to 7, the first entity.
    if (stmtChar(position) == '*' && stmtChar(position + 1) == '(') {
        LXANLZ(position);
        LEXC.REFONLY = refOnly;
        int length = 0, count = 0;
        GETLEN(1, length, count);
        int k = count > 0 ? 1 + count : 1;
        if (charType(st.type) && tkn(k) == NCOMMA) ++k;
        if (tkn(k) == NCOLON && tkn(k + 1) == NCOLON) {
            TSPW.DCOLON = true;
            k += 2;
        }
        return k;
    }
    // A plain length is skipped in the text, at most three digits of it. With "*16X" at position 8
    // the scan starts at 11 and the first token is X.
    if (stmtChar(position) == '*' && isDigitChar(stmtChar(position + 1))) {
        ++from;
        for (int d = 0; d < 3 && isDigitChar(stmtChar(from)); ++d) ++from;
    }
    LXANLZ(from);
    LEXC.REFONLY = refOnly;
    return 1;
}

}  // namespace

// Handles one entity per turn of the main loop. ended drops the statement without an entry, while
// listEnded stops reading but still writes what was scanned.
void ESPLST(int position, int type) {
    Trace trace{"ESPLST"};
    ListState st{type};
    ENTW.OLDVAL = false;
    RUN.GIVEUP = false;
    int k = tokenise(position, st);
    // The words of this statement are cleared here too, or they would pass to the next
    // declaration.
    if (RUN.GIVEUP) {
        SATTR.SAVE = false;
        DTW.STRTYP = 0;
        return;
    }
    bool any = false;
    if (type == TYPE_ATTRONLY && tkn(k) == NEOL) MESOUT(MSG_S, 32, " ", 0);
    while (!st.ended && !st.listEnded && tkn(k) != NEOL) {
        // One entity.
        if (charType(type) && inDefinition() && TSPW.CHARLEN > 0 && ctType(TSPW.CHARLEN) == TCHAR)
            MESOUT(MSG_S, 662, " ", 0);
        // Something other than a name is reported once, and reading resumes after the next comma
        // so that later entities still get declared.
        if (tkn(k) != NIDENT || !validSym(tkp(k))) {
            MESOUT(MSG_S, 32, " ", 0);
            k = skipEntity(k);
            if (tkn(k) == NCOMMA) ++k;
            continue;
        }
        const int s = tkp(k);
        const int nameAt = k;
        any = true;
        if (type != TYPE_ATTRONLY) {
            if (type == TEXTND || type == TEXTCX) setSymBit(3, s, BS3R16OG);
            SYM.Ty[s] = static_cast<std::int16_t>(type);
            setSymBit(2, s, BS2TYPED);
            // An external symbol so far taken for a subroutine must be a function once it has a
            // type.
            if (SYM.Kd[s] == KSUB && SYM.St[s] == ST_EXTERNAL) SYM.Kd[s] = KFUNC;
            // A symbol with both marks loses them when typed explicitly, and goes back from
            // function to scalar.
            if (symBit(1, s, BS1MODSY) && symBit(1, s, BS1INTRN)) {
                clearSymBit(1, s, BS1MODSY);
                clearSymBit(1, s, BS1INTRN);
                if (SYM.Kd[s] == KFUNC) SYM.Kd[s] = KSCA;
            }
        }
        if (SYM.Kd[s] == KFUNC && !symBit(1, s, BS1MODSY) && validSym(SYM.Equv[s])) MESOUT(MSG_S, 696, " ", s);
        if (TSPW.F90FORM) attributes(s);
        accessibility(s);
        // Comes after attributes and accessibility, because it copies the marks these have just
        // set to the components.
        if (type == TYPE_ATTRONLY && symBit(2, s, BS2TYPED) && SYM.Ty[s] == TDERIV) F90DINFO(s);
        // With a declarator following, this waits until EARDCL has read the dimensions, which the
        // component symbols depend on.
        if (tkn(k + 1) != NLPRN && !derivedEntity(s, st)) {
            st.ended = true;
            break;
        }
        if (inStructure()) {
            // A member that cannot be added is fatal for the statement, as the type's component
            // list would be incomplete.
            if (!addMember(MEMBER_TYPED, s)) {
                MESOUT(MSG_F, 11, "ESPLST-FMTBEG", -1);
                st.ended = true;
                break;
            }
            setSymBit(2, s, BS2DERID);
            // Strcu of a derived-type component already names its own type, so only other
            // components point to the enclosing one.
            if (inDefinition() && type != TDERIV) SYM.Strcu[s] = SYM.STRDEF;
            if (LEXC.VSTRUC >= 0) SYM.Mapno[s] = unionMapNumber();
            setSymBit(1, s, BS1NOSPC);
        }
        if (!statementLength(s, st)) {
            st.ended = true;
            break;
        }
        ++k;
        // A constant needs its value, but a length or declarator may stand before the "=".
        if (SATTR.PARAMETER && tkn(k) != NTIMES && tkn(k) != NEQUAL && tkn(k) != NLPRN)
            MESOUT(MSG_S, 211, " ", s);
        // Declarators and lengths, in any order.
        bool bad = false;
        // The loop accepts A(10)*8 as well as A*8(10).
        while (tkn(k) == NLPRN || tkn(k) == NTIMES) {
            if (tkn(k) == NLPRN) {
                int used = 0;
                EARDCL(s, k, used, 0);
                // No tokens used means the declarator could not be read, so there is no known
                // place to continue from.
                if (used < 1) {
                    st.listEnded = true;
                    break;
                }
                // For a component, a pointer array must have deferred bounds such as (:,:), and
                // ALLOCATABLE without POINTER is refused.
                if (symBit(2, s, BS2DERID)) {
                    if (SATTR.POINTER && !deferredShape(k, used)) MESOUT(MSG_S, 546, " ", s);
                    if (SATTR.ALLOCATABLE && !SATTR.POINTER) MESOUT(MSG_S, 521, " ", s);
                }
                // A nonzero result marks the entity bad; its initial value is then not read, and
                // the recovery at the end of the loop skips to the next one.
                if (type == TYPE_ATTRONLY && symBit(2, s, BS2TYPED) && SYM.Ty[s] == TDERIV && F90DTARR(s) != 0) {
                    bad = true;
                    break;
                }
                k += used;
                if (!derivedEntity(s, st)) {
                    st.ended = true;
                    break;
                }
                if (SATTR.PARAMETER && tkn(k) != NEQUAL) MESOUT(MSG_S, 211, " ", s);
                continue;
            }
            int length = 0, count = 0;
            GETLEN(k, length, count);
            // A length on a numeric or logical entity picks the size of the
            // statement's type (INTEGER*8 I, J*8 and INTEGER I, J*8 alike).
            if (!charType(type)) {
                // Only a positive integer constant can pick a size. Otherwise sized is 0 and the
                // type stays as it was, with a message unless VENDOREXT is on.
                const int sized = count > 0 && length > 0 && ctIsInt(length) ? sizedType(type, ctValue(length)) : 0;
                if (sized != 0)
                    SYM.Ty[s] = static_cast<std::int16_t>(sized);
                else if (!OPT.VENDOREXT)
                    MESOUT(MSG_S, 492, " ", s);
            }
            // Tested before the next line replaces LEN_ASSUMED by the constant.
            if (inDefinition() && length == LEN_ASSUMED) MESOUT(MSG_S, 662, " ", s);
            if (length == LEN_ASSUMED) length = starConstant();
            if (count < 0) {
                MESOUT(MSG_S, 492, " ", s);
                st.listEnded = true;
                break;
            }
            // Overrides the length that statementLength gave from the statement.
            if (charType(type)) SYM.Dlen[s] = static_cast<std::int16_t>(length);
            k += count;
            if (SATTR.ALLOCATABLE && charType(type) && tkn(k) != NLPRN && SYM.Kd[s] != KARRAY)
                MESOUT(MSG_S, 516, " ", s);
        }
        if (st.ended || st.listEnded) break;
        // Both forms of initial value are read here, after "=" or "/". A result of 0 or less ends
        // the statement; otherwise it is the token to go on from. OLDVAL stays set for the whole
        // list once one entity used the old style.
        if (!bad && (tkn(k) == NEQUAL || tkn(k) == NDIVID)) {
            bool oldStyle = false;
            const int next = initialValue(s, k, nameAt, oldStyle);
            if (oldStyle) ENTW.OLDVAL = true;
            if (next <= 0) {
                st.ended = true;
                break;
            }
            k = next;
        }
        if (!bad && tkn(k) == NCOMMA) {
            ++k;
            continue;
        }
        if (!bad && tkn(k) == NEOL) break;
        // Neither a comma nor the end follows: report it and go on with the next entity.
        MESOUT(MSG_S, 32, " ", s);
        k = skipEntity(k);
        if (tkn(k) == NCOMMA) ++k;
    }
    (void)any;
    // A statement that ended early leaves no entry, and with INCDECLS the declaration itself is
    // not written either.
    if (!st.ended && !OPT.INCDECLS) {
        // The whole list as tokens, for the writer.
        int n = 0;
        while (n + 1 <= TKT.MT && TKT.TKN[n + 1] != NEOL) ++n;
        const int id = n >= 1 ? EXPADD(n, TKT.TKN, TKT.TKP) : 0;
        const bool record = type == TDERIV && stmtMatch(1, "RECORD");
        // The last operand depends on the type: the character length, the derived type's symbol or
        // the attribute code, and 0 for other types. STRTYP is read here, before it is cleared
        // below.
        int p3 = 0;
        if (charType(type)) p3 = TSPW.CHARLEN;
        else if (type == TDERIV) p3 = DTW.STRTYP;
        else if (type == TYPE_ATTRONLY) p3 = attributeCode();
        XILADD(record ? XRECRD : XDTYPE, id, type, p3);
        const int e = XIL.XILTAL;
        // The flags go to the newest entry, so it is first checked to be the one just added.
        if (xilSlot(e) && XIL.OPR[e] == (record ? XRECRD : XDTYPE)) {
            XIL.CD[e] = SATTR.PARAMETER ? 1 : 0;
            if (TSPW.DCOLON) setBit(XIL.BITS2[e], BITS2_DCOLON);
            if (ENTW.OLDVAL) setBit(XIL.BITS2[e], BITS2_DCL_OLDVAL);
            if (TSPW.F90FORM && (SATTR.ALLOCATABLE || SATTR.POINTER)) setBit(XIL.BITS2[e], BITS2_DCL_F90PTR);
        }
        PRCOM();
    } else if (!st.ended) {
        const int last = XIL.XILTAL;
        // Keeps an XECHO from staying the newest entry after a declaration that adds none of its
        // own.
        if (xilSlot(last) && XIL.OPR[last] == XECHO) XILADD(XNOOP, 0, 0, 0);
        SRC.COMBEF = 0;
    }
    // Both words belong to this statement only; left set, they would act on the next list.
    SATTR.SAVE = false;
    DTW.STRTYP = 0;
}

// Works in RPNBUF and overwrites it, so a caller must not still need a converted expression there.
// A symbol without a leaf list is left alone.
void F90DINFO(int symbol) {
    Trace trace{"F90DINFO"};
    if (!validSym(symbol)) return;
    const int list = SYM.Strls[symbol];
    if (list < 1 || list > SFTB_MAX) return;
    int n = 0;
    SFTGET(list, RPNBUF.RPN, RPNBUF.RPP, n);
    // The derived types of the entries, each once, until nothing is added.
    for (int from = 1; from <= n;) {
        const int to = n;
        for (int i = from; i <= to; ++i) {
            const int t = SYM.Strcu[RPNBUF.RPP[i]];
            if (!validSym(RPNBUF.RPP[i]) || !validSym(t) || t == symbol || SYM.Ty[t] != TDERIV) continue;
            bool seen = false;
            for (int j = 1; j <= n && !seen; ++j) seen = RPNBUF.RPP[j] == t;
            if (seen || n >= RPN_MAX) continue;
            ++n;
            RPNBUF.RPN[n] = NIDENT;
            RPNBUF.RPP[n] = t;
        }
        from = to + 1;
    }
    RPNBUF.RT = n;
    // Marks are only added here, not removed. A pointer object gives its components BS3PTSTR
    // rather than BS2PNTRD, which keeps them apart from components that are pointers themselves.
    for (int i = 1; i <= n; ++i) {
        const int c = RPNBUF.RPP[i];
        if (!validSym(c)) continue;
        if (symBit(2, symbol, BS2ALLOC)) setSymBit(2, c, BS2ALLOC);
        if (symBit(2, symbol, BS2PNTRD) || symBit(3, symbol, BS3PTSTR)) setSymBit(3, c, BS3PTSTR);
        if (symBit(1, symbol, BS1PRIVT)) setSymBit(1, c, BS1PRIVT);
        if (symBit(2, symbol, BS2PTDAT)) setSymBit(2, c, BS2PTDAT);
        if (SYM.St[symbol] == ST_SAVED) SYM.St[c] = ST_SAVED;
    }
}

}  // namespace zolt
