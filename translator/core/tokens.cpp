/*
 * Answers questions about token, type and kind codes from constant tables: how tightly an operator
 * binds, how many operands a token takes and what a code is called. The priority and arity tables
 * cover contiguous code ranges, so a lookup subtracts the first code of the range, and the
 * functions check the bounds before indexing. Codes outside them fall through to further tests or
 * to a neutral result: 0, ARITY_NONE or an empty name. No state is kept between calls.
 */
#include "core/tokens.h"

#include <iterator>

#include "core/intrtab.h"

namespace zolt {

namespace {

// PRIOR of codes 0-33: punctuation 8-14 has 0.
constexpr int PRIORITIES[] = {
    0, 0, 0, 0, 0, 0, 0, 0,   // 0-7
    0, 0, 0, 0, 0, 0, 0,      // 8-14
    9, 9, 10, 11, 10, 8,      // + - * ** / //
    9, 9,                     // unary - +
    7, 7, 7, 7, 7, 7,         // .LT. .LE. .EQ. .NE. .GT. .GE.
    6, 5, 4, 3, 3,            // .NOT. .AND. .OR. .EQV. .NEQV.
};

// The one-letter names keep the table rows below narrow enough to line up with their codes.
constexpr int N = ARITY_NONE;
constexpr int V = ARITY_VARIABLE;

// Codes 8-33.
constexpr int ARITY_8_33[] = {
    2, 1, 2, 2, N, 2, N,                              // 8-14
    2, 2, 2, 2, 2, 2, 1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2,  // 15-33
};

// Codes 139-227.
constexpr int ARITY_139_227[] = {
    2, 2, 2, 2, 2, 2,                    // 139-144 binary
    1, 1, 1, 1, 1, 1, 1, 1, 1,           // 145-153 unary
    2,                                   // 154 binary
    1, 1, 1, 1, 1,                       // 155-159 unary
    N, N, N, N, N, N, N, N, N, N, N, N,  // 160-171
    N, N, N, N, N, N, N, N, N, N, N, N,  // 172-183
    1,                                   // 184 kept parentheses
    0,                                   // 185 whole extent (a leaf)
    V,                                   // 186 function reference
    N,                                   // 187 ignored
    2,                                   // 188 argument link
    2,                                   // 189 binary
    1, 1, 1, 1, 1, 1,                    // 190-195 unary
    1,                                   // 196 alternate return
    N,                                   // 197 "%" as read
    1,                                   // 198 substring
    V,                                   // 199 statement-function reference
    N,                                   // 200 argument marker
    0, 0, 0,                             // 201-203 loop indices (leaves)
    1,                                   // 204
    3,                                   // 205 ternary
    2,                                   // 206 binary
    0,                                   // 207 dummy argument (a leaf)
    0, 0,                                // 208-209 index operands (leaves)
    1, 1,                                // 210-211 unary
    2, 1,                                // 212-213 defined operators
    N,                                   // 214 "=>"
    1, 1,                                // 215-216 unary
    2,                                   // 217 binary
    1, 1, 1,                             // 218-220 unary
    N, N, N, N, N, N,                    // 221-226
    3,                                   // 227 ternary
};

// Codes 300-324.
constexpr int ARITY_300_324[] = {
    3,           // 300 ternary
    2, 2, 2,     // 301-303
    1,           // 304
    2, 2,        // 305-306
    N,           // 307
    2, 2, 2,     // 308-310
    1, 1, 1,     // 311-313 a**2, a**3, a**4
    2,           // 314 SEQ (3 with a nonzero pointer word)
    1,           // 315 TRANSPOSE
    2, 2, 2, 2, 2, 2, 2, 2, 2,  // 316-324
};

// A dropped or doubled row would shift the answer for all codes behind it, so the lengths are tied
// to the code ranges. The assertions count entries only; two swapped values would pass.
static_assert(std::size(PRIORITIES) == 34);
static_assert(std::size(ARITY_8_33) == 33 - 8 + 1);
static_assert(std::size(ARITY_139_227) == 227 - 139 + 1);
static_assert(std::size(ARITY_300_324) == 324 - 300 + 1);

}  // namespace

// A higher number binds tighter: ** has 11 and unary minus 9, so -A**2 groups as -(A**2). Codes
// outside 8 to 33 give 0, the same answer as punctuation.
int PRIOR(int tok) { return tok >= 8 && tok <= 33 ? PRIORITIES[tok] : 0; }

// Adds four tokens to the scale of PRIOR. Component selection (13) and unary defined operators
// (12) bind tighter than ** at 11, while binary defined operators (2) and the colon (1) come below
// .EQV. and .NEQV. at 3.
int conversionPriority(int tok) {
    switch (tok) {
        case NCOLON: return 1;
        case TK_COMPSEL: return 13;
        case TK_UNDEFOP: return 12;
        case TK_BINDEFOP: return 2;
        default: return PRIOR(tok);
    }
}

// The tests run in order and the first match decides, so a new range must not overlap an earlier
// one. Only the code is seen here: SEQ (314) gives 2, and a caller has to look at the pointer word
// to notice its three-operand form.
int tokenArity(int tok) {
    // For .NOT., code 29, the index is 21 and the entry there is 1.
    if (tok >= 8 && tok <= 33) return ARITY_8_33[tok - 8];
    if (tok >= 139 && tok <= 227) return ARITY_139_227[tok - 139];
    if (tok >= 300 && tok <= 324) return ARITY_300_324[tok - 300];
    // Array forms keep their operand count in their own table, indexed from FORM_FIRST.
    if (isArrayFormToken(tok)) return ARRAY_FORMS[tok - FORM_FIRST].operands;
    if (tok == TK_ARRCONS || tok == TK_IMPDOCTL || tok == TK_IMPDOLIST) return V;
    if (tok == TK_COMPSEL || tok == TK_KEYARG) return 2;
    if (isF77IntrinsicToken(tok)) {
        // The intrinsic tokens lie in two separate code ranges but share one table, so each range
        // has its own offset into F77TAB.
        const int pos = tok <= F77_LAST_TOKEN ? tok - F77_TOKEN_OFFSET : tok - F77_SECOND_OFFSET;
        return F77TAB[pos].args;
    }
    if (tok >= 1701 && tok <= 1899) return V;  // Fortran 90 intrinsic procedures
    // Whatever no test has claimed is treated as taking no operands in the sense of ARITY_NONE,
    // which differs from the 0 given to leaves.
    return N;
}

namespace {

// The names are views of string literals, which last for the whole run, so the functions below can
// hand them out without copying.
struct NamedCode {
    int code;
    std::string_view name;
};

// The token help: every code that has a name.
constexpr NamedCode TOKEN_NAMES[] = {
    {1, "NIDENT"}, {2, "NCONST"}, {3, "NVECC"}, {4, "NARRCN"}, {5, "NTEMP"}, {6, "NDUM2"},
    {7, "NDUM3"}, {8, "NEQUAL"}, {9, "NLPRN"}, {10, "NRPRN"}, {11, "NCOMMA"}, {12, "NDLSGN"},
    {13, "NCOLON"}, {14, "NEOL"}, {15, "NPLUS"}, {16, "NMINUS"}, {17, "NTIMES"}, {18, "NEXPON"},
    {19, "NDIVID"}, {20, "NCNCAT"}, {21, "NUMNUS"}, {22, "NUPLUS"}, {23, "NLT"}, {24, "NLE"},
    {25, "NEQ"}, {26, "NNE"}, {27, "NGT"}, {28, "NGE"}, {29, "NNOT"}, {30, "NAND"}, {31, "NOR"},
    {32, "NEQV"}, {33, "NNEQV"}, {34, "NINTF"}, {35, "NIFIX"}, {36, "NIDINT"}, {37, "NREAL"},
    {38, "NFLOAT"}, {39, "NSNGL"}, {40, "NDBLE"}, {41, "NCMPLX"}, {42, "NICHAR"}, {43, "NCHAR"},
    {44, "NAINTF"}, {45, "NDINT"}, {46, "NANINT"}, {47, "NDNINT"}, {48, "NNINT"}, {49, "NIDNNT"},
    {50, "NIABS"}, {51, "NABS"}, {52, "NDABS"}, {53, "NCABS"}, {54, "NMOD"}, {55, "NAMOD"},
    {56, "NDMOD"}, {57, "NISIGN"}, {58, "NSIGN"}, {59, "NDSIGN"}, {60, "NIDIM"}, {61, "NDIM"},
    {62, "NDDIM"}, {63, "NDPROD"}, {64, "NMAX"}, {65, "NMAX0"}, {66, "NAMAX1"}, {67, "NDMAX1"},
    {68, "NAMAX0"}, {69, "NMAX1"}, {70, "NMIN"}, {71, "NMIN0"}, {72, "NAMIN1"}, {73, "NDMIN1"},
    {74, "NAMIN0"}, {75, "NMIN1"}, {76, "NLEN"}, {77, "NINDEX"}, {78, "NAIMAG"}, {79, "NCONJG"},
    {80, "NSQRT"}, {81, "NDSQRT"}, {82, "NCSQRT"}, {83, "NEXP"}, {84, "NDEXP"}, {85, "NCEXP"},
    {86, "NLOG"}, {87, "NALOG"}, {88, "NDLOG"}, {89, "NCLOG"}, {90, "NLOG10"}, {91, "NALG10"},
    {92, "NDLG10"}, {93, "NSIN"}, {94, "NDSIN"}, {95, "NCSIN"}, {96, "NCOS"}, {97, "NDCOS"},
    {98, "NCCOS"}, {99, "NTAN"}, {100, "NDTAN"}, {102, "NDASIN"}, {103, "NACOS"},
    {104, "NDACOS"}, {105, "NATAN"}, {106, "NDATAN"}, {107, "NATAN2"}, {108, "NDATN2"},
    {109, "NSINH"}, {110, "NDSINH"}, {111, "NCOSH"}, {112, "NDCOSH"}, {113, "NTANH"},
    {114, "NDTANH"}, {119, "NBAND"}, {128, "NIAND"}, {139, "NMMINL"}, {140, "NMMAXL"},
    {141, "NMSUM"}, {142, "NMPROD"}, {143, "NMMAXV"}, {144, "NMMINV"}, {145, "NRMINL"},
    {146, "NRMAXL"}, {147, "NRCNT"}, {148, "NRALL"}, {149, "NRANY"}, {150, "NRMINV"},
    {151, "NRMAXV"}, {152, "NRSUM"}, {154, "NRDOT"}, {155, "NRPROD"}, {157, "NTRIPS"},
    {214, "NPOINT"}, {230, "NSGRP"}, {316, "NMVMUL"}, {317, "NMMMUL"}, {401, "NDBLCX"},
    {444, "NCMPL1"}, {445, "NDBLC1"},
};

// The position is the type code, and the empty entry 0 keeps code 1 at index 1. New names go at
// the end, and the bound in typeName has to grow with them.
constexpr std::string_view TYPE_NAMES[] = {
    "",       "TINT",   "TREAL",  "TDBLPR", "TLOGIC", "THLRTH", "TCHAR",
    "TBOOL",  "TCMPLX", "TNULL",  "THALF",  "TEXTND", "TBIT",   "TBYTE",
    "TINT2",  "TDBLCX", "TVECTR", "TNCHAR", "TINT1",  "TINT8",  "TEXTCX",
};

// Indexed by kind code in the same way, with its upper bound written out in kindName.
constexpr std::string_view KIND_NAMES[] = {
    "",      "KSCA",  "KARRAY", "KFUNC", "KSTMFN", "KCPARM", "KCII",   "KPRPSC",
    "KUSCA", "KREDFN", "KSUB",  "KCARRY", "KNLMN", "KCOMMN", "KPROG", "KSTRUC",
};

}  // namespace

// The named codes have gaps, such as 115 to 118, so the list is searched from the front instead of
// indexed. A code without a name gives an empty view.
std::string_view tokenName(int tok) {
    for (const NamedCode& n : TOKEN_NAMES)
        if (n.code == tok) return n.name;
    return {};
}

// The range check comes before the indexing, so 0, negative codes and codes above 20 give an empty
// view.
std::string_view typeName(int type) {
    return type >= 1 && type <= 20 ? TYPE_NAMES[type] : std::string_view{};
}

// The limit of 15 is the last index of KIND_NAMES; code 2 gives KARRAY and code 16 an empty view.
std::string_view kindName(int kind) {
    return kind >= 1 && kind <= 15 ? KIND_NAMES[kind] : std::string_view{};
}

}  // namespace zolt
