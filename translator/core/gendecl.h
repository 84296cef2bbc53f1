// Generated declarations: the mode word that is on while generated files are
// read back (their messages are not printed on the terminal).
#pragma once

namespace zolt {

struct GenDeclState {
    bool GENMODE = false;  // generated-declaration mode
    bool BUCKETREC = false;  // new symbols record their bucket in Globl
    bool MODFILE = false;    // a module symbol file is read back
    int MODREAD = 0;         // symbol of the module being read
    bool GENREAD = false;  // a generated file is being read back through the statement reader
    bool GENWRITE = false; // a generated file is being written
};

extern GenDeclState GDS;

// Load state: not reading generated files.
void resetGenDecl();

}  // namespace zolt
