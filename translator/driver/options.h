// Option words: the process-wide switches of the translator with their
// built-in defaults. Logical words are bool; integer words are int.
// The switch parser, directives and command line set them; every other
// subsystem reads them by name through OPT.
#pragma once

namespace zolt {

struct OptionWords {
    // Listing group (LSTON / LSTOFF).
    bool LISTING = false, LISTING_U = false, LISTING_G = false;
    bool LSTON_B = true, LSTON_D = true, LSTON_E = true, LSTON_H = true;
    bool LSTON_I = true, LSTON_J = false, LSTON_N = true, LSTON_P = true;
    bool LSTON_R = false, LSTON_S = false;
    bool LSTON_T = false;  // banner switch: short page heading, narrow listing
    bool LSTON_U = true, LSTON_X = false, LSTON_5 = false, LSTON_7 = true;
    bool LSTON_8 = true, LSTON_9 = false;

    // Message-type enables W S F T D L C N.
    bool MSGON_W = true, MSGON_S = true, MSGON_F = true, MSGON_T = true;
    bool MSGON_D = true, MSGON_L = false, MSGON_C = true, MSGON_N = false;

    // OPTON2 group.
    bool OPTON2_A = true;

    // Debugging and tracing.
    bool DBGMODE = false, TRCALL = false, TRCMAJ = false;
    bool DBGDMP = false, DBGDMP_U = false, DBGDMP_G = false;

    // Form, mode and direction words.
    bool CHECKONLY = false;
    bool WRITEOUT = true;
    bool FREEIN = false, FREEOUT = false;
    bool OLDNEWMODE = false, NEWOLDMODE = false, NEWNEWMODE = false;

    // Keyword-valued words.
    int PAGE = 56;  // lines per listing page
};

extern OptionWords OPT;

// Back to the built-in defaults (tests and a fresh run).
void resetOptionWords();

}  // namespace zolt
