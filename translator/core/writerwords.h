// Process-wide words of the output writer that other subsystems read.
// The writer and the declaration writers raise them around the texts they
// concern and lower them afterwards.
#pragma once

namespace zolt {

struct WriterWords {
    // Set around texts where a negative integer must stand bare: INTCEL
    // then writes it without enclosing parentheses.
    bool noParen = false;
    // Output line count: lines written to the output file. Opening the
    // command-line output file sets it to 0, a per-input output file to 1.
    int OUTCNT = 0;
    // Set around a copy of a translated loop's source text: the echo store
    // copies the lines as comments between banner lines.
    bool COMOUT = false;
    // Output statement width: 132 for free-form output, 72 for fixed form.
    int STMWID = 72;
    // Comment characters of output comment lines, upper and lower case.
    char COMUC = 'C';
    char COMLC = 'c';
    // Kind-parameter symbol made for each type code 1..21 by the kind-module
    // writer; 0 when the type has none.
    int KINDSYM[22] = {};
    // Character constants are written with doubled delimiters (trace writer).
    bool DBLQUOTE = false;
    // End column of the longest left side of the current run of assignments
    // (the "=" of each is aligned to it).
    int ALNCOL = 0;
};

extern WriterWords WRITER;

}  // namespace zolt
