// Structure component references: which structure a component name after
// "%" or "." belongs to, and the qualified symbols (object%component)
// that stand for every component of a structure object.
#pragma once

#include <cstdint>
#include <vector>

namespace zolt {

// The symbol whose components the next name denotes, from the tokens
// TKN/TKP[1..count-1] that precede the separator at count; 0 when none.
int F90STRUC(const std::int32_t* TKN, const std::int32_t* TKP, int count);

// Makes the qualified symbols object%c for the components of type: the
// object's Strls lists its leaves, every component of a derived type (not
// a pointer) keeps its own direct list.
void F90DERCT(int type, int object);

// Gives the qualified symbols of an array object its shape: 0, or -1 when
// the object is not an array with qualified symbols.
int F90DTARR(int object);

// Status of F90STRCN and F90SPARM.
inline constexpr int STRCN_DONE = 0, STRCN_TOO_DEEP = -3, STRCN_MISMATCH = -4, STRCN_NO_TREE = -6;

// A token string as parallel token codes and pointer words, from index 0.
struct TokenList {
    std::vector<std::int32_t> tok, pnt;
    // The count of tokens.
    int size() const { return static_cast<int>(tok.size()); }
    // Appends a token and its pointer word.
    void push(int t, int p) {
        tok.push_back(t);
        pnt.push_back(p);
    }
};

// Expands every identifier of a derived type with a Strls list in
// TKN/TKP[1..count] into that list (mode 1: "," between its entries),
// repeatedly, into out.
void F90XPLST(const std::int32_t* TKN, const std::int32_t* TKP, int count, TokenList& out, int mode);

// The value TKN/TKP[1..count] (reverse Polish, no end token) for object:
// a structure constructor of the object's type becomes the list of its
// leaf component values, "," between them, in out. STRCN_DONE, or the
// status of the failure (STRCN_MISMATCH after a constructor of the wrong
// number of values, STRCN_NO_TREE).
int F90STRCN(int object, const std::int32_t* TKN, const std::int32_t* TKP, int count, TokenList& out);

// Gives the leaves of a structure named constant the values of its
// initialisation at SFTB position value: each leaf becomes a named
// constant. 0 when done; -4 after message 441 (no leaves) or 468 (the
// number of values differs), or the status of F90STRCN.
int F90SPARM(int constant, int value);

// The symbol the reverse Polish reference TKN/TKP[1..count] designates:
// the identifier, or the last component of a component reference; 0 when
// none.
int F90DRTSP(const std::int32_t* TKN, const std::int32_t* TKP, int count);

}  // namespace zolt
