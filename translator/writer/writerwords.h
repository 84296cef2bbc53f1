// Process-wide words of the output writer that other subsystems read.
// The writer and the declaration writers raise them around the texts they
// concern and lower them afterwards.
#pragma once

namespace zolt {

struct WriterWords {
    // Set around texts where a negative integer must stand bare: INTCEL
    // then writes it without enclosing parentheses.
    bool noParen = false;
};

extern WriterWords WRITER;

void resetWriterWords();

}  // namespace zolt
