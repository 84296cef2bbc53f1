// Unit headings, END statements of contained procedures, and the
// statements with no Fortran 77 counterpart: CONTAINS, EXIT and CYCLE,
// INTERFACE and END INTERFACE, derived-type TYPE and END TYPE.
#pragma once

namespace zolt {

// Levels of derived-type blocks not indented at the indentation limit.
struct HeadingWords {
    int TYPOVF = 0;
    // An interface body's heading: no blank lines before it, and a type
    // given by a statement of the body is left to that statement.
    bool INBODY = false;
};

extern HeadingWords HDW;

// Load state: no unindented type levels, outside interface bodies.
void resetHeadingWords();

// The statement of entry I by its opcode. status: 0 written (flush), 1
// nothing to flush, -1 not one of these opcodes.
void TDYF90(int I, int opr, int& p1, int p2, int p3, int cd, int& status);

// The END statement of an internal or module procedure P1.
void TDYF90EP(int I, int p1, int p2, int& status);

}  // namespace zolt
