#include "writer/tdyout.h"

#include "core/rpnbuf.h"
#include "core/scratch.h"
#include "expr/sotb.h"
#include "writer/opndtext.h"

#include <cctype>
#include <string>
#include <vector>

#include <algorithm>
#include <array>

#include "core/bits.h"
#include "core/dotb.h"
#include "core/msg.h"
#include "core/symtab.h"
#include "core/trace.h"
#include "core/xil.h"
#include "core/xiledit.h"
#include "source/echo.h"
#include "core/options.h"
#include "core/runstate.h"
#include "core/ctab.h"
#include "core/exptab.h"
#include "core/tokens.h"
#include "source/srcread.h"
#include "core/scope.h"
#include "core/unitflags.h"
#include "core/dpwords.h"
#include "parser/usestmt.h"
#include "writer/declwriters.h"
#include "writer/assign.h"
#include "writer/banner.h"
#include "writer/blockstmt.h"
#include "writer/enddecl.h"
#include "writer/entrystmt.h"
#include "writer/headings.h"
#include "writer/intfblock.h"
#include "writer/structdecl.h"
#include "writer/implicit.h"
#include "writer/copythrough.h"
#include "writer/copythru.h"
#include "writer/untrns.h"
#include "writer/listwriter.h"
#include "writer/typedecl.h"
#include "writer/comments.h"
#include "writer/copylines.h"
#include "writer/dostmt.h"
#include "writer/fmtwriter.h"
#include "writer/labels.h"
#include "writer/ifheader.h"
#include "writer/includes.h"
#include "writer/iowriter.h"
#include "writer/names.h"
#include "core/calledlist.h"
#include "core/tmpwords.h"
#include "writer/opndtext.h"
#include "writer/tdybuf.h"
#include "writer/tmpnames.h"
#include "writer/trace.h"
#include "writer/vecwriter.h"
#include "writer/wherestmt.h"
#include "writer/xrefbox.h"
#include "writer/writerwords.h"

namespace zolt {

WriterUnitWords WUW;

void resetWriterUnitWords() {
    WUW = WriterUnitWords{};
    resetCalledRoutines();
}

namespace {

constexpr int FMT_CONTROL = 9000000;  // format words from here on name a control list

bool inXil(int e) { return e >= 1 && e <= XILT_MAX; }
// The echo line of an entry's statement (its comment ranges are echo lines).
int lin(int e) { return ekoLineOf(wideLow(XIL.LINSEQ[e])); }
int ecr(int e) { return wideHigh(XIL.ECRL[e]); }
int ecl(int e) { return wideLow(XIL.ECRL[e]); }
int icr(int e) { return wideHigh(XIL.ICRS[e]); }
int ics(int e) { return wideLow(XIL.ICRS[e]); }
// The first source line of an entry's statement, its comment lines included.
int startLine(int e) { return ecl(e) > 0 && ecr(e) > 0 ? std::min(ecr(e), lin(e)) : lin(e); }

bool loopSlot(int L) { return L >= 1 && L <= DOTB_MAX; }

// Statements of the executable part that this writer writes.
bool writtenCase(int op) {
    switch (op) {
        case XASSGN: case XVASGN: case XPASGN: case XDO: case XTHEN: case XELSIF: case XELSE: case XENDIF:
        case XGOTO: case XIFGO: case XCGOTO: case XAGOTO: case XASSNL: case XSTOP: case XPAUSE: case XRETRN:
        case XCALL: case XENDDO: case XLABEL: case XTEXT: case XFORMT: case XNOOP: case XPRINT:
        case XREAD: case XWRITE: case XTYPEX: case XACCPT: case XBCKSP: case XENDFL: case XREWND:
        case XINQRE: case XOPEN: case XCLOSE: case XLEAVE: case XCYCLE: case XARTHF: case XENTRY: case XNMLST:
        case XFORAL: case XE4ALL: case XNLIFY: case XSTMFN: case XAWAIT: case XADVCE: case XDIREC: case XDATA3:
            return true;
        default: return isBlockStatement(op) || isVectorEntry(op) || isWhereStatement(op);
    }
}

// An opcode's answer of test, for every opcode, read once per entry.
using OpTable = std::array<bool, XOPR_LAST + 1>;
OpTable opTable(bool (*test)(int)) {
    OpTable t{};
    for (int op = 0; op <= XOPR_LAST; ++op) t[static_cast<std::size_t>(op)] = test(op);
    return t;
}

const OpTable WRITTEN_OPS = opTable(writtenCase);

bool written(int op) {
    return op >= 0 && op <= XOPR_LAST ? WRITTEN_OPS[static_cast<std::size_t>(op)] : writtenCase(op);
}

// The unit's layout for writing: the XEXEC entry, the XEPROC entry and the
// last source line. A unit is written only when every statement of its
// executable part has a writer here; the declaration part and END are
// copied from the source as they stand.
struct UnitPlan {
    int exec = 0;
    int end = 0;
    int endLine = 0;  // first line of the END copied from the source
    int lastLine = 0;
    bool ok = false;
    int declOp = 0;  // an entry of the declaration part without a writer
    int stmtOp = 0;  // the same when the declarations are written from their entries
    bool heading = false;  // the unit has its heading entry
    int headingEntry = 0;  // its XPROCD entry
    bool contains = false;  // the unit has a CONTAINS part of its own
    std::string why;  // why the unit is copied as read (message insert)
};

// Entries of the declaration part outside the declarations that the
// regenerated form writes.
bool declWritten(int op) {
    switch (op) {
        case XPROCD: case XBDECL: case XDECLR: case XIMPLC: case XNDDCL: case XEXEC: case XNOOP: case XECHO:
        case XCMMNT: case XENTRY: case XSTMFN: case XDIREC:
            return true;
        default: return false;
    }
}

// Declaration statements written from their entries.
bool statementWrittenCase(int op) {
    switch (op) {
        case XDTYPE: case XPARAM: case XCOMMN: case XEQUIV: case XDATA2: case XNMLST: case XEXTRN: case XDCL:
        case XTEXT: case XDATA: case XDATA3: case XBINTF: case XFORMT: case XBDERT: case XEDERT:
            return true;
        case XBSTRC: case XESTRC: case XBUNIO: case XEUNIO: case XBMAP: case XEMAP: case XRECRD: return true;
        default: return declWritten(op);
    }
}

const OpTable STATEMENT_OPS = opTable(statementWrittenCase);

bool statementWritten(int op) {
    return op >= 0 && op <= XOPR_LAST ? STATEMENT_OPS[static_cast<std::size_t>(op)] : statementWrittenCase(op);
}

// Why a declaration part with entry op outside its declarations is not
// regenerated (the insert of the message).
std::string declRefusal(int op) {
    switch (op) {
        case XINCLD: case XNDINC: return "INCLUDE line";
        case XUSE: return "USE statement";
        case XENTRY: return "ENTRY statement";
        case XFORMT: return "FORMAT statement";
        case XBINTF: return "INTERFACE block";
        case XDATA: case XDATA2: case XDATA3: return "DATA statement";
        case XTEXT: return "copied statement";
        default: return "declaration";
    }
}

// DATA and FORMAT statements between the statement functions and the
// first executable statement: written in place like those after it.
bool afterDeclarations(int op, bool afterEnd) {
    return afterEnd && (op == XDATA || op == XDATA2 || op == XDATA3 || op == XFORMT);
}

// No statement copied by its source line numbers (a copied statement,
// echoed declarations, an include) stands at or after a line split at ";".
bool sourceLinesBeforeSplits() {
    const auto unsplitTo = [](int line) { return ekoLineOf(line + 1) == line + 1; };
    for (int e = 1, guard = 0; inXil(e) && guard < XILT_MAX; e = XIL.NXT[e], ++guard) {
        const int op = XIL.OPR[e];
        if (op == XENDTK) break;
        if (op == XTEXT && !unsplitTo(XIL.P2[e] + std::max(XIL.P3[e], 1) - 1)) return false;
        if (op == XECHO && !unsplitTo(XIL.P2[e])) return false;
        if ((op == XINCLD || op == XNDINC) && !unsplitTo(wideLow(XIL.LINSEQ[e]))) return false;
    }
    return true;
}

UnitPlan planUnit() {
    UnitPlan u;
    // Lines split at ";" stand in the echo store beside their source line:
    // statements are placed by their echo lines, but a statement copied
    // from its source lines, an include and the copy-through and trace
    // layouts count source lines.
    if (EKO.SPLITS > 0 && (OPT.COPYTHRU || OPT.TRACEMODE || !sourceLinesBeforeSplits())) {
        u.why = "lines split at ;";
        return u;
    }
    bool copied = false;  // a statement copied from its source text
    bool relabel = false;
    bool inDecls = false;  // between XDECLR and XNDDCL
    bool afterEnd = false;  // past XNDDCL: statement functions, DATA and FORMAT
    int lastStmt = 0;
    int region = 0;  // translated regions open
    bool inContains = false;  // after a generated CONTAINS
    int procs = 0;            // generated procedures open
    int contained = 0;        // contained procedures of the unit's CONTAINS part open
    bool containedDecls = false;  // in the heading and declarations of one
    // Open DO loops and IF blocks: a unit whose loop ends inside a block
    // opened in the loop (or the reverse) is not written.
    std::vector<int> open;
    for (int e = 1, guard = 0; inXil(e) && guard < XILT_MAX; e = XIL.NXT[e], ++guard) {
        const int op = XIL.OPR[e];
        if (op == XENDTK) {
            u.lastLine = XIL.P2[e];
            break;
        }
        if (u.contains && u.end == 0) {
            // The unit's own CONTAINS part: each procedure's declarations are
            // written from their entries, its statements like the unit's.
            if (op == XPROCD) {
                if (!open.empty()) {
                    u.why = "open block";
                    return u;
                }
                ++contained;
                containedDecls = true;
                continue;
            }
            if (op == XCONTS) continue;
            if (op == XEPROC && contained > 0) {
                --contained;
                continue;
            }
            if (containedDecls) {
                if (op == XEXEC) containedDecls = false;
                else if (op == XBINTF) {
                    const int end = interfaceBlockEnd(e);
                    if ((end == 0 || !interfaceBlockRefusal(e).empty()) && u.stmtOp == 0) u.stmtOp = op;
                    if (end != 0) e = end;
                } else if (!statementWritten(op) && u.stmtOp == 0) {
                    u.stmtOp = op;
                }
                continue;
            }
        }
        if (u.exec == 0) {
            // An INTERFACE block is written whole or the unit is copied.
            if (op == XBINTF) {
                const int end = interfaceBlockEnd(e);
                if (end == 0 || !interfaceBlockRefusal(e).empty()) {
                    if (u.stmtOp == 0) u.stmtOp = op;
                    if (!inDecls && u.declOp == 0) u.declOp = op;
                }
                if (end != 0) e = end;
                continue;
            }
            // An include kept as its INCLUDE line: its statements stay in the file.
            if (op == XINCLD && keptIncludeLine(e)) {
                e = includeSpanEnd(e);
                continue;
            }
            if (op == XEXEC) u.exec = e;
            else if (op == XDECLR) inDecls = true;
            else if (op == XNDDCL) inDecls = false;
            else if (!inDecls && !declWritten(op) && !afterDeclarations(op, afterEnd) && op != XINCLD &&
                     op != XNDINC && op != XFORMT && u.declOp == 0)
                u.declOp = op;
            if (op == XNDDCL) afterEnd = true;
            if (!statementWritten(op) && u.stmtOp == 0) u.stmtOp = op;
            if (op == XPROCD) {
                u.heading = true;
                if (u.headingEntry == 0) u.headingEntry = e;
            }
            continue;
        }
        if (u.end != 0) continue;  // the ends of include levels
        // The procedures the translator made after its own CONTAINS: their
        // headings, dummy declarations and ENDs.
        if (op == XCONTS && XIL.P2[e] == CONTS_GENERATED && !inContains) {
            inContains = true;
            continue;
        }
        if (inContains && (op == XPROCD || (op == XEPROC && procs > 0) || (op == XDTYPE && procs > 0))) {
            procs += op == XPROCD ? 1 : op == XEPROC ? -1 : 0;
            continue;
        }
        if (op == XCONTS && !inContains && !u.contains) {
            // Declarations regenerated for a changed layout would be the
            // host's only.
            if (OPT.COPYTHRU && !OPT.TRACEMODE && OPT.MEMOPT_U) {
                u.why = "CONTAINS part";
                return u;
            }
            u.contains = true;
            continue;
        }
        if (op == XEPROC) {
            u.end = e;
            continue;
        }
        if (op != XNOOP && op != XDIREC && !inContains) lastStmt = e;
        // In copy-through mode only translated regions, DATA and ENTRY
        // statements are written; the other statements are copied.
        if (OPT.COPYTHRU && !OPT.TRACEMODE) {
            if (op == XBGNTR) ++region;
            else if (op == XENDTR && XIL.P2[e] != 1 && region > 0) --region;
            if (region == 0 && op != XENDTR && op != XDATA3 && op != XENTRY) continue;
        }
        // With modules an INCLUDE among the statements writes no line: its
        // statements are written in its place.
        const bool inlined = (op == XINCLD || op == XNDINC) && OPT.OLDNEWMODE && OPT.F90DECLS && OPT.COMMONMOD &&
                             !OPT.TRACEMODE && !OPT.COPYTHRU;
        if (!written(op) && !inlined) {
            const std::string_view name = XOPNAM(op);
            u.why = op == XINCLD || op == XNDINC || op == XENTRY || op == XFORMT
                        ? declRefusal(op)
                        : std::string(name.substr(1, name.find_last_not_of(' ')));
            return u;
        }
        if (op == XDO || op == XDOWHL || op == XDOUNT || op == XDOFVR || op == XTHEN || op == XSLCT) {
            open.push_back(op == XTHEN || op == XSLCT ? op : XDO);
        } else if (op == XENDDO || op == XENDIF || op == XNSLCT) {
            if (open.empty() || open.back() != (op == XENDDO ? XDO : op == XENDIF ? XTHEN : XSLCT)) {
                u.why = "crossed blocks";
                return u;
            }
            open.pop_back();
        }
        if (op == XTEXT && !namelistText(e)) {
            copied = true;
            // A statement copied as text may name variables no declaration holds.
            if (u.declOp == 0) u.declOp = XTEXT;
        }
        // A label standing alone before a copied statement would be written twice.
        if (op == XLABEL && inXil(XIL.NXT[e]) && XIL.OPR[XIL.NXT[e]] == XTEXT) {
            u.why = "labelled copy";
            return u;
        }
        if ((op == XPRINT || op == XTYPEX || op == XACCPT) && XIL.P2[e] >= FMT_CONTROL) {
            u.why = "PRINT format";
            return u;
        }
        // A FORMAT without its recorded edit list cannot be written back.
        if (op == XFORMT && XIL.P3[e] == 0) {
            u.why = "FORMAT edit list";
            return u;
        }
        if (op == XDO || op == XENDDO || op == XLABEL || op == XGOTO || op == XIFGO || op == XCGOTO || op == XARTHF)
            relabel = true;
    }
    // Copied statements keep their labels as read.
    if (copied && relabel && (OPT.RENUMLAB || OPT.RENUMFMT)) {
        u.why = "copied labels";
        return u;
    }
    // The layout the writer needs; a unit without it is copied as read.
    if (!open.empty()) u.why = "open block";
    else if (u.exec == 0 || !inXil(XIL.NXT[u.exec])) u.why = "no statements";
    else if (u.end == 0) u.why = "no END";
    else if (u.lastLine < 1 || u.lastLine > EKO.EKOCNT) u.why = "source lines";
    if (!u.why.empty()) return u;
    const int firstStmt = XIL.NXT[u.exec];
    u.endLine = startLine(u.end);
    // An END the reader supplied stands on the last statement's line; only
    // its own line, the last one, is copied.
    if (lastStmt != 0 && lin(u.end) == lin(lastStmt)) u.endLine = u.lastLine;
    u.ok = startLine(firstStmt) >= 1 && u.endLine >= startLine(firstStmt);
    if (!u.ok) u.why = "source lines";
    return u;
}

// A block keyword copied into line 1 at column col.
void blockKeyword(std::string_view upper, int col) {
    settleRun();
    TdyBuf& b = TDYBUF;
    const std::string_view word = keywordText(upper);
    const int at = std::clamp(col, 1, TDY_TEXT) - 1;
    for (std::size_t k = 0; k < word.size() && at + static_cast<int>(k) < TDY_TEXT; ++k) b.LINTXT[1][at + k] = word[k];
    b.LINCNT = 1;
    b.LINLEN[1] = std::min(at + static_cast<int>(word.size()), TDY_TEXT);
}

void appendName(int sym) {
    if (sym <= 0 || OPT.NEWOLDMODE) return;
    TDYANM(sym);
    settleRun();
    TdyBuf& b = TDYBUF;
    // A blank, then the name, while the line has room.
    const int n = std::max(b.NAMLEN, 0) + 1;
    for (int k = 0; k < n && b.LINLEN[1] + 1 < TDY_TEXT; ++k) b.LINTXT[1][b.LINLEN[1]++] = k == 0 ? ' ' : b.NAMTXT[k - 1];
}

int middleColumn(int step) { return TDYBUF.INDOVF > 0 ? TDYBUF.INDENT : std::max(TDYBUF.INDENT - step, 1); }

std::string labelText(int label) { return std::to_string(TDYLRN(label)); }

std::string comma() { return OPT.ARGCOMMA ? ", " : ","; }

// The labels of a computed or assigned GO TO: constants of a token string.
std::string labelList(int id) {
    std::string out;
    int start = 0, len = 0;
    EXPGET(id, start, len);
    for (int k = 0; k < len; ++k) {
        if (EXPTAB.TOK[start + k] != NCONST) continue;
        const int c = EXPTAB.PNT[start + k];
        const int value = c < 0 ? -c : ctValue(c);
        out += (out.empty() ? "" : ",") + labelText(value);
    }
    return out;
}

// IF (e) l1, l2, l3 from the condition and its (label, relation) pairs.
void writeArithmeticIf(int condition, int list) {
    int start = 0, len = 0;
    EXPGET(list, start, len);
    int lt = 0, eq = 0, gt = 0;
    for (int k = 0; k < len; ++k) {
        const int label = EXPTAB.TOK[start + k], rel = EXPTAB.PNT[start + k];
        if (rel == NLT || rel == NLE || rel == NNE) lt = label;
        if (rel == NEQ || rel == NLE || rel == NGE) eq = label;
        if (rel == NGT || rel == NGE || rel == NNE) gt = label;
    }
    tdyToken(keywordText("IF ("));
    tdyExpr(condition);
    tdyFormed(") " + labelText(lt) + comma() + labelText(eq) + comma() + labelText(gt));
}

void writeStop(int op, int p1) {
    tdyFormed(keywordText(op == XSTOP ? "STOP " : "PAUSE "));
    if (p1 != 0 && TDYACN(p1)) tdyFormed({TDYBUF.CNSTXT, static_cast<std::size_t>(TDYBUF.CNSLEN)});
}

void writeCall(int p1, int p2) {
    tdyToken(keywordText("CALL "));
    TDYANM(p1);
    std::string name(TDYBUF.NAMTXT, static_cast<std::size_t>(TDYBUF.NAMLEN));
    if (p2 == 0) {
        tdyFormed(name);
        return;
    }
    tdyToken(name + (OPT.SPACEPARENS ? " ( " : "("));
    EXPW.OPNPAR = 0;
    EXPW.ARGCTX = true;
    tdyExpr(p2);
    EXPW.ARGCTX = false;
    EXPW.OPNPAR = 0;
    tdyFormed(OPT.SPACEPARENS ? " )" : ")");
}

// The format word of READ, PRINT, TYPE and ACCEPT: list-directed, a
// FORMAT label, a format expression or a control list.
void writeFormatWord(int p2) {
    if (p2 == 0) tdyFormed("*");
    else if (p2 >= FMT_CONTROL) TDYKYO(p2 - FMT_CONTROL);
    else if (p2 > 0) tdyFormed(labelText(p2));
    else tdyExpr(-p2);
    TDYFRM();
}

void writePrint(std::string_view keyword, int p2, int p3) {
    tdyToken(keywordText(keyword));
    writeFormatWord(p2);
    if (p3 > 0) {
        tdyFormed(comma());
        tdyExpr(p3);
    }
}

void writeRead(int p2, int p3) {
    const bool control = p2 >= FMT_CONTROL;
    tdyToken(keywordText(control && OPT.SPACEPARENS ? "READ" : "READ "));
    writeFormatWord(p2);
    if (p3 <= 0) return;
    if (control) {
        if (!OPT.SPACEPARENS) tdyFormed(" ");
    } else {
        tdyFormed(comma());
    }
    tdyExpr(p3);
}

void writeWrite(int p2, int p3) {
    tdyToken(keywordText("WRITE"));
    if (!OPT.SPACEPARENS) tdyFormed(" ");
    TDYKYO(p2);
    if (p3 <= 0) return;
    if (!OPT.SPACEPARENS) tdyFormed(" ");
    tdyExpr(p3);
}

// BACKSPACE, ENDFILE and REWIND: a control list or a bare unit.
void writePositioning(int op, int p1, int p2) {
    tdyToken(keywordText(op == XBCKSP ? "BACKSPACE" : op == XENDFL ? "ENDFILE" : "REWIND"));
    if (!(OPT.SPACEPARENS && p1 != 0)) tdyFormed(" ");
    if (p1 == 0) tdyExpr(p2);
    else TDYKYO(p1);
}

// OPEN, CLOSE and INQUIRE; an INQUIRE by output list writes the list after.
void writeConnection(int op, int p1, int p2) {
    tdyToken(keywordText(op == XINQRE ? "INQUIRE" : op == XOPEN ? "OPEN" : "CLOSE"));
    TDYKYO(p1);
    if (op == XINQRE && p2 > 0) {
        tdyFormed(" ");
        tdyExpr(p2);
    }
}

// Shared terminal label: an enclosing loop ends on the same label and
// carries it. Generated labels (not positive) are never shared.
bool sharedEnd(int L) {
    const int label = DO(LABL, L);
    if (label <= 0) return false;
    for (int o = DO(POU, L), guard = 0; loopSlot(o) && guard < DOTB_MAX; o = DO(POU, o), ++guard) {
        if (DO(INDX, o) <= 0) continue;
        if (DO(LABL, o) != label) continue;
        const int prb = DO(PRB, o);
        if ((prb != PRB_OPTIMIZED && prb != PRB_BLANK) || (DO(29, o) == 0 && DO(PDP, o) == 0)) return true;
    }
    return false;
}

// The end of loop L; false when nothing is written.
bool writeLoopEnd(int L, int p2) {
    lowerIndent(OPT.INDDO);
    TDYBUF.LINLEN[1] = TDYBUF.INDENT - 1;
    if (!loopSlot(L)) {
        blockKeyword(OPT.USEENDDO ? "END DO" : "CONTINUE", TDYBUF.INDENT);
        return true;
    }
    const int name = DO(DO_CNAME, L);
    const bool bit10 = BITTST(DO(DOBIT4, L), DOBIT4_OWN_END);
    const int label = DO(LABL, L);
    if ((name == 0 || OPT.NEWOLDMODE) && !bit10 && label > 0 && sharedEnd(L)) return false;
    if (name == 0 && !bit10 && label > 0) {
        if (OPT.TRACEMODE) traceLoopEnd(label);
        TDYLAB(TDYLRN(label));
        blockKeyword(p2 == 0 ? "CONTINUE" : "END DO", TDYBUF.INDENT);
        return true;
    }
    if (!bit10 && label > 0) TDYLAB(TDYLRN(label));
    blockKeyword(OPT.USEENDDO ? "END DO" : "CONTINUE", TDYBUF.INDENT);
    appendName(name);
    return true;
}

class UnitWriter {
public:
    // full: the unit from its heading to its END, the declaration part
    // regenerated (regen) or written from its statement entries; otherwise
    // the executable part alone.
    UnitWriter(int first, int last, bool full, bool regen = true)
        : cursor_(first), last_(last), full_(full), regen_(regen) {}
    void run();

private:
    int cursor_;
    int last_;
    bool full_;
    bool regen_;
    int unhandled_ = 0;
    bool contains_ = false;  // after a generated CONTAINS
    int procs_ = 0;          // generated procedures open
    bool ownContains_ = false;  // after the unit's own CONTAINS
    int contained_ = 0;         // its procedures open
    int copiedTo_ = 0;  // last source line copied for a statement kept as text
    // DATA pairs met before the last declaration statement, written after it.
    int dataAfter_ = 0;
    std::vector<int> pendingData_;
    // FORMAT statements met before the regenerated declarations, written
    // after them.
    std::vector<int> pendingFormats_;
    bool declarationsDone_ = false;
    void writePendingFormats();

    void findLastDeclaration();
    // The CONTAINS the translator made and the headings, dummy
    // declarations and ENDs of its procedures; false for other entries.
    bool internalEntry(int e, int op, int p1, int p2, int p3, int cd);

    // Writes the entry; false when nothing is to be flushed.
    bool entry(int e, int op, int p1, int p2, int p3);
    // The entries of the heading, the declaration part and END; handled is
    // false for an opcode that is not one of them.
    bool declarationEntry(int e, int op, int& p1, int p2, int p3, int cd, bool& handled);
    // The declaration statements written from their entries; false when
    // nothing is to be flushed.
    bool statementEntry(int e, int op, int p1, int p2, int p3, int cd, bool& handled);
    void unhandled();
};

void UnitWriter::unhandled() {
    if (++unhandled_ > 4) {
        cursor_ = 0;
        return;
    }
    MESOUT(MSG_W, 41, "TDYOUT-OP", -1);
}

// Only the comment lines the entry carries.
void commentsOnly(int e) {
    if (ecl(e) > 0 || icr(e) > 0) TDYCOMNT(ecr(e), ecl(e), icr(e), ics(e));
}

// Entries that write no statement of their own but may hold the comment
// lines of one: a directive's name list (XDIREC), the marks of a
// translated region and of a synchronised loop.
bool carriesComments(int op) {
    switch (op) {
        case XLABEL: case XENDDO: case XNOOP: case XDIREC: case XBGNTR: case XENDTR: case XAWAIT: case XADVCE:
        case XCNAWT: case XCNADV: case XQUIT: case XMTDIR:
            return true;
        default: return false;
    }
}

// The entry's comment lines flushed as a statement of no lines.
void flushComments(int e) {
    if (ecr(e) == 0 && icr(e) == 0) return;
    TDYBUF.LINCNT = 0;
    TDYPUT(ecr(e), ecl(e), icr(e), ics(e));
}

// Source lines of an echoed range.
void echoRange(int e, int p1, int p2, int p3) {
    const int prev = XIL.LST[e];
    int first = 0;
    if (inXil(prev) && (XIL.OPR[prev] == XNDINC || XIL.OPR[prev] == XECHO)) {
        first = lin(prev) + 1;
        if (OPT.COPYTHRU ? p1 > first : (p1 < first && p1 > 0)) first = p1;
    } else {
        first = std::max(inXil(prev) ? lin(prev) : 0, p1);
    }
    int last = p2;
    const int next = XIL.NXT[e];
    if (inXil(next) && XIL.OPR[next] == XEXEC && p2 == lin(next)) last = p2 - 1;
    if (first >= 1 && last >= first) EKOCPY(first, last, p3);
}

// An IMPLICIT statement from the unit's letter map, written by the last
// IMPLICIT entry before the declarations; every entry keeps its comments.
void implicitStatement(int e, int p1, int p2, int p3) {
    if (ecl(e) > 0) TDYCOMNT(ecr(e), ecl(e), 0, 0);
    if (OPT.NEWOLDMODE && p2 < 0) return;
    for (int n = XIL.NXT[e]; inXil(n) && XIL.OPR[n] != XDECLR; n = XIL.NXT[n])
        if (XIL.OPR[n] == XIMPLC && XIL.P2[n] >= 0) return;
    if (OPT.FREEOUT) TDYFCP(0, 0, p1, p3);
    else TDYIMPLC(mergedImplicitMap(e), icr(e), ics(e));
}

// The comment lines and USE statements of an echoed range before the
// declarations: its other statements (leading PARAMETER and IMPLICIT) are
// regenerated.
void echoComments(int e, int p1, int p2) {
    const int prev = XIL.LST[e];
    const int first = std::max(p1, inXil(prev) && XIL.OPR[prev] == XECHO ? lin(prev) + 1 : 1);
    for (int l = first; l <= p2 && l <= EKO.EKOCNT; ++l) {
        const bool use = std::any_of(USETAB.lines.begin(), USETAB.lines.end(),
                                     [l](const auto& r) { return l >= r.first && l <= r.second; });
        if (use) {
            EKOCPY(l, l, 0);
            continue;
        }
        std::string text;
        const int n = EKOGET(l, text, EKO_LINE_LEN);
        text.resize(static_cast<std::size_t>(std::max(n, 0)));
        const std::size_t at = text.find_first_not_of(' ');
        const bool comment = at == std::string::npos || text[at] == '!' ||
                             (!OPT.FREEIN && (text[0] == 'C' || text[0] == 'c' || text[0] == '*'));
        if (comment) EKOCPY(l, l, 0);
    }
}

bool UnitWriter::declarationEntry(int e, int op, int& p1, int p2, int p3, int cd, bool& handled) {
    handled = true;
    switch (op) {
        case XPROCD: {
            SYM.CURBLK = p3;
            int status = 0;
            if (ownContains_) {
                // A procedure of the CONTAINS part: its heading, its own
                // declarations follow from their entries.
                ++contained_;
                TDYF90(e, op, p1, p2, p3, cd, status);
                if (status == 0) TDYPUT(ecr(e), ecl(e), icr(e), ics(e));
                else if (status != 1) unhandled();
                return false;
            }
            TDYF90(e, op, p1, p2, p3, cd, status);
            if (status == 1) return false;
            if (status != 0) {
                unhandled();
                return false;
            }
            if (p1 == 0 && !PUF.BLKDATA) {
                DCLWRT.F90DCLUS(e);
                return false;
            }
            // Only comment lines stand before the heading: copied as they are.
            if (lin(e) > 1) EKOCPY(1, lin(e) - 1, 0);
            TDYPUT(lin(e) > 1 ? 0 : ecr(e), lin(e) > 1 ? 0 : ecl(e), icr(e), ics(e));
            if (regen_ && (p1 == PSCOPE.CURUNIT || (PUF.BLKDATA && p1 <= 1))) DCLWRT.F90DCLUS(cursor_);
            return false;
        }
        case XBDECL:
            if (!regen_ && DCLWRT.f77Regeneration()) {
                int status = 0;
                DCLWRT.DCRGEN(status);
                if (status == 1) return false;
            }
            commentsOnly(e);
            return false;
        case XIMPLC:
            if (regen_ || DCLWRT.f77Regeneration()) commentsOnly(e);
            else implicitStatement(e, p1, p2, p3);
            return false;
        case XECHO:
            if (regen_) echoComments(e, p1, p2);
            else echoRange(e, p1, p2, p3);
            return false;
        case XDECLR: {
            // The banner once, in the unit's own declarations.
            if ((OPT.LISTOUTPUT || OPT.WRITEOUT) && contained_ == 0) IDLINE();
            if (OPT.ROUTINELIST && contained_ == 0) TDYXRF();
            const bool listing = OPT.LISTING;
            OPT.LISTING = false;
            flushComments(e);
            OPT.LISTING = listing;
            if (!regen_) return false;
            int at = cursor_;
            DCLWRT.F90DECL(at, 1);
            cursor_ = inXil(at) && XIL.OPR[at] == XNDDCL ? at : (inXil(at) ? XIL.NXT[at] : 0);
            return false;
        }
        case XNDDCL:
            if (!BITTST(XIL.BITS1[e], BITS1_PASSED_OVER)) {
                // A MODULE's own declarations: its temporaries belong to
                // the module procedures, which declare them.
                const int unit = PSCOPE.CURUNIT;
                WTW.NOTEMPS = contained_ == 0 && unit >= 2 && unit <= SYM_LAST && SYM.Kd[unit] == KMODULE;
                TDYDCM(e);
                WTW.NOTEMPS = false;
            } else {
                flushComments(e);
            }
            if (regen_ && contained_ == 0) writePendingFormats();
            return false;
        case XEXEC:
            flushComments(e);
            if (regen_ && contained_ == 0) writePendingFormats();
            return false;
        case XCONTS: {
            ownContains_ = true;
            int status = 0;
            TDYF90(e, op, p1, p2, p3, cd, status);
            if (status == 0) TDYPUT(ecr(e), ecl(e), icr(e), ics(e));
            return false;
        }
        case XEPROC: {
            int status = 0;
            TDYF90(e, op, p1, p2, p3, cd, status);
            if (status == 0) TDYPUT(ecr(e), ecl(e), icr(e), ics(e));
            return false;
        }
        case XINCLD: case XNDINC:
            if (!regen_ && op == XINCLD && keptIncludeLine(e)) {
                // The banner of a declaration part that begins in the file.
                const int end = includeSpanEnd(e);
                for (int k = e; k != end; k = XIL.NXT[k])
                    if (XIL.OPR[k] == XDECLR) {
                        if (OPT.LISTOUTPUT || OPT.WRITEOUT) IDLINE();
                        if (OPT.ROUTINELIST) TDYXRF();
                    }
                formIncludeLine(e);
                TDYPUT(ecr(e), ecl(e), icr(e), ics(e));
                cursor_ = XIL.NXT[end];
                return false;
            }
            if (regen_) {
                if (op == XINCLD) DCLWRT.includeLine(e);
                commentsOnly(e);
                return false;
            }
            [[fallthrough]];
        default:
            // Regenerated declarations leave out only the DATA statements
            // that follow the statement functions: written in place.
            if (regen_ && op != XDATA && op != XDATA2 && op != XDATA3) {
                handled = false;
                return false;
            }
            if (statementEntry(e, op, p1, p2, p3, cd, handled)) TDYPUT(ecr(e), ecl(e), icr(e), ics(e));
            return false;
    }
}

// A list statement: the keyword and the stored list.
// A DATA list (bare) writes its signed constants without parentheses.
void listStatement(std::string_view keyword, int list, bool bare = false) {
    tdyFormed(keywordText(keyword));
    std::vector<std::int32_t> tok(2602), pnt(2602);
    int start = 0, len = 0, n = 0;
    EXPGET(list, start, len);
    if (len < 1 || len > 2600) return;
    EXPOUT(list, tok.data(), pnt.data(), n);
    const bool saved = WRITER.noParen;
    WRITER.noParen = saved || bare;
    if (n > 0) TDYLST(tok.data(), pnt.data(), n);
    WRITER.noParen = saved;
}

bool UnitWriter::statementEntry(int e, int op, int p1, int p2, int p3, int cd, bool& handled) {
    handled = true;
    switch (op) {
        case XDTYPE: {
            int status = 0;
            TDYDTY(e, p1, p2, p3, status);
            return status != DTY_NOTHING;
        }
        case XPARAM:
            // Regenerated with the declarations when the layout changed.
            if (OPT.MEMOPT_U && !regen_) return false;
            if (p1 == 0) return true;
            listStatement("PARAMETER ", p1);
            return true;
        case XCOMMN:
            if (OPT.MEMOPT_U && !regen_) return false;
            if (p1 != 0) listStatement("COMMON ", p1);
            return true;
        case XEQUIV:
            if (p1 != 0) listStatement("EQUIVALENCE ", p1);
            return true;
        case XDATA2:
            if (p1 != 0) listStatement("DATA ", p1, true);
            return true;
        case XDATA3:
            if (p1 <= 0) return false;
            DCLWRT.dataStatement(p1, p2);
            return true;
        case XNMLST:
            if (p1 != 0) listStatement("NAMELIST ", p1);
            return true;
        case XEXTRN: return true;
        case XBSTRC: case XESTRC: case XBUNIO: case XEUNIO: case XBMAP: case XEMAP: case XRECRD: {
            // Under -xJ a structure made derived types, and its records, are
            // declared by the entries that pass made.
            const int st = structureNamed(op, p1, p3);
            if (OPT.VAXSTRUCT && st >= 2 && st <= SYM_LAST && SYM.Xpns[st] > 0) {
                for (int depth = 0; op == XBSTRC && inXil(cursor_); cursor_ = XIL.NXT[cursor_]) {
                    const int o = XIL.OPR[cursor_];
                    if (o == XBSTRC) ++depth;
                    if (o == XESTRC && depth-- == 0) {
                        cursor_ = XIL.NXT[cursor_];
                        break;
                    }
                }
                return false;
            }
            TDYSTRUC(op, p1, p2, p3);
            return true;
        }
        case XBDERT: case XEDERT: {
            int status = 0;
            TDYF90(e, op, p1, p2, p3, cd, status);
            return status == 0;
        }
        case XBINTF: {
            const int end = writeInterfaceBlock(e);
            cursor_ = inXil(end) ? XIL.NXT[end] : 0;
            return false;
        }
        case XDCL: case XTEXT:
            if (namelistText(e)) return false;
            if (OPT.FREEOUT) TDYFCP(ecr(e), ecl(e), p2, p3);
            else TDYCPY(ecr(e), ecl(e), p2, p3);
            return false;
        case XDATA:
            if (OPT.FREEOUT) TDYFCP(ecr(e), ecl(e), p1, p2);
            else TDYCPY(ecr(e), ecl(e), p1, p2);
            return false;
        default: handled = false; return false;
    }
}

// Entries of statements that must precede DATA statements.
bool declarationStatement(int op) {
    switch (op) {
        case XDTYPE: case XPARAM: case XCOMMN: case XEQUIV: case XEXTRN: case XIMPLC: case XDCL: return true;
        default: return false;
    }
}

void UnitWriter::findLastDeclaration() {
    bool data = false;
    for (int e = cursor_, guard = 0; inXil(e) && guard < XILT_MAX; e = XIL.NXT[e], ++guard) {
        const int op = XIL.OPR[e];
        if (op == XNDDCL || op == XEXEC || op == XEPROC || op == XENDTK) break;
        if (op == XINCLD && keptIncludeLine(e)) {
            if (data) dataAfter_ = e;
            e = includeSpanEnd(e);
            continue;
        }
        if (op == XDATA3) data = true;
        else if (data && declarationStatement(op)) dataAfter_ = e;
    }
}

void UnitWriter::writePendingFormats() {
    declarationsDone_ = true;
    for (int f : pendingFormats_)
        if (entry(f, XFORMT, XIL.P1[f], XIL.P2[f], XIL.P3[f])) TDYPUT(ecr(f), ecl(f), icr(f), ics(f));
    pendingFormats_.clear();
}

void UnitWriter::run() {
    const bool limited = last_ < XILT_MAX + 1;
    if (full_ && !regen_) findLastDeclaration();
    while (cursor_ > 0) {
        if (TDYBUF.REDOFL) TDYRFM(0);
        if (limited && inXil(last_) && cursor_ == XIL.NXT[last_]) break;
        if (RUN.ABANDON || !inXil(cursor_)) break;
        const int e = cursor_;
        int op = 0, p1 = 0, p2 = 0, p3 = 0, cd = 0, next = 0;
        XILGET(e, op, p1, p2, p3, cd, next);
        cursor_ = next;
        if (op < 1 || op > XOPR_LAST) break;
        if (internalEntry(e, op, p1, p2, p3, cd)) continue;
        if (full_ && op != XENDTK) {
            if (op == XDATA3 && dataAfter_ != 0) {
                pendingData_.push_back(e);
                continue;
            }
            if (regen_ && op == XFORMT && !declarationsDone_ && contained_ == 0) {
                pendingFormats_.push_back(e);
                continue;
            }
            bool handled = false;
            declarationEntry(e, op, p1, p2, p3, cd, handled);
            if (e == dataAfter_) {
                dataAfter_ = 0;
                for (int d : pendingData_) {
                    bool data = false;
                    if (statementEntry(d, XDATA3, XIL.P1[d], XIL.P2[d], 0, 0, data))
                        TDYPUT(ecr(d), ecl(d), icr(d), ics(d));
                }
                pendingData_.clear();
            }
            if (handled) {
                if (op == XEPROC && contained_ == 0) break;
                if (op == XEPROC) --contained_;
                continue;
            }
        }
        if (op == XEPROC || op == XENDTK) break;
        EXPW.STMOPR = op;
        if (!written(op)) {
            if (++unhandled_ > 4) break;
            MESOUT(MSG_W, 41, "TDYOUT-OP", -1);
            continue;
        }
        if (OPT.TRACEMODE && op == XIFGO) TDYTRC(op, p1, p2, cursor_);
        if (entry(e, op, p1, p2, p3)) {
            TDYPUT(ecr(e), ecl(e), icr(e), ics(e));
            if (OPT.TRACEMODE && op != XIFGO) TDYTRC(op, p1, p2, cursor_);
        } else if (carriesComments(op) && (ecl(e) > 0 || icr(e) > 0)) {
            // Comment lines inside a statement copied as text went out with it.
            if (op == XNOOP && ecr(e) >= 1 && ecr(e) <= copiedTo_) continue;
            TDYCOMNT(ecr(e), ecl(e), icr(e), ics(e));
        }
    }
}

bool UnitWriter::internalEntry(int e, int op, int p1, int p2, int p3, int cd) {
    if (op == XCONTS && p2 == CONTS_GENERATED && !contains_) {
        contains_ = true;
    } else if (!contains_ || !(op == XPROCD || (procs_ > 0 && (op == XDTYPE || op == XEPROC)))) {
        return false;
    }
    int status = 0;
    switch (op) {
        case XPROCD: {
            ++procs_;
            const bool inBody = HDW.INBODY;
            HDW.INBODY = true;
            TDYF90(e, op, p1, p2, p3, cd, status);
            HDW.INBODY = inBody;
            break;
        }
        case XDTYPE: {
            std::int32_t tok[4], pnt[4];
            int start = 0, len = 0, n = 0;
            EXPGET(p1, start, len);
            if (len < 1 || len > 2) return true;
            EXPOUT(p1, tok, pnt, n);
            if (n < 1 || tok[1] != NIDENT) return true;
            if (!DCLWRT.declareInternalDummy(pnt[1])) return true;
            break;
        }
        case XEPROC: --procs_; TDYF90(e, op, p1, p2, p3, cd, status); break;
        default: TDYF90(e, op, p1, p2, p3, cd, status); break;
    }
    if (status == 0) TDYPUT(ecr(e), ecl(e), icr(e), ics(e));
    return true;
}

bool UnitWriter::entry(int e, int op, int p1, int p2, int p3) {
    TdyBuf& b = TDYBUF;
    switch (op) {
        case XASSGN: case XVASGN: case XPASGN: TDYASG(op, p1, p2, e); return true;
        case XDO: TDYDLP(e, op, p1, p2, cursor_, 0); return false;
        case XTHEN: case XELSIF: {
            int status = 0;
            TDYIFT(e, cursor_, op, status);
            return status != 1;
        }
        case XELSE:
            blockKeyword("ELSE", middleColumn(OPT.INDIF));
            if (BITTST(XIL.BITS2[e], BITS2_NAMED)) {
                const int endif = UTNDIF(e);
                if (inXil(endif)) appendName(XIL.P1[endif]);
            }
            return true;
        case XENDIF:
            lowerIndent(OPT.INDIF);
            blockKeyword("ENDIF", b.INDENT);
            appendName(p1);
            return true;
        case XGOTO: tdyFormed(keywordCase("GO TO ") + labelText(p1)); return true;
        case XARTHF: writeArithmeticIf(p1, p2); return true;
        case XIFGO:
            tdyToken(keywordText("IF ("));
            tdyExpr(p1);
            tdyFormed(") ");
            tdyFormed(keywordCase("GO TO ") + labelText(p2));
            return true;
        case XCGOTO:
            tdyFormed(keywordText("GO TO "));
            tdyToken("(" + labelList(p1));
            tdyFormed(OPT.SPACEPARENS ? " ) " : ") ");
            tdyExpr(p2);
            return true;
        case XAGOTO:
            tdyFormed(keywordText("GO TO "));
            TDYANM(p1);
            tdyFormed({b.NAMTXT, static_cast<std::size_t>(b.NAMLEN)});
            if (p2 != 0) {
                tdyToken((OPT.SPACEPARENS ? " ( " : " (") + labelList(p2));
                tdyFormed(OPT.SPACEPARENS ? " )" : ")");
            }
            return true;
        case XASSNL:
            tdyFormed(keywordCase("ASSIGN ") + labelText(p1) + keywordCase(" TO "));
            TDYANM(p2);
            tdyFormed({b.NAMTXT, static_cast<std::size_t>(b.NAMLEN)});
            return true;
        case XSTOP: case XPAUSE: writeStop(op, p1); return true;
        case XRETRN:
            tdyFormed(keywordText("RETURN "));
            if (p1 != 0) tdyExpr(p1);
            return true;
        case XCALL: writeCall(p1, p2); return true;
        case XENDDO: return writeLoopEnd(p1, p2);
        case XLABEL: {
            if (p1 != 0) TDYLAB(TDYLRN(p1));
            const int n = cursor_;
            const int nop = inXil(n) ? XIL.OPR[n] : 0;
            if (!OPT.OWNCONTINUE && (nop == XASSGN || nop == XDO || nop == XTHEN || nop == XIFGO)) return false;
            if (p1 != 0) b.LINLEN[1] = b.INDENT - 1;
            tdyFormed(keywordText("CONTINUE"));
            return true;
        }
        case XPRINT: writePrint("PRINT ", p2, p3); return true;
        case XTYPEX: writePrint("TYPE ", p2, p3); return true;
        case XACCPT: writePrint("ACCEPT ", p2, p3); return true;
        case XREAD: writeRead(p2, p3); return true;
        case XWRITE: writeWrite(p2, p3); return true;
        case XBCKSP: case XENDFL: case XREWND: writePositioning(op, p1, p2); return true;
        case XINQRE: case XOPEN: case XCLOSE: writeConnection(op, p1, p2); return true;
        case XENTRY: writeEntryStatement(e, p2, p3); return true;
        case XNMLST: writeNamelistStatement(p1); return true;
        case XDATA3:
            if (p1 <= 0) return false;
            DCLWRT.dataStatement(p1, p2);
            return true;
        case XLEAVE: case XCYCLE: case XFORAL: case XE4ALL: case XNLIFY: {
            int status = 0;
            int loop = p1;
            TDYF90(e, op, loop, p2, p3, 0, status);
            return status == 0;
        }
        case XFORMT: OUTFMT(e); return true;
        case XSTMFN:
            // f(a, b) as written, then the body.
            if (p1 == 0 || p2 == 0) return false;
            listStatement("", p1);
            tdyFormed(" = ");
            tdyExpr(p2);
            return true;
        case XTEXT:
            if (namelistText(e)) return false;
            if (p3 >= 1) copiedTo_ = std::max(copiedTo_, p2 + p3 - 1);
            if (OPT.FREEOUT) {
                TDYFCP(ecr(e), ecl(e), p2, p3);
            } else {
                if (ecl(e) > 0) writeCommentLines(ecr(e), ecl(e));
                if (p3 >= 1) EKOCPY(p2, p2 + p3 - 1, 0);
            }
            return false;
        case XAWAIT: case XADVCE:
            // Synchronisation marks around a sub-block: nothing to write.
            return false;
        default:
            if (isVectorEntry(op)) return writeVectorEntry(e, op, p1, p2, p3, XIL.CD[e], cursor_);
            if (isWhereStatement(op)) return writeWhereStatement(e, op, p1);
            return writeBlockStatement(e, op, p1, p2, p3);
    }
}

// The unit's output words at the start of writing.
void prepare() {
    RUN.GIVEUP = false;
    EXPW = ExprWriterWords{};
    if ((OPT.OLDOLDSEL || OPT.NEWOLDMODE) && !OPT.USEENDDO_ASKED) OPT.USEENDDO = false;
    chooseLetterCase();
    TdyBuf& b = TDYBUF;
    b.SPCOK = true;
    b.REDOFL = false;
    startStatement();
    resetInventedLabels();
    if (!OPT.COPYTHRU && (OPT.RENUMLAB || OPT.RENUMFMT || OPT.FORMATSLAST)) TDYRNM();
}

// The unit from its heading to its END, and the source lines after END.
void writeWholeUnit(const UnitPlan& unit, int last, bool regen) {
    const int indent = TDYBUF.INDENT;
    resetVectorWriterUnit();
    TMPPRE(1, last);
    UnitWriter(1, last, true, regen).run();
    TDYBUF.INDENT = indent;
    TDYBUF.INDOVF = 0;
    startStatement();
    // The lines after END; an END the reader supplied has none of its own.
    const int after = std::max(lin(unit.end), unit.endLine) + 1;
    if (unit.lastLine >= after) EKOCPY(after, unit.lastLine, 0);
}

// Warning 116: the unit goes out as read. A refusal of the heading
// (RECURSIVE) stands on the heading's line, the others on the current line.
void unitRefused(const UnitPlan& unit, const std::string& why) {
    const int at = why == "RECURSIVE" ? unit.headingEntry : 0;
    if (!xilSlot(at)) {
        MESOUT(MSG_W, 116, why, -1);
        return;
    }
    const int line = SRC.LINCNT, current = XIL.XILCUR;
    SRC.LINCNT = LIN(at);
    XIL.XILCUR = at;
    MESOUT(MSG_W, 116, why, -1);
    SRC.LINCNT = line;
    XIL.XILCUR = current;
}


// A written statement that carries the END statement's label (a branch to
// the END became a labelled CONTINUE before the added RETURN): the END
// line copied from the source then goes without it. In copy-through mode
// only translated regions write labels.
void endLabelMoved(int first, int end) {
    std::string text;
    const int line = lin(end);
    if (line < 1 || line > EKO.EKOCNT) return;
    EKOGET(line, text, EKO_LINE_LEN);
    int label = 0;
    for (std::size_t k = 0; k < 5 && k < text.size(); ++k)
        if (text[k] >= '0' && text[k] <= '9') label = label * 10 + (text[k] - '0');
        else if (text[k] != ' ') return;
    if (label == 0) return;
    int depth = 0;
    for (int e = first, guard = 0; inXil(e) && e != end && guard < XILT_MAX; e = XIL.NXT[e], ++guard) {
        const int op = XIL.OPR[e];
        if (op == XBGNTR) ++depth;
        else if (op == XENDTR && XIL.P2[e] != 1 && depth > 0) --depth;
        else if (op == XLABEL && (depth > 0 || !OPT.COPYTHRU) && XIL.P1[e] == label) {
            ekoBlankLabelField(line);
            return;
        }
    }
}

}  // namespace

void TDYOUT(int first, int last) {
    Trace trace{"TDYOUT", TraceClass::Major};
    const UnitPlan unit = planUnit();
    if (first != 1 || !unit.ok) {
        // A unit the writers cannot place goes out as read.
        if (first == 1 && !unit.why.empty()) unitRefused(unit, unit.why);
        if (first == 1 && EKO.EKOCNT >= 1) EKOCPY(1, EKO.EKOCNT, 0);
        return;
    }
    if (OPT.OLDNEWMODE && OPT.F90DECLS && !OPT.TRACEMODE && !OPT.COPYTHRU && unit.heading && !unit.contains) {
        // The declaration part regenerated, or the whole unit as read when
        // a declaration would be lost.
        const std::string why = unit.declOp == 0 ? DCLWRT.declPartRefusal(1) : declRefusal(unit.declOp);
        if (!why.empty()) {
            unitRefused(unit, why);
            if (EKO.EKOCNT >= 1) EKOCPY(1, EKO.EKOCNT, 0);
            return;
        }
        prepare();
        DPW.DCLRGN = true;
        writeWholeUnit(unit, last, true);
        DPW.DCLRGN = false;
        return;
    }
    // A unit with a CONTAINS part of its own: every procedure's declarations
    // from their entries, as its source has them.
    if ((!OPT.OLDNEWMODE || unit.contains) && !OPT.COPYTHRU && !OPT.TRACEMODE && unit.heading) {
        // The whole unit written from its entries.
        const std::string why = unit.stmtOp != 0 ? declRefusal(unit.stmtOp) : DCLWRT.headingRefusal();
        if (!why.empty()) {
            unitRefused(unit, why);
            if (EKO.EKOCNT >= 1) EKOCPY(1, EKO.EKOCNT, 0);
            return;
        }
        prepare();
        // A changed storage layout: the declarations come from DCRGEN.
        DPW.DCLRGN = OPT.MEMOPT_U;
        writeWholeUnit(unit, last, false);
        DPW.DCLRGN = false;
        return;
    }
    prepare();
    const int firstStmt = XIL.NXT[unit.exec];
    resetVectorWriterUnit();
    TMPPRE(firstStmt, last);
    if (OPT.TRACEMODE) {
        if (startLine(firstStmt) > 1) EKOCPY(1, startLine(firstStmt) - 1, 0);
    } else {
        copyDeclarationPart(unit.exec, startLine(firstStmt) - 1);
    }
    const int indent = TDYBUF.INDENT;
    if (OPT.TRACEMODE) {
        traceUnitStart(symName(PSCOPE.CURUNIT));
        XIL.XILCUR = firstStmt;
        TDYTRA();
    }
    if (OPT.COPYTHRU && !OPT.TRACEMODE) {
        // A contained procedure declares the temporaries its statements use
        // after its copied declarations, in its own scope.
        const int block = SYM.CURBLK;
        UNTRNS(
            firstStmt, unit.end, unit.endLine, [](int a, int b) { UnitWriter(a, b, false).run(); },
            [](int nddcl) {
                for (int e = XIL.LST[nddcl], guard = 0; inXil(e) && guard < XILT_MAX; e = XIL.LST[e], ++guard)
                    if (XIL.OPR[e] == XPROCD) {
                        SYM.CURBLK = XIL.P3[e];
                        break;
                    }
                if (!BITTST(XIL.BITS1[nddcl], BITS1_PASSED_OVER)) TDYDCM(nddcl);
            });
        SYM.CURBLK = block;
    } else
        UnitWriter(firstStmt, last, false).run();
    TDYBUF.INDENT = indent;
    TDYBUF.INDOVF = 0;
    startStatement();
    if (!OPT.TRACEMODE && !OPT.FREEIN) endLabelMoved(firstStmt, unit.end);
    EKOCPY(unit.endLine, unit.lastLine, 0);
}



void tdyBlockKeyword(std::string_view upper, int col) { blockKeyword(upper, col); }

int tdyMiddleColumn(int step) { return middleColumn(step); }


void TDYSCR(int position) {
    Trace trace{"TDYSCR"};
    WUW.STMTXT.clear();
    WUW.STMLEN = 0;
    ScratchInts tok(RPN_MAX + 2), pnt(RPN_MAX + 2);  // SOTGET writes 1..n
    int n = 0;
    SOTGET(position, tok.data(), pnt.data(), n);
    if (n < 1) return;
    WUW.STMTXT = sourceText(tok.data(), pnt.data(), n);
    WUW.STMLEN = static_cast<int>(WUW.STMTXT.size());
}




}  // namespace zolt
