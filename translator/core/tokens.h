// Token, type and kind codes shared by every subsystem, with the small
// read-only tables that go with them (priorities, arities, type properties,
// names for dumps).
//
// A token string is two parallel arrays, the token codes TOK(1..n) and the
// pointer words PNT(1..n). Work strings end with NEOL (pointer word 0) at
// n + 1; strings stored in the tables carry no NEOL.
#pragma once

#include <string_view>

namespace zolt {

// ---------------------------------------------------------------------------
// Operands (leaves of every expression tree).
inline constexpr int NIDENT = 1;  // symbol
inline constexpr int NCONST = 2;  // constant-table position
inline constexpr int NVECC = 3;   // array-table entry
inline constexpr int NARRCN = 4;  // array-table entry; negative: negated expression id
inline constexpr int NTEMP = 5;   // negative: array temporary; positive: scalar temporary
inline constexpr int NDUM2 = 6;   // placeholder of the analysis passes
inline constexpr int NDUM3 = 7;   // omitted item: -1 empty, -2 bound from the declaration, 0 other

// Punctuation.
inline constexpr int NEQUAL = 8;
inline constexpr int NLPRN = 9;
inline constexpr int NRPRN = 10;
inline constexpr int NCOMMA = 11;
inline constexpr int NDLSGN = 12;
inline constexpr int NCOLON = 13;
inline constexpr int NEOL = 14;

// Operators.
inline constexpr int NPLUS = 15;
inline constexpr int NMINUS = 16;
inline constexpr int NTIMES = 17;
inline constexpr int NEXPON = 18;
inline constexpr int NDIVID = 19;
inline constexpr int NCNCAT = 20;
inline constexpr int NUMNUS = 21;
inline constexpr int NUPLUS = 22;
inline constexpr int NLT = 23;
inline constexpr int NLE = 24;
inline constexpr int NEQ = 25;
inline constexpr int NNE = 26;
inline constexpr int NGT = 27;
inline constexpr int NGE = 28;
inline constexpr int NNOT = 29;
inline constexpr int NAND = 30;
inline constexpr int NOR = 31;
inline constexpr int NEQV = 32;
inline constexpr int NNEQV = 33;

// Fortran 77 intrinsic functions: token = position in the intrinsic table
// + 33 (positions 1-105) or + 295 (positions 106-116 and 149-165).
inline constexpr int NINTF = 34, NIFIX = 35, NIDINT = 36, NREAL = 37, NFLOAT = 38, NSNGL = 39,
                     NDBLE = 40, NCMPLX = 41, NICHAR = 42, NCHAR = 43, NAINTF = 44, NDINT = 45,
                     NANINT = 46, NDNINT = 47, NNINT = 48, NIDNNT = 49, NIABS = 50, NABS = 51,
                     NDABS = 52, NCABS = 53, NMOD = 54, NAMOD = 55, NDMOD = 56, NISIGN = 57,
                     NSIGN = 58, NDSIGN = 59, NIDIM = 60, NDDIM = 62, NDPROD = 63,
                     NMAX = 64, NMAX0 = 65, NAMAX1 = 66, NDMAX1 = 67, NAMAX0 = 68, NMAX1 = 69,
                     NMIN = 70, NMIN0 = 71, NAMIN1 = 72, NDMIN1 = 73, NAMIN0 = 74, NMIN1 = 75,
                     NLEN = 76, NINDEX = 77, NAIMAG = 78, NCONJG = 79, NSQRT = 80, NDSQRT = 81,
                     NCSQRT = 82, NEXP = 83, NDEXP = 84, NCEXP = 85, NLOG = 86, NALOG = 87,
                     NDLOG = 88, NCLOG = 89, NLOG10 = 90, NALG10 = 91, NDLG10 = 92, NSIN = 93,
                     NDSIN = 94, NCSIN = 95, NCOS = 96, NDCOS = 97, NCCOS = 98, NTAN = 99,
                     NDTAN = 100, NDASIN = 102, NACOS = 103, NDACOS = 104, NATAN = 105,
                     NDATAN = 106, NDATN2 = 108, NATAN2 = 107, NSINH = 109, NDSINH = 110,
                     NCOSH = 111, NDCOSH = 112, NTANH = 113, NDTANH = 114, NBAND = 119,
                     NIAND = 128;
inline constexpr int TK_DIM = 61;    // DIM ("NDIM" in the token help; NDIM is the rank field)
inline constexpr int TK_ASIN = 101;  // ASIN
inline constexpr int NDBLCX = 401;   // DCMPLX with two arguments
inline constexpr int NCMPL1 = 444;   // CMPLX with one argument
inline constexpr int NDBLC1 = 445;   // DCMPLX with one argument

inline constexpr int F77_FIRST_TOKEN = 34, F77_LAST_TOKEN = 138;     // positions 1-105
inline constexpr int F77_SECOND_FIRST = 401, F77_SECOND_LAST = 460;  // positions 106-165
inline constexpr int F77_TOKEN_OFFSET = 33;
inline constexpr int F77_SECOND_OFFSET = 295;

inline constexpr int TK_TOEXTND = 507;  // conversion to TEXTND
inline constexpr int TK_LOCF = 124;     // %LOC

// Internal operators of the analysis and transformation passes.
inline constexpr int NMMINL = 139, NMMAXL = 140, NMSUM = 141, NMPROD = 142, NMMAXV = 143,
                     NMMINV = 144;  // masked reductions: MINLOC(a, MASK=m) ...
inline constexpr int NRMINL = 145, NRMAXL = 146, NRCNT = 147, NRALL = 148, NRANY = 149,
                     NRMINV = 150, NRMAXV = 151, NRSUM = 152, NRDOT = 154, NRPROD = 155;
inline constexpr int TK_DOT1 = 153;    // DOT_PRODUCT with a single operand
inline constexpr int TK_ILAST = 156;   // ILAST(a)
inline constexpr int NTRIPS = 157;     // operand times the loop's iteration count
inline constexpr int TK_SEQ = 176;     // SEQ( ... )
inline constexpr int TK_FIRSTLOC = 215;
inline constexpr int NSGRP = 230;      // scalar group during factor analysis
inline constexpr int TK_SEQNODE = 314; // SEQ: two operands, three with a nonzero pointer
inline constexpr int TK_TRANSPOSE = 315;
inline constexpr int NMVMUL = 316, NMMMUL = 317;  // matrix-vector and matrix-matrix kernels
inline constexpr int TK_MATMUL = 320;
inline constexpr int TK_SQUARE = 311, TK_CUBE = 312, TK_FOURTH = 313;  // a**2, a**3, a**4

// Calls, lists and structures.
inline constexpr int TK_KEEPPAREN = 184;  // kept parentheses (1 operand)
inline constexpr int TK_WHOLE = 185;      // a whole extent ":" (operand)
inline constexpr int TK_FUNCREF = 186;    // function reference; pointer: the function
inline constexpr int TK_IGNORE = 187;     // ignored token
inline constexpr int TK_ARGLINK = 188;    // argument link inside trees
inline constexpr int TK_ALTRET = 196;     // alternate-return marker
inline constexpr int TK_PERCENT = 197;    // "%" as read by the lexer
inline constexpr int TK_SUBSTR = 198;     // opens a substring
inline constexpr int TK_SFREF = 199;      // statement-function reference
inline constexpr int TK_ARGCOUNT = 200;   // argument marker before 186; pointer: the count
inline constexpr int TK_LOOPIDX1 = 201, TK_LOOPIDX2 = 202, TK_LOOPIDX3 = 203;  // loop indices
inline constexpr int TK_LOOPMARK = 204;   // unary operator over an NDUM2 leaf
inline constexpr int TK_SFDUMMY = 207;    // dummy argument inside a statement-function body
inline constexpr int TK_STRIPOFF = 208, TK_STRIPLEN = 209;  // vectoriser index operands
inline constexpr int TK_BINDEFOP = 212;   // binary defined operator; pointer: its symbol
inline constexpr int TK_UNDEFOP = 213;    // unary defined operator; pointer: its symbol
inline constexpr int NPOINT = 214;        // "=>"
inline constexpr int TK_IMPDOCTL = 237;   // implied-DO control; pointer: 3 or 4 items
inline constexpr int TK_IMPDOLIST = 238;  // implied-DO list; pointer: operand count
inline constexpr int TK_COMPSEL = 242;    // structure component selector
inline constexpr int TK_LCONS = 761, TK_RCONS = 762;  // "(/" and "/)" as read
inline constexpr int TK_ARRCONS = 763;    // array constructor; pointer: item count
inline constexpr int FORM_RESHAPE = 734;  // RESHAPE(source, shape), the form token
inline constexpr int TK_KEYARG = 800;     // keyword argument: keyword, value, 800
inline constexpr int TK_USERKEY = 900;    // keyword of a user procedure; pointer: its symbol
inline constexpr int TK_PROCREF = 2001;   // procedure reference made when resolving

// Array-intrinsic call forms, intrinsic keyword names, Fortran 90 ids.
inline constexpr int FORM_FIRST = 700, FORM_LAST = 760;
inline constexpr int KEYWORD_BASE = 800;  // keyword token = 800 + keyword index (1..65)
inline constexpr int KEYWORD_FIRST = 801, KEYWORD_LAST = 865;
inline constexpr int F90_ID_BASE = 1700;  // Fortran 90 id = 1700 + position

// True for the operand tokens (NIDENT .. NDUM3).
constexpr bool isOperandToken(int tok) { return tok >= NIDENT && tok <= NDUM3; }
// True for the three loop-index tokens.
constexpr bool isLoopIndexToken(int tok) { return tok >= TK_LOOPIDX1 && tok <= TK_LOOPIDX3; }
// True for a token of a Fortran 77 intrinsic (either range).
constexpr bool isF77IntrinsicToken(int tok) {
    return (tok >= F77_FIRST_TOKEN && tok <= F77_LAST_TOKEN) ||
           (tok >= F77_SECOND_FIRST && tok <= F77_SECOND_LAST);
}
// True for an array-intrinsic call form token.
constexpr bool isArrayFormToken(int tok) { return tok >= FORM_FIRST && tok <= FORM_LAST; }
// True for an intrinsic keyword-name token.
constexpr bool isKeywordToken(int tok) { return tok >= KEYWORD_FIRST && tok <= KEYWORD_LAST; }
// True for a Fortran 90 intrinsic id.
constexpr bool isF90IntrinsicToken(int tok) {
    return (tok >= 1701 && tok <= 1852) || (tok >= 1860 && tok <= 1862) || (tok >= 1870 && tok <= 1874);
}

// Operator priority PRIOR of codes 8-33 (larger binds tighter); 0 for
// every other code.
int PRIOR(int tok);

// Priority of a code on the operator stack of the reverse Polish
// conversion: PRIOR, with NCOLON 1, the component selector 13, the unary
// defined operator 12 and the binary defined operator 2.
int conversionPriority(int tok);

// Operand counts. A fixed count is 0..3; these two mark the rest.
inline constexpr int ARITY_NONE = -1;      // never an operator of a tree
inline constexpr int ARITY_VARIABLE = -2;  // count from the pointer word or a marker

// Fixed operand count of punctuation, operators, internal operators
// (139-227, 300-324), array-intrinsic forms and constructors (700-763).
// Fortran 77 intrinsic functions take the argument count of their row of
// the intrinsic table; tokens outside these ranges are ARITY_NONE.
int tokenArity(int tok);

// ---------------------------------------------------------------------------
// Type codes.
inline constexpr int TINT = 1;
inline constexpr int TREAL = 2;
inline constexpr int TDBLPR = 3;
inline constexpr int TLOGIC = 4;
inline constexpr int THLRTH = 5;
inline constexpr int TCHAR = 6;
inline constexpr int TBOOL = 7;
inline constexpr int TCMPLX = 8;
inline constexpr int TNULL = 9;
inline constexpr int THALF = 10;
inline constexpr int TEXTND = 11;
inline constexpr int TBIT = 12;
inline constexpr int TBYTE = 13;
inline constexpr int TINT2 = 14;
inline constexpr int TDBLCX = 15;
inline constexpr int TVECTR = 16;
inline constexpr int TNCHAR = 17;
inline constexpr int TINT1 = 18;
inline constexpr int TINT8 = 19;
inline constexpr int TEXTCX = 20;
inline constexpr int TDERIV = 21;     // derived type
inline constexpr int TUNTYPED = 90;   // no type: the type of a token that is no operand
inline constexpr int TVECCONST = 96;  // type word of a vector constant

inline constexpr int TYPE_LAST = 21;

namespace detail {
inline constexpr int TYBASE[TYPE_LAST + 1] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 4, 3,
                                              4, 1, 1, 8, 4, 17, 1, 1, 20, 21};
inline constexpr int TYBYTES[TYPE_LAST + 1] = {0, 4, 4, 8, 4, 4, 1, 1, 8, 32, 2, 16,
                                               1, 1, 2, 16, 8, 2, 1, 8, 32, 0};
inline constexpr int TYGENR[TYPE_LAST + 1] = {0, 1, 2, 2, 4, 5, 6, 7, 8, 9, 4, 2,
                                              4, 1, 1, 8, 4, 6, 1, 1, 8, 21};
}  // namespace detail

// Type codes 1-21 have a base type, a size and a generic type; any other
// code is its own base and generic type, with size 0.

// The base type: the type an operation treats it as.
constexpr int baseType(int type) {
    return type >= 1 && type <= TYPE_LAST ? detail::TYBASE[type] : type;
}
// The size in bytes.
constexpr int typeBytes(int type) {
    return type >= 1 && type <= TYPE_LAST ? detail::TYBYTES[type] : 0;
}
// The generic type: the type with its precision dropped.
constexpr int genericType(int type) {
    return type >= 1 && type <= TYPE_LAST ? detail::TYGENR[type] : type;
}

// The token that converts an expression to the type; 0 when the type has none.
constexpr int typeConversionToken(int type) {
    switch (type) {
        case TINT: case TINT2: case TINT8: return NINTF;
        case TREAL: return NREAL;
        case TDBLPR: return NDBLE;
        case TCMPLX: return NCMPLX;
        case TEXTND: return TK_TOEXTND;
        case TDBLCX: return NDBLCX;
        default: return 0;
    }
}

// ---------------------------------------------------------------------------
// Kind codes of symbols.
inline constexpr int KSCA = 1;
inline constexpr int KARRAY = 2;
inline constexpr int KFUNC = 3;
inline constexpr int KSTMFN = 4;
inline constexpr int KCPARM = 5;
inline constexpr int KCII = 6;
inline constexpr int KPRPSC = 7;
inline constexpr int KUSCA = 8;
inline constexpr int KREDFN = 9;
inline constexpr int KSUB = 10;
inline constexpr int KCARRY = 11;
inline constexpr int KNLMN = 12;
inline constexpr int KCOMMN = 13;
inline constexpr int KPROG = 14;
inline constexpr int KSTRUC = 15;
inline constexpr int KUNITNAME = 16;  // the name a heading gives its own unit
inline constexpr int KMODULE = 17;
inline constexpr int KBLOCKDATA = 19;
inline constexpr int KCONSTRUCT = 20;  // construct name
inline constexpr int KKEYWORD = 24;    // a name standing as an argument keyword

// ---------------------------------------------------------------------------
// Names for the debugger's lists.

// The token's name in the token help; empty for a code without one.
std::string_view tokenName(int tok);
// The name of type code 1-20; empty for another.
std::string_view typeName(int type);
// The name of kind code 1-15; empty for another.
std::string_view kindName(int kind);

}  // namespace zolt
