// Lexer context: the words a statement processor sets just before it calls
// LXANLZ and sets back just after it. The lexer reads them all; it changes
// only the I/O keyword flag (cleared at a ")" that returns to depth 0), the
// current vendor structure (suspended between slashes and restored before
// it returns) and the vendor field-list flags.
//
// Further words the lexer reads live with their owners: the procedure-
// heading flag, the CONTAINS-part flag and the current unit (parser/scope.h),
// CURSTR, the structure under definition, CURBLK and the new-name flag
// (core/symtab.h).
#pragma once

namespace zolt {

inline constexpr int VSTRUC_NONE = -1;   // no vendor STRUCTURE is being defined
inline constexpr int VLEVEL_MAX = 50;    // vendor definition levels 0..VLEVEL_MAX-1
inline constexpr int EQV_LEXING = 2;     // EQUIVALENCE marker while its list is lexed

struct LexContext {
    bool REFONLY = false;   // names are references, not declared entities
    bool SLASHNM = false;   // a name between slashes is one identifier (COMMON, NAMELIST, SAVE)
    bool CALLKEY = false;   // CALL, ALLOCATE, DEALLOCATE, NULLIFY: NAME= is a keyword
    bool IOKEY = false;     // READ, WRITE and the classifier: NAME= is a keyword
    bool DATAST = false;    // a DATA statement is lexed
    bool PARMST = false;    // a PARAMETER statement is lexed
    int VSTRUC = VSTRUC_NONE;        // level of the vendor STRUCTURE being defined
    bool VFLIST[VLEVEL_MAX] = {};    // per level: the structure name's closing slash was met
    int EQVMRK = 0;         // EQV_LEXING while an EQUIVALENCE statement is lexed
};

extern LexContext LEXC;

// Load state: every mode off, no vendor STRUCTURE open.
void resetLexContext();

// REFONLY set for the life of the object: lists whose names are references
// to entities a type statement may already have declared.
class ReferenceLexing {
public:
    ReferenceLexing() : saved_(LEXC.REFONLY) { LEXC.REFONLY = true; }
    ~ReferenceLexing() { LEXC.REFONLY = saved_; }
    ReferenceLexing(const ReferenceLexing&) = delete;
    ReferenceLexing& operator=(const ReferenceLexing&) = delete;

private:
    bool saved_;
};

// The field-list flag of a vendor level; false outside the levels.
inline bool vendorFieldList(int level) { return level >= 0 && level < VLEVEL_MAX && LEXC.VFLIST[level]; }

}  // namespace zolt
