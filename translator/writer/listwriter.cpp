/*
 * Turns a token string into statement text. TDYLST picks a spelling for each token, adds optional
 * blanks and hands the piece to tdyToken; constants and names arrive through the shared buffers of
 * TDYBUF. When REDOFL comes up during a pass, the output is set back to the checkpoint and the
 * whole list is written again, so nothing done in the loop may depend on an earlier pass. TDYOPR
 * shares the operator spellings but leaves its result in CNSTXT for the caller.
 */
#include "writer/listwriter.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/trace.h"
#include "core/options.h"
#include "core/ctab.h"
#include "core/intrtab.h"
#include "core/tokens.h"
#include "writer/names.h"
#include "writer/tdybuf.h"
#include "writer/writerwords.h"

namespace zolt {

namespace {

// Operator words of tokens 23-33, upper case.
constexpr std::string_view OPERATOR_WORDS[] = {".LT.", ".LE.", ".EQ.", ".NE.", ".GT.", ".GE.",
                                               ".NOT.", ".AND.", ".OR.", ".EQV.", ".NEQV."};

std::string spaced(bool on, std::string_view text) { return on ? " " + std::string(text) + " " : std::string(text); }

// The text of an operator token, blanks as the spacing words ask.
std::string operatorText(int t, bool plusMinus, bool times, bool power, bool relational, bool logical) {
    switch (t) {
        case NPLUS: case NUPLUS: return spaced(plusMinus, "+");
        case NMINUS: case NUMNUS: return spaced(plusMinus, "-");
        case NTIMES: return spaced(times, "*");
        case NEXPON: return spaced(power, "**");
        // Concatenation shares its blanks option with exponentiation.
        case NCNCAT: return spaced(power, "//");
        case NDIVID: return "/";
        default: break;
    }
    if (t >= NLT && t <= NNEQV) {
        // The table is indexed by distance from NLT, so its order must match the token numbers.
        const std::string word = keywordCase(OPERATOR_WORDS[t - NLT]);
        return spaced(t <= NGE ? relational : logical, word);
    }
    return {};
}

// A negative c stands for the integer -c, as in TDYACN, so it never counts as a negative constant.
// The range test has to come before the table is read.
bool negativeInteger(int c) { return c > 0 && ctInRange(c) && ctIsInt(c) && ctValue(c) < 0; }

}  // namespace

void TDYOPR(int t) {
    const std::string s = t == NDIVID ? "/" : operatorText(t, false, false, false, false, false);
    TdyBuf& b = TDYBUF;
    std::fill(std::begin(b.CNSTXT), std::end(b.CNSTXT), ' ');
    std::copy_n(s.begin(), std::min<std::size_t>(s.size(), TDY_TEXT), b.CNSTXT);
    b.CNSLEN = static_cast<int>(std::min<std::size_t>(s.size(), TDY_TEXT));
}

void TDYLST(const int* TOK, const int* PNT, int n) {
    Trace trace{"TDYLST"};
    TdyBuf& b = TDYBUF;
    // Text placed before the list belongs to the checkpoint, so a retry
    // cannot lose it.
    TDYFRM();
    // A retry returns to this line and length, which keeps everything written before the list.
    b.CHKLIN = b.LINCNT;
    b.CHKLEN = b.LINLEN[b.LINCNT];
    b.SPCOK = true;
    b.REDOFL = false;
    bool retried = false;
    bool again = true;
    while (again) {
        again = false;
        dropRun();
        // The clamp keeps the index into LINLEN valid.
        b.LINCNT = std::clamp(b.CHKLIN, 1, TDY_LINES);
        b.LINLEN[b.LINCNT] = b.CHKLEN;
        b.REDOFL = false;
        int depth = 0;
        for (int k = 1; k <= n && !again; ++k) {
            const int t = TOK[k];
            const int p = PNT[k];
            const int before = k > 1 ? TOK[k - 1] : 0;
            // Every optional blank below also needs this flag, so clearing SPCOK makes the list
            // compact.
            const bool ok = b.SPCOK;
            const bool inLists = OPT.ARGCOMMA && ok && (depth == 0 || OPT.SUBSCOMMA);
            auto opSpaced = [&](bool letter) { return letter && ok && (depth == 0 || OPT.SPACESUBSOPS); };
            // The piece's text: a word of the tables, a work text or own.
            std::string_view text;
            // The variable text only views characters, so a piece built here must be kept in own
            // until tdyToken has taken it.
            std::string own;
            bool placed = false;  // the constant was written in pieces
            switch (t) {
                case NCONST: {
                    // TDYACN returns false when it has already written a long constant over
                    // several lines; nothing is left to place then.
                    placed = !TDYACN(p);
                    if (!placed) {
                        text = {b.CNSTXT, static_cast<std::size_t>(b.CNSLEN)};
                        // After an operator a bare sign would put two operators side by side, so
                        // -5 becomes (-5). After "(" or a comma it stays -5.
                        if (negativeInteger(p) && !WRITER.noParen && (k == 1 || (before != NLPRN && before != NCOMMA))) {
                            own = "(" + std::string(text) + ")";
                            text = own;
                        }
                    }
                    break;
                }
                // These tokens leave the text empty, and the test before tdyToken then skips them.
                case NVECC: case NARRCN: case NTEMP: case NDUM2: case NDUM3: case NEOL: break;
                case NEQUAL: text = own = spaced(OPT.SPACEASSIGN && ok, "="); break;
                case NLPRN:
                    // A parenthesis here opens a group and leaves depth alone; one after a name
                    // opens subscripts or arguments. In A(I,J) depth is 1 at the comma, so it gets
                    // a blank only if SUBSCOMMA is on too.
                    if (k == 1 || before == NCOMMA || before == NRPRN) {
                        text = own = spaced(OPT.SPACEPARENS && ok, "(");
                    } else {
                        text = "(";
                        ++depth;
                    }
                    break;
                case NRPRN:
                    // Tested before depth goes down, so the parenthesis closing a subscript list
                    // stays tight.
                    text = own = spaced(OPT.SPACEPARENS && ok && depth == 0, ")");
                    // A group's "(" was not counted, so its ")" would otherwise take depth to -1.
                    depth = std::max(depth - 1, 0);
                    break;
                case NCOMMA: text = inLists ? ", " : ","; break;
                case NDLSGN: text = "$"; break;
                case NCOLON: text = inLists ? ": " : ":"; break;
                case NDIVID: text = inLists ? "/ " : "/"; break;
                case TK_ALTRET: text = "*"; break;
                case NPOINT: text = "=>"; break;
                case TK_LCONS: case TK_RCONS:
                    if (OPT.NEWNEWMODE) {
                        // "(/" and "/)" are one token each: the blanks go outside.
                        if (t == TK_LCONS) text = inLists ? "(/  " : "(/";
                        else text = inLists ? " /) " : "/)";
                        break;
                    }
                    [[fallthrough]];
                default:
                    if (t >= NPLUS && t <= NNEQV) {
                        text = own = operatorText(t, opSpaced(OPT.SPACEADD), opSpaced(OPT.SPACEMUL),
                                                  opSpaced(OPT.SPACEPOWCAT), OPT.SPACERELOPS && ok,
                                                  ok && (OPT.SPACELOGICAL || OPT.SPACEIFREL));
                    } else if (isF77IntrinsicToken(t)) {
                        text = f77Name(f77Position(t));
                    } else if (t >= 1701 && t <= 1852) {
                        text = f90Name(t);
                    } else {
                        TDYANM(p);
                        text = {b.NAMTXT, static_cast<std::size_t>(b.NAMLEN)};
                    }
                    break;
            }
            if (!placed && !text.empty()) tdyToken(text);
            if (b.REDOFL) again = true;
        }
        if (again) {
            retried = true;
            continue;
        }
        // Sending out the last piece can raise REDOFL too, so the flag is tested once more.
        TDYFRM();
        if (b.REDOFL) {
            retried = true;
            again = true;
        }
    }
    // Each pass cleared the flag, so the caller learns of a retry only from this line.
    b.REDOFL = retried;
}

}  // namespace zolt
