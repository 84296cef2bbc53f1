/*
 * Reads a Fortran INTERFACE block, with the blocks nested in its bodies, up to END INTERFACE.
 * F90INTER opens the block with blockStart and then calls step, whose Go result says whether to
 * continue, to skip the rest after an error, or to return. The open blocks are kept in ST, one
 * Block per depth, and share one procedure list in which each block owns the tail from its
 * listStart. A block leaves a begin and an end entry in the XIL and its procedures in an IFTAB
 * entry. F90INFRS works on that table afterwards and joins entries for the same plus or minus
 * operator.
 */
#include "parser/interface.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/msg.h"
#include "core/symbits.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "source/lexer.h"
#include "core/options.h"
#include "core/runstate.h"
#include "source/srcread.h"
#include "core/stmtbuf.h"
#include "core/exptab.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "parser/access.h"
#include "parser/dclpsr.h"
#include "parser/declmarks.h"
#include "core/iftab.h"
#include "parser/intfchk.h"
#include "core/scope.h"
#include "parser/stmtchars.h"
#include "parser/typespec.h"

namespace zolt {

namespace {

constexpr int ST_DUMMY = 4, ST_RESULT = 7;

bool validSym(int s) { return s >= 1 && s <= SYM_LAST; }

bool unitIsModule() {
    const int u = PSCOPE.CURUNIT;
    return validSym(u) && SYM.Kd[u] == KMODULE;
}

// DEFPRIV counts only while the current unit is a module; elsewhere nothing is made private by
// default.
bool defaultPrivate() { return PRS.DEFPRIV && unitIsModule(); }

// A prefix test: a longer keyword that begins with word also matches. It looks at word.size()
// characters whatever the statement's length, so the keyword buffer must hold at least the 15 of
// MODULEPROCEDURE.
bool kw(std::string_view word) { return std::string_view(STMT.keyword, word.size()) == word; }

bool isNameChar(char c) { return isLetterChar(c) || isDigitChar(c) || c == '_'; }

// Pending comment lines go to the entry just made.
void attachComments() {
    if (SRC.COMBEF > 0) ADDCOM(1);
}

// Messages carry the statement's first line while it is processed; the
// reader's own count is put back before the next read.
struct LineKeeper {
    // The reader's saved line count, or -1 while none is saved. Because of the -1, a second
    // statement() without a back() between them keeps the first saved count instead of saving a
    // message line over it.
    int reader = -1;
    void statement() {
        if (reader < 0) reader = SRC.LINCNT;
        SRC.LINCNT = XIL.CURLIN;
    }
    void back() {
        if (reader >= 0) SRC.LINCNT = reader;
        reader = -1;
    }
};
LineKeeper LINES;

// The reader's count must be back before GETCRD, which goes on counting from it; after the read
// LINCNT is switched to the new statement's first line.
void readStatement() {
    LINES.back();
    GETCRD();
    LINES.statement();
}

// One open block.
struct Block {
    int type = 0;
    // The operator token for IF_OPERATOR, the symbol for IF_USEROP and IF_GENERIC, and 0 for
    // IF_PLAIN; test type before using it as a symbol.
    int ptr = 0;
    int entry = 0;
    // Position of the block's XBINTF entry, kept because bodyStart may still change the operator
    // code written there.
    int xbintf = 0;
    // First index in ST.procs that belongs to this block; its procedures run from here to
    // ST.nprocs while it is the innermost one.
    int listStart = 1;
    // SYM.CURBLK when the block opened. Procedure names are looked up at this level, dummies and
    // results at the body's higher one.
    int level = 0;
    int bodies = 0;     // interface bodies read so far
    int lastKind = 0;   // kind of the previous body
    int lastArgs = 0;   // argument count of the previous body
};

struct State {
    std::array<Block, INTF_DEPTH_MAX> blk{};
    // Index of the innermost open block, so the outermost one is at 0 and not at 1.
    int depth = 0;
    int status = 0;
    // Block procedure list: procedures of the open blocks.
    std::array<int, INTF_PROCS_MAX + 1> procs{};
    int nprocs = 0;
    int proc = 0;       // the body being read
    int bodyMark = 0;   // symbol count when its declaration part began
    // The enclosing body of each nested block.
    std::array<int, INTF_DEPTH_MAX> outerProc{};
    std::array<int, INTF_DEPTH_MAX> outerMark{};
};
State ST;

// ---- Interface table.

// A new entry; 0 after the table filled (message 579 once per unit).
int addEntry(int type, int ptr, int priv) {
    // The overflow mark in count keeps message 579 from being repeated, since later calls leave
    // here without a word.
    if (IFTAB.count == IFTAB_OVERFLOWED) return 0;
    if (IFTAB.count >= IFTAB_MAX) {
        MESOUT(MSG_F, 579, " ", 0);
        IFTAB.count = IFTAB_OVERFLOWED;
        return 0;
    }
    const int e = ++IFTAB.count;
    IFTAB.Type[e] = type;
    IFTAB.Ptr[e] = ptr;
    IFTAB.Lst[e] = 0;
    IFTAB.Private[e] = priv;
    return e;
}

int findEntry(int type, int ptr) {
    // The bound by IFTAB_MAX keeps the scan inside the table even when count holds the overflow
    // mark instead of a number of entries.
    for (int e = 1; e <= IFTAB.count && e <= IFTAB_MAX; ++e)
        if (IFTAB.Type[e] == type && IFTAB.Ptr[e] == ptr) return e;
    return 0;
}

bool plusOrMinus(int ptr) { return ptr == NPLUS || ptr == NMINUS || ptr == NUMNUS || ptr == NUPLUS; }

// The sign tells the two uses of the XIL operand apart: an operator token is written as it is, a
// symbol is negated, and a plain block gives 0.
int xilPtr(const Block& b) { return b.type == IF_OPERATOR ? b.ptr : b.type == IF_PLAIN ? 0 : -b.ptr; }

// ---- Outcome of a step.

enum class Go { Loop, Error, Fatal, Abandoned, Return };

// Error path: the rest of the block is skipped to END INTERFACE.
int errorPath() {
    ST.status = -4;
    // With no input left to skip, an error is reported as fatal and no end entry is written.
    if (RUN.ABANDON || RUN.ENDINPUT) return -6;
    while (!kw("ENDINTERFACE") && !RUN.ENDINPUT) {
        // Skipping can run over the END of an interface body; the flag it raises is cleared so
        // that it is not left standing as the end of the enclosing unit.
        RUN.ENDUNIT = false;
        readStatement();
    }
    if (RUN.ENDINPUT) return -6;
    XILADD(XEINTF, ST.blk[ST.depth].ptr, 0, 0);
    attachComments();
    return -4;
}

// The block is skipped without its end entry.
void skipBlock() {
    while (!RUN.ENDINPUT && !kw("ENDINTERFACE")) {
        RUN.ENDUNIT = false;
        readStatement();
    }
}

int fatalPath() {
    ST.status = -6;
    skipBlock();
    return -6;
}

bool pushProcedure(int sym) {
    // The limit holds for the procedures of all open blocks together, because nested blocks push
    // onto the same list.
    if (ST.nprocs >= INTF_PROCS_MAX) {
        MESOUT(MSG_F, 11, "INTERFACE procedures", -1);
        return false;
    }
    ST.procs[++ST.nprocs] = sym;
    return true;
}

// ---- Block start.

Go blockStart() {
    // Sorts the INTERFACE statement into one of the four block types, then finds or makes its
    // table entry. The keyword INTERFACE fills characters 1 to 9, so what follows is matched from
    // 10. A malformed statement returns with status -4 at once, without skipping the block as the
    // error path does.
    Block& b = ST.blk[ST.depth];
    b = Block{};
    b.listStart = ST.nprocs + 1;
    b.level = SYM.CURBLK;
    PSCOPE.CURPROC = 0;
    bool ok = true;
    if (stmtMatch(10, "ASSIGNMENT(")) {
        // "ASSIGNMENT(" takes characters 10 to 20, which leaves "=" at 21 and ")" at 22, and 22
        // must be the last character.
        ok = STMT.NT - 1 == 22 && stmtChar(21) == '=' && stmtChar(22) == ')';
        b.type = IF_OPERATOR;
        b.ptr = NEQUAL;
    } else if (stmtMatch(10, "OPERATOR(")) {
        // The operator text starts at 19, after the nine characters of "OPERATOR(". The result is
        // a token if positive, a negated symbol for a user operator, and 0 for bad text.
        const int op = F90INTOP(19);
        ok = op != 0;
        if (op < 0) {
            b.type = IF_USEROP;
            b.ptr = -op;
            setSymBit(1, b.ptr, BS1NOSPC);
            SYM.Kd[b.ptr] = KDEFOP;
        } else {
            b.type = IF_OPERATOR;
            b.ptr = op;
        }
    } else if (stmtChar(10) != '\0') {
        LXANLZ(10);
        // MT counts the end token too, so 2 means exactly one name and nothing after it.
        ok = TKT.MT == 2 && TKT.TKN[1] == NIDENT && validSym(TKT.TKP[1]);
        if (ok) {
            b.type = IF_GENERIC;
            b.ptr = TKT.TKP[1];
            if (defaultPrivate() && !symBit(1, b.ptr, BS1PUBLIC)) setSymBit(1, b.ptr, BS1PRIVT);
            setSymBit(1, b.ptr, BS1GENRC);
            setSymBit(1, b.ptr, BS1NOSPC);
        }
    } else {
        b.type = IF_PLAIN;
        // A plain block gets a new entry each time, as it has no name or operator by which an
        // earlier one could be continued.
        b.entry = addEntry(IF_PLAIN, 0, defaultPrivate() ? PSCOPE.CURUNIT : 0);
        if (b.entry == 0) return Go::Fatal;
    }
    if (!ok) {
        MESOUT(MSG_S, 449, " ", 0);
        ST.status = -4;
        return Go::Return;
    }
    if (b.type != IF_PLAIN) {
        // Blocks for the same generic or operator share one entry, so blockEnd can add to its
        // list. Plus and minus are left out because the statement alone does not tell unary from
        // binary; they get a new entry, and F90INFRS joins equal ones later.
        if (!plusOrMinus(b.ptr)) b.entry = findEntry(b.type, b.ptr);
        if (b.entry == 0) {
            int priv = 0;
            if (defaultPrivate()) {
                priv = PSCOPE.CURUNIT;
                // An entry is private to the current module unless its name was made public. For a
                // generic the private bit decides, which was set above just when the public bit
                // was missing.
                if (b.type == IF_GENERIC && !symBit(1, b.ptr, BS1PRIVT)) priv = 0;
                if (b.type == IF_USEROP && symBit(1, b.ptr, BS1PUBLIC)) priv = 0;
            }
            b.entry = addEntry(b.type, b.ptr, priv);
            if (b.entry == 0) return Go::Fatal;
        }
    }
    XILADD(XBINTF, xilPtr(b), b.type, 0);
    b.xbintf = XIL.XILTAL;
    attachComments();
    readStatement();
    return Go::Loop;
}

// ---- MODULE PROCEDURE.

Go moduleProcedure() {
    Block& b = ST.blk[ST.depth];
    const int level = SYM.CURBLK;
    // CURBLK can still be the level of the last body read, so the names are looked up at the
    // block's own level and the old value is put back.
    SYM.CURBLK = b.level;
    LXANLZ(16);
    SYM.CURBLK = level;
    bool ok = TKT.MT >= 2 && b.type != IF_PLAIN;
    for (int t = 1; ok && t < TKT.MT; ++t) {
        const bool name = t % 2 == 1;
        // Names must stand at odd positions and commas at even ones, with the end token at MT.
        // "A,B" has MT 4 and passes; "A," has MT 3 and fails below, since no name follows its
        // comma.
        if (name ? TKT.TKN[t] != NIDENT || !validSym(TKT.TKP[t]) : TKT.TKN[t] != NCOMMA) ok = false;
        if (!name && t + 1 >= TKT.MT) ok = false;
    }
    if (!ok) {
        MESOUT(MSG_S, 450, " ", 0);
        return Go::Error;
    }
    // An intrinsic operator's ptr is a token code and must not be used to index the symbol table,
    // hence 0, which validSym rejects below.
    const int generic = b.type == IF_OPERATOR ? 0 : b.ptr;
    int previousArgs = -1;
    for (int t = 1; t < TKT.MT; t += 2) {
        const int s = TKT.TKP[t];
        if (!pushProcedure(s)) return Go::Fatal;
        SYM.Kd[s] = KFUNC;
        // Outside a module the procedure must already carry a positive Mod. Inside one it may
        // still be defined further down, so neither this nor the argument counts are checked here.
        if (!unitIsModule() && SYM.Mod[s] <= 0) {
            MESOUT(MSG_S, 450, " ", 0);
            return Go::Error;
        }
        if (!unitIsModule() && b.type == IF_USEROP) {
            if (previousArgs >= 0 && SYM.Args[s] != previousArgs) MESOUT(MSG_W, 709, " ", s);
            if (SYM.Args[s] == 0 || SYM.Args[s] > 2) MESOUT(MSG_S, 454, " ", s);
            SYM.Args[b.ptr] = SYM.Args[s];
            previousArgs = SYM.Args[s];
        }
        setSymBit(1, s, BS1NOSPC);
        setSymBit(1, s, BS1MODPR);
        if (defaultPrivate()) setSymBit(1, s, BS1PRIVT);
        if (validSym(generic) && symBit(1, generic, BS1PUBLIC)) setSymBit(1, s, BS1PUBLIC);
    }
    ADDDCL();
    readStatement();
    return Go::Loop;
}

// ---- Interface body heading.

struct Heading {
    int kind = 0;
    bool recursive = false;
    bool pure = false;
    int nameAt = 0;
    int type = 0;
    int length = 0;
};

// The type specifier at position, then "FUNCTION" after optional prefixes.
bool typedFunction(int position, bool prefixesAfter, Heading& h) {
    const int level = SYM.CURBLK;
    SYM.CURBLK = ST.blk[ST.depth].level;
    int type = 0, length = 0;
    FNDTYX(position, type, length);
    SYM.CURBLK = level;
    if (type <= 0 || type == TYPE_ATTRONLY) return false;
    h.type = type;
    if (type == TCHAR || type == TNCHAR) h.length = TSPW.CHARLEN;
    int p = position + length;
    if (prefixesAfter) {
        // The prefixes are accepted in this order only, RECURSIVE before PURE, and each moves p
        // past its own letters. For "INTEGERFUNCTIONF" at 1 the type is 7 long, so FUNCTION is
        // sought at 8 and the name starts at 16.
        if (stmtMatch(p, "RECURSIVE")) h.recursive = true, p += 9;
        if (stmtMatch(p, "PURE")) h.pure = true, p += 4;
    }
    if (!stmtMatch(p, "FUNCTION")) return false;
    h.kind = KFUNC;
    h.nameAt = p + 8;
    return true;
}

// The untyped headings are tried first by their full text. What is left must have a type
// specifier, either after a leading RECURSIVE or PURE or at the very start; only in the latter
// case may prefixes follow the type.
bool bodyHeading(Heading& h) {
    static constexpr struct {
        std::string_view text;
        int kind;
        bool recursive, pure;
    } FORMS[] = {{"PURESUBROUTINE", KSUB, false, true}, {"SUBROUTINE", KSUB, false, false},
                 {"RECURSIVESUBROUTINE", KSUB, true, false}, {"FUNCTION", KFUNC, false, false},
                 {"RECURSIVEFUNCTION", KFUNC, true, false}, {"PUREFUNCTION", KFUNC, false, true}};
    for (const auto& f : FORMS) {
        if (!stmtMatch(1, f.text)) continue;
        h.kind = f.kind;
        h.recursive = f.recursive;
        h.pure = f.pure;
        h.nameAt = static_cast<int>(f.text.size()) + 1;
        return true;
    }
    if (stmtMatch(1, "RECURSIVE")) {
        h.recursive = true;
        return typedFunction(10, false, h);
    }
    if (stmtMatch(1, "PURE")) {
        h.pure = true;
        return typedFunction(5, false, h);
    }
    return typedFunction(1, true, h);
}

// Symbols of the heading's dummy list, in order; an alternate return is 0.
// Only entries 1..n are ever read: the room is left unfilled, a body
// heading being read for every interface body.
struct DummyList {
    int n = 0;
    std::array<int, TKT_MAX + 1> tok;
    std::array<int, TKT_MAX + 1> pnt;
};

// Reads a body's heading in a fixed order: the procedure's name at the block's level, then, one
// level up, the dummies and the RESULT name. An error after the level was raised leaves it raised;
// F90INTER restores the caller's level at its end.
Go bodyStart() {
    Block& b = ST.blk[ST.depth];
    Heading h;
    if (!bodyHeading(h) || !isLetterChar(stmtChar(h.nameAt))) {
        MESOUT(MSG_S, 450, " ", 0);
        return Go::Error;
    }
    std::string name;
    int p = h.nameAt;
    for (; stmtChar(p) != '\0' && stmtChar(p) != '('; ++p) {
        if (!isNameChar(stmtChar(p))) {
            MESOUT(MSG_S, 65, " ", 0);
            return Go::Error;
        }
        name.push_back(stmtChar(p));
    }
    const int s = LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_DECLARE, b.level);
    if (!validSym(s)) return Go::Fatal;
    // The procedure joins the list before the checks on its kind and arguments, so a rejected body
    // is in the list too; the error path then skips blockEnd and the list is not stored.
    if (!pushProcedure(s)) return Go::Fatal;
    ST.proc = s;
    if (defaultPrivate()) setSymBit(1, s, BS1PRIVT);
    SYM.Kd[s] = static_cast<std::int16_t>(h.kind);
    SYM.Dlen[s] = static_cast<std::int16_t>(h.length);
    setSymBit(1, s, BS1NOSPC);
    if (h.type > 0)
        SYM.Ty[s] = static_cast<std::int16_t>(h.type);
    else if (h.kind == KFUNC)
        setSymBit(2, s, BS2UNTYP);
    if (h.kind == KFUNC) {
        // St is about to be overwritten with ST_RESULT, so the fact that the function is itself a
        // dummy argument is saved in a bit first.
        if (SYM.St[s] == ST_DUMMY) setSymBit(3, s, BS3DUMAR);
        SYM.St[s] = ST_RESULT;
    }
    if (h.recursive) setSymBit(1, s, BS1RECUR);
    if (h.pure) setSymBit(4, s, BS4PURE);

    // 8.1-8.2: the kind the block allows.
    if ((b.type == IF_OPERATOR && b.ptr == NEQUAL && h.kind != KSUB) ||
        ((b.type == IF_OPERATOR || b.type == IF_USEROP) && b.ptr != NEQUAL && h.kind != KFUNC)) {
        // Assignment can be defined only by subroutines, and an operator only by functions.
        MESOUT(MSG_S, 452, " ", s);
        return Go::Error;
    }
    // All specifics of a generic or operator must be of one kind; the bodies of a plain block are
    // unrelated and may mix.
    if (b.bodies > 0 && b.type != IF_PLAIN && h.kind != b.lastKind) {
        MESOUT(MSG_S, 453, " ", s);
        return Go::Error;
    }

    // 8.3-8.4: the body's scope and its dummy list.
    ++SYM.CURBLK;
    SYM.HDRSYM = SYM.SYMCNT;
    DummyList dl;
    int lexed = 0;
    // The lexed list, entries 1..lexed.
    std::array<int, TKT_MAX + 1> lexTok, lexPnt;
    int q = p;  // the last character of the heading proper
    if (stmtChar(p) == '(' && stmtChar(p + 1) != '\0') {
        PSCOPE.PROCHEAD = true;
        LXANLZ(-(p + 1));
        PSCOPE.PROCHEAD = false;
        q = TKT.LXSTOP;
        if (stmtChar(q) != ')') {
            MESOUT(MSG_S, 68, " ", s);
            return Go::Error;
        }
        lexed = std::max(TKT.MT - 1, 0);
        // The list is copied because the token table is shared and the next LXANLZ call refills
        // it.
        for (int t = 1; t <= lexed; ++t) {
            lexTok[t] = TKT.TKN[t];
            lexPnt[t] = TKT.TKP[t];
        }
    } else if (stmtChar(p) == '(') {
        q = p;
    }

    // 8.5: RESULT.
    if (stmtChar(q + 1) != '\0') {
        // q stands on the closing parenthesis of the dummy list, so any text after it has to be a
        // RESULT clause.
        const int r = q + 1;
        int last = r;
        while (stmtChar(last + 1) != '\0') ++last;
        // "RESULT(" is 7 characters, so the name starts at r + 7 and last must lie beyond it. With
        // r at 20, "RESULT(X)" has X at 27 and last at 28; an empty "RESULT()" has last at 27 and
        // fails.
        bool ok = h.kind == KFUNC && stmtMatch(r, "RESULT(") && stmtChar(last) == ')' && last > r + 7;
        std::string rname;
        for (int k = r + 7; ok && k < last; ++k) {
            if (!isNameChar(stmtChar(k))) ok = false;
            rname.push_back(stmtChar(k));
        }
        if (!ok) {
            MESOUT(MSG_S, 90, " ", 0);
            return Go::Error;
        }
        const int res = LKUPNM(rname, static_cast<int>(rname.size()), LK_ORDINARY, LK_DECLARE, SYM.CURBLK);
        if (!validSym(res)) return Go::Fatal;
        if (rname == name) MESOUT(MSG_S, 668, " ", s);
        SYM.Kd[s] = KFUNC;
        // From here the separate result carries the type, length and ST_RESULT status, and the
        // function points to it through Equv. Kd still marks s as a function, which bodyEnd relies
        // on.
        SYM.St[s] = 1;
        SYM.Equv[s] = static_cast<std::int16_t>(res);
        SYM.Dlen[res] = SYM.Dlen[s];
        SYM.Ty[res] = SYM.Ty[s];
        SYM.St[res] = ST_RESULT;
    }

    // 8.6: a second interface body in the same scope.
    auto hasBody = [&](int t) {
        return validSym(t) && SYM.Ptkd[t] > 0 && (SYM.Kd[t] == KFUNC || SYM.Kd[t] == KSUB || SYM.St[t] == ST_RESULT) &&
               SYM.Block[t] == b.level;
    };
    // This must come before the new list is stored in Ptkd below, as a positive Ptkd is what marks
    // an earlier body; afterwards a body with arguments could match itself.
    if (hasBody(s) || (SYM.Ptkd[s] <= 0 && hasBody(SYM.Actv[s]))) MESOUT(MSG_S, 753, " ", s);

    // 8.7: the dummies.
    for (int t = 1; t <= lexed; ++t) {
        // Commas are dropped and an asterisk keeps its place as an alternate return, so "(A,*,B)"
        // gives n = 3 with the pointers A, 0, B.
        if (lexTok[t] == NIDENT && validSym(lexPnt[t])) {
            const int d = lexPnt[t];
            SYM.St[d] = ST_DUMMY;
            setSymBit(3, d, BS3DUMAR);
            setSymBit(1, d, BS1NOSPC);
            setSymBit(3, d, BS3INTFC);
            ++dl.n;
            dl.tok[dl.n] = NIDENT;
            dl.pnt[dl.n] = d;
        } else if (lexTok[t] == NTIMES) {
            ++dl.n;
            dl.tok[dl.n] = TK_ALTRET;
            dl.pnt[dl.n] = 0;
        }
    }
    SYM.Args[s] = static_cast<std::int16_t>(dl.n);
    setSymBit(4, s, BS4HASBODY);

    // 8.8-8.9: operator blocks.
    if (b.type == IF_OPERATOR || b.type == IF_USEROP) {
        // The first body fixes the operator's argument count; each later one is compared with the
        // body before it.
        if (b.bodies == 0 && b.type == IF_USEROP) SYM.Args[b.ptr] = static_cast<std::int16_t>(dl.n);
        if (b.bodies > 0 && dl.n != b.lastArgs) {
            if (b.type == IF_OPERATOR)
                MESOUT(MSG_S, 170, " ", s);
            else
                MESOUT(MSG_W, 709, " ", s);
            return Go::Error;
        }
        if (dl.n < 1 || dl.n > 2) {
            MESOUT(MSG_S, 454, " ", s);
            return Go::Error;
        }
        if (b.type == IF_OPERATOR && plusOrMinus(b.ptr)) {
            int code = b.ptr;
            // The number of dummies settles whether plus or minus is unary or binary: OPERATOR(-)
            // with one dummy turns from NMINUS into NUMNUS. The new code goes to the block, the
            // table entry and the XBINTF entry together, so that the three stay in step.
            if (dl.n == 1) code = code == NPLUS ? NUPLUS : code == NMINUS ? NUMNUS : code;
            if (dl.n == 2) code = code == NUPLUS ? NPLUS : code == NUMNUS ? NMINUS : code;
            b.ptr = code;
            if (b.entry > 0) IFTAB.Ptr[b.entry] = code;
            if (xilSlot(b.xbintf)) XIL.P1[b.xbintf] = code;
        }
    }
    ++b.bodies;
    b.lastKind = h.kind;
    b.lastArgs = dl.n;

    // 8.10: the dummy list kept, XPROCD.
    int expr = 0;
    if (dl.n > 0) {
        // Two forms are kept: the list as lexed, commas included, for the XPROCD entry, and the
        // cleaned list in Ptkd, from which bodyEnd reads the operands.
        expr = EXPADD(lexed, lexTok.data(), lexPnt.data());
        const int list = SFTADD(dl.n, dl.tok.data(), dl.pnt.data());
        if (RUN.ABANDON) return Go::Fatal;
        SYM.Ptkd[s] = static_cast<std::int16_t>(list);
    }
    XILADD(XPROCD, s, expr, 0);
    attachComments();

    // 8.11: the body starts from the unit's IMPLICIT rules.
    for (int c = 1; c <= NCLASS; ++c) {
        SYM.IMPTYB[c] = SYM.IMPTYA[c];
        SYM.IMPLNB[c] = SYM.IMPLNA[c];
    }
    // Symbols above this mark are the ones entered by the body's declaration part; bodyEnd marks
    // them as belonging to an interface.
    ST.bodyMark = SYM.SYMCNT;
    return Go::Loop;
}

// ---- The body's END.

bool intentIn(int d) { return symBit(1, d, BS1IN) && !symBit(1, d, BS1OUT); }

Go bodyEnd() {
    Block& b = ST.blk[ST.depth];
    const int s = ST.proc;
    for (int k = ST.bodyMark + 1; k <= SYM.SYMCNT && k <= SYM_LAST; ++k) {
        setSymBit(1, k, BS1NOSPC);
        setSymBit(3, k, BS3INTFC);
    }
    // The declaration part must have stopped at the body's END with no procedure current; any
    // other statement here is an error.
    if (!RUN.ENDUNIT || PSCOPE.CURPROC != 0) {
        MESOUT(MSG_S, 450, " ", 0);
        return Go::Error;
    }
    RUN.ENDUNIT = false;
    const bool function = SYM.Kd[s] == KFUNC || SYM.St[s] == ST_RESULT;
    // Character 4 is the first one after END. A bare END is enough; otherwise the word must fit
    // the procedure's kind, and a name is optional: in "ENDFUNCTIONF" the word starts at 4 and the
    // name at 12.
    if (stmtChar(4) != '\0') {
        const std::string_view word = function ? "FUNCTION" : "SUBROUTINE";
        if (!stmtMatch(4, word)) {
            MESOUT(MSG_S, 440, " ", 0);
            return Go::Error;
        }
        const int at = 4 + static_cast<int>(word.size());
        if (stmtChar(at) != '\0') {
            if (!isLetterChar(stmtChar(at))) {
                MESOUT(MSG_S, 450, " ", 0);
                return Go::Error;
            }
            std::string name;
            for (int k = at; stmtChar(k) != '\0'; ++k) {
                if (!isNameChar(stmtChar(k))) {
                    MESOUT(MSG_S, 90, " ", 0);
                    return Go::Error;
                }
                name.push_back(stmtChar(k));
            }
            // The name is looked up at the block's level, where bodyStart declared it, because
            // CURBLK is still the body's level.
            const int known = LKUPNM(name, static_cast<int>(name.size()), LK_ORDINARY, LK_FIND, b.level);
            if (known < 1) {
                MESOUT(MSG_S, 440, name, -2);
                return Go::Error;
            }
            if (known != s && SYM.Npnt[known] != SYM.Npnt[s]) {
                MESOUT(MSG_S, 440, " ", known);
                return Go::Error;
            }
        }
    }
    XILADD(XEPROC, s, 0, 0);
    attachComments();

    // 9.5: INTENT of operator and assignment operands.
    if (b.type == IF_OPERATOR || b.type == IF_USEROP) {
        int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1], n = 0;
        if (SYM.Ptkd[s] > 0) SFTGET(SYM.Ptkd[s], tok, pnt, n);
        for (int k = 1; k <= n; ++k) {
            const int d = pnt[k];
            // Alternate returns have no symbol and are passed over.
            if (tok[k] != NIDENT || !validSym(d)) continue;
            bool good = intentIn(d);
            // For assignment the first operand must be output, with input allowed as well, and the
            // second input only; for operators each operand must be input only. A violation gives
            // a message but does not end the block.
            if (b.type == IF_OPERATOR && b.ptr == NEQUAL)
                good = k == 1 ? symBit(1, d, BS1OUT) : k == 2 ? intentIn(d) : true;
            if (!good) MESOUT(MSG_S, 456, " ", d);
        }
    }

    // ZFRMSYMS needs the body's level, so it is called before CURBLK is lowered.
    ZFRMSYMS(SYM.CURBLK);
    // In a nested block the level must fall back to that of the enclosing body, whose declarations
    // go on afterwards. At depth 0 it stays up, so the next body gets a higher level of its own.
    if (ST.depth > 0) --SYM.CURBLK;
    ST.proc = 0;
    readStatement();
    return Go::Loop;
}

// ---- END INTERFACE.

Go blockEnd() {
    Block& b = ST.blk[ST.depth];
    // With listStart 3 and nprocs 4, n is 2. The copy in own is 1-based like the lists of SFTADD
    // and has room for merged procedures.
    int n = ST.nprocs - b.listStart + 1;
    std::array<int, INTF_PROCS_MAX + 1> own{};
    for (int k = 1; k <= n; ++k) own[k] = ST.procs[b.listStart + k - 1];
    // Bodies in a default-private module were marked private when read. If the generic is public,
    // that mark is taken off again, except for module procedures, which keep their own access.
    if (defaultPrivate() && b.type == IF_GENERIC && !symBit(1, b.ptr, BS1PRIVT))
        for (int k = 1; k <= n; ++k)
            if (!symBit(1, own[k], BS1MODPR)) clearSymBit(1, own[k], BS1PRIVT);
    if (n > 0 && b.entry > 0) {
        // The entry was already filled by an earlier block of the same generic or operator. Its
        // procedures are added after the new ones, and the joined list replaces the old index.
        if (IFTAB.Lst[b.entry] > 0) {
            int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1], m = 0;
            SFTGET(IFTAB.Lst[b.entry], tok, pnt, m);
            if (n + m > INTF_PROCS_MAX) {
                MESOUT(MSG_F, 11, "INTERFACE procedures", -1);
                return Go::Fatal;
            }
            for (int k = 1; k <= m; ++k) {
                if (b.type == IF_USEROP && validSym(pnt[k]) && SYM.Args[pnt[k]] != SYM.Args[own[n]])
                    MESOUT(MSG_W, 709, " ", pnt[k]);
                own[++n] = pnt[k];
            }
        }
        std::array<int, INTF_PROCS_MAX + 1> tok{};
        for (int k = 1; k <= n; ++k) tok[k] = NIDENT;
        const int list = SFTADD(n, tok.data(), own.data());
        if (RUN.ABANDON) return Go::Fatal;
        IFTAB.Lst[b.entry] = list;
    }
    // Gives the block's slots back, so the enclosing block's procedures are again the tail of the
    // list.
    ST.nprocs = b.listStart - 1;
    XILADD(XEINTF, xilPtr(b), 0, 0);
    attachComments();
    bool modulePrcs = false;
    for (int k = 1; k <= n; ++k)
        if (symBit(1, own[k], BS1MODPR)) modulePrcs = true;
    // The specifics are checked against each other only if none is a module procedure, counting
    // those merged from earlier blocks. A nonzero result ends the whole read with status -4.
    if (n > 0 && !modulePrcs && b.type != IF_PLAIN && F90CHKXF(&own[1], n) != 0) {
        ST.status = -4;
        return Go::Return;
    }
    // Below 0 means the outermost block was closed and the work is done; otherwise step resumes
    // the enclosing body.
    if (--ST.depth < 0) {
        ST.depth = 0;
        return Go::Return;
    }
    return Go::Loop;
}

// ---- The statements between and inside bodies.

// The body's declaration part; a nested INTERFACE statement opens the
// next depth.
Go bodyDeclarations() {
    const int phase = RUN.PHASE;
    RUN.PHASE = PHASE_SPEC;
    // DCLPSR reads statements itself and needs the reader's own line count; the message line is
    // set again once it returns.
    LINES.back();
    DCLPSR(1);
    LINES.statement();
    if (RUN.ABANDON) return Go::Abandoned;
    RUN.PHASE = phase;
    if (!RUN.ENDUNIT && !RUN.ENDINPUT && kw("INTERFACE") && !STMT.zeroEquals) {
        // Depth is an index into blk, so it must stay below INTF_DEPTH_MAX.
        if (ST.depth + 1 >= INTF_DEPTH_MAX) {
            MESOUT(MSG_F, 11, "INTERFACE depth", -1);
            return Go::Fatal;
        }
        ++ST.depth;
        // Bodies of the nested block overwrite proc and bodyMark, so those of the enclosing body
        // are saved under the new depth before blockStart runs.
        ST.outerProc[ST.depth] = ST.proc;
        ST.outerMark[ST.depth] = ST.bodyMark;
        return blockStart();
    }
    if (RUN.ENDINPUT) return Go::Fatal;
    return bodyEnd();
}

// One statement between the bodies of the innermost open block, or the
// resumption of the enclosing body after a nested block closed.
Go step(bool& resumeBody) {
    if (resumeBody) {
        resumeBody = false;
        return bodyDeclarations();
    }
    if (RUN.ENDINPUT || RUN.ABANDON) return Go::Fatal;
    if (kw("MODULEPROCEDURE")) return moduleProcedure();
    if (kw("ENDINTERFACE")) {
        const int depth = ST.depth;
        const Go g = blockEnd();
        // The saved values lie under the depth of the block just closed, which is why depth was
        // copied before blockEnd lowered it.
        if (g == Go::Loop && ST.depth < depth) {
            resumeBody = true;
            ST.proc = ST.outerProc[depth];
            ST.bodyMark = ST.outerMark[depth];
        }
        return g;
    }
    // Anything that is neither MODULE PROCEDURE nor END INTERFACE has to be the heading of a body.
    const Go g = bodyStart();
    if (g != Go::Loop) return g;
    return bodyDeclarations();
}

}  // namespace

// Returns 0 when the block was read, -4 after an error and -6 after a fatal one or the end of
// input; an abandoned run returns the status reached so far. The caller's level, current procedure
// and INTFBODY flag are put back on each of these ways out.
int F90INTER() {
    Trace trace{"F90INTER"};
    const int level = SYM.CURBLK, proc = PSCOPE.CURPROC;
    const bool outerBody = PSCOPE.INTFBODY;
    PSCOPE.INTFBODY = true;
    // Everything is started afresh, so this must not be called again while a block is open; nested
    // blocks go through blockStart with a higher depth instead.
    ST = State{};
    LINES.statement();
    int result = 0;
    bool resumeBody = false;
    for (Go g = blockStart(); g != Go::Return;) {
        if (g == Go::Error) {
            result = errorPath();
            break;
        }
        if (g == Go::Fatal) {
            result = fatalPath();
            break;
        }
        if (g == Go::Abandoned) {
            skipBlock();
            result = ST.status;
            break;
        }
        g = step(resumeBody);
        if (g == Go::Return) result = ST.status;
    }
    // Covers a bad INTERFACE statement, for which blockStart returns Go::Return and the loop is
    // never entered.
    if (ST.status != 0 && result == 0) result = ST.status;
    LINES.back();
    for (int c = 1; c <= NCLASS; ++c) {
        // The bodies used the B tables for their IMPLICIT rules, so these are set back to the
        // default types on the way out.
        SYM.IMPTYB[c] = SYM.DEFTYP[c];
        SYM.IMPLNB[c] = 0;
    }
    SYM.CURBLK = level;
    PSCOPE.CURPROC = proc;
    PSCOPE.INTFBODY = outerBody;
    ST.nprocs = 0;
    return result;
}

// Turns operator text into a token, or a user operator into its negated symbol; 0 means neither.
// Both spellings give the same token, so "==" and ".eq." both return NEQ.
int operatorCode(std::string_view text) {
    static constexpr struct {
        std::string_view text;
        int token;
    } OPS[] = {{"*", NTIMES},   {"/", NDIVID},   {"+", NPLUS},    {"-", NMINUS},   {"<", NLT},
               {">", NGT},      {"**", NEXPON},  {"//", NCNCAT},  {"==", NEQ},     {"/=", NNE},
               {"<=", NLE},     {">=", NGE},     {".EQ.", NEQ},   {".NE.", NNE},   {".LT.", NLT},
               {".LE.", NLE},   {".GT.", NGT},   {".GE.", NGE},   {".OR.", NOR},   {".NOT.", NNOT},
               {".AND.", NAND}, {".EQV.", NEQV}, {".NEQV.", NNEQV}};
    std::string upper(text);
    for (char& c : upper) c = upperAscii(c);
    for (const auto& o : OPS)
        if (o.text == upper) return o.token;
    // A user operator needs a dot at each end and something between them.
    if (upper.size() < 3 || upper.front() != '.' || upper.back() != '.') return 0;
    if (upper == ".TRUE." || upper == ".FALSE.") {
        MESOUT(MSG_S, 655, " ", 0);
        return 0;
    }
    // The symbol is entered with its dots. They count in the length test below, so the longest
    // name accepted without the vendor option has 29 characters between them.
    const int s = LKUPNM(upper, static_cast<int>(upper.size()), LK_ORDINARY, LK_DECLARE, SYM.CURBLK);
    if (!validSym(s)) return 0;
    if (upper.size() > 31 && !OPT.VENDOREXT) {
        MESOUT(MSG_S, 5, " ", s);
        return 0;
    }
    return -s;
}

int F90INTOP(int position) {
    Trace trace{"F90INTOP"};
    const int last = STMT.NT - 1;
    // The closing parenthesis must be the statement's last character. In "INTERFACEOPERATOR(+)"
    // position is 19 and last is 20, so the text is "+".
    if (last < 1 || stmtChar(last) != ')') return 0;
    std::string text;
    for (int k = position; k < last && static_cast<int>(text.size()) < INTOP_WORK; ++k) text.push_back(stmtChar(k));
    return operatorCode(text);
}

// Tidies the plus and minus entries in two passes, first settling unary or binary, then joining
// entries with the same code. Returns -1 when a joined list does not fit or cannot be stored. The
// token table is used as work space, so its contents are lost.
int F90INFRS() {
    Trace trace{"F90INFRS"};
    if (IFTAB.count == IFTAB_OVERFLOWED) return 0;
    const int count = std::min(IFTAB.count, IFTAB_MAX);
    if (unitIsModule()) {
        for (int e = 1; e <= count; ++e) {
            if (IFTAB.Type[e] != IF_OPERATOR || !plusOrMinus(IFTAB.Ptr[e]) || IFTAB.Lst[e] <= 0) continue;
            int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1], n = 0;
            SFTGET(IFTAB.Lst[e], tok, pnt, n);
            if (n < 1 || !validSym(pnt[1])) continue;
            int& p = IFTAB.Ptr[e];
            // moduleProcedure leaves the code as the INTERFACE statement gave it, so here the
            // argument count of the first listed procedure decides, as the dummy count does in
            // bodyStart.
            if (SYM.Args[pnt[1]] == 1) p = p == NPLUS ? NUPLUS : p == NMINUS ? NUMNUS : p;
            if (SYM.Args[pnt[1]] == 2) p = p == NUPLUS ? NPLUS : p == NUMNUS ? NMINUS : p;
        }
    }
    for (int i = 1; i <= count; ++i) {
        if (IFTAB.Type[i] != IF_OPERATOR || !plusOrMinus(IFTAB.Ptr[i])) continue;
        TKT.MT = 0;
        bool merged = false;
        for (int j = i + 1; j <= count; ++j) {
            if (IFTAB.Type[j] != IF_OPERATOR || IFTAB.Ptr[j] != IFTAB.Ptr[i]) continue;
            // Entry i's own list is loaded once, at the first match, and the later lists go behind
            // it: (A,B) and (C) become (A,B,C).
            if (!merged && IFTAB.Lst[i] > 0) SFTGET(IFTAB.Lst[i], &TKT.TKN[0], &TKT.TKP[0], TKT.MT);
            merged = true;
            if (IFTAB.Lst[j] > 0) {
                int tok[SFTB_MAX + 1], pnt[SFTB_MAX + 1], n = 0;
                SFTGET(IFTAB.Lst[j], tok, pnt, n);
                if (TKT.MT + n > TKT_MAX - 1) {
                    MESOUT(MSG_S, 11, "F90INFRS", -1);
                    return -1;
                }
                for (int k = 1; k <= n; ++k) {
                    ++TKT.MT;
                    TKT.TKN[TKT.MT] = tok[k];
                    TKT.TKP[TKT.MT] = pnt[k];
                }
            }
            // The joined entry stays in its slot but is voided, so other indexes do not shift and
            // the outer loop passes over it.
            IFTAB.Type[j] = -1;
            IFTAB.Ptr[j] = 0;
            IFTAB.Lst[j] = 0;
        }
        // If none of the joined entries had procedures there is nothing to store, and entry i
        // keeps its empty list.
        if (merged && TKT.MT > 0) {
            IFTAB.Lst[i] = SFTADD(TKT.MT, &TKT.TKN[0], &TKT.TKP[0]);
            if (IFTAB.Lst[i] == 0) return -1;
        }
    }
    return 0;
}

}  // namespace zolt
