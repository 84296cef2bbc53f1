// Token, type and kind codes shared by every subsystem.
#pragma once

namespace zolt {

// Operand tokens.
inline constexpr int NIDENT = 1;
inline constexpr int NCONST = 2;
inline constexpr int NVECC = 3;
inline constexpr int NARRCN = 4;
// The constant folding in tree.cpp pairs a constant only with operand codes from NIDENT to NTEMP,
// so the order of these codes matters as well as their values.
inline constexpr int NTEMP = 5;
inline constexpr int NDUM2 = 6;
// Last of the codes that tree.cpp takes as leaves by the range NIDENT to NDUM3; an operand code
// outside 1-7 has to be named there on its own.
inline constexpr int NDUM3 = 7;

// Punctuation.
inline constexpr int NEQUAL = 8;
inline constexpr int NLPRN = 9;
inline constexpr int NRPRN = 10;
inline constexpr int NCOMMA = 11;
// Lies inside the range NEQUAL to NNEQV, but operandCount refuses it before it tests that range.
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
// Upper end of the range whose operand counts operandCount takes straight from tokenArity.
inline constexpr int NNEQV = 33;
inline constexpr int NPOINT = 214;  // "=>"

// Loop-index operands 201-203; the pointer word is the index variable.
constexpr bool isLoopIndexToken(int tok) { return tok >= 201 && tok <= 203; }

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
inline constexpr int TDERIV = 21;    // derived type
inline constexpr int TUNTYPED = 90;  // no type

// Base type of each type code 1-21 (the type an operation treats it as);
// other codes are their own base.
constexpr int baseType(int type) {
    // Indexed by the type code, with entry 0 as filler. TINT2 (14) gives 1, which is TINT, and
    // TDBLCX (15) gives 8, which is TCMPLX. A new code needs an entry here and a higher limit in
    // the next line.
    constexpr int base[22] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 4, 3, 4, 1, 1, 8, 4, 17, 1, 1, 20, 21};
    // The range is tested before the table is read, so 0, negative codes and TUNTYPED (90) come
    // back unchanged.
    return type >= 1 && type <= 21 ? base[type] : type;
}

// Kind codes.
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
inline constexpr int KMODULE = 17;
inline constexpr int KBLOCKDATA = 19;

}  // namespace zolt
