// Generated declarations: the mode word that is on while generated files are
// read back (their messages are not printed on the terminal).
#pragma once

namespace zolt {

struct GenDeclState {
    bool GENMODE = false;  // generated-declaration mode
};

extern GenDeclState GDS;

void resetGenDecl();

}  // namespace zolt
