// Formatted records in Fortran edit-descriptor notation, shared by the table
// dumps and the monitor: a layout such as "(1X, I5, 2I6, 3(1X,Z8))" applied
// to a list of values.
//
// Descriptors: Iw (integer, right-aligned), Zw (hexadecimal of the 32-bit
// word), Aw or A (text: the first w characters, or right-aligned when
// shorter), Lw (T or F, right-aligned), nX (blanks before the next
// character written), quoted text, "/" (new record), ":" (stop here when
// no value is left) and n(...) groups. A value too wide for its field
// fills the field with asterisks. When values remain at the end of the
// layout a new record starts at the last top-level group (or at the
// start when there is none). Output stops at a data descriptor or ":"
// with no value left.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zolt {

class OutUnit;

struct FmtValue {
    enum class Kind { Int, Text, Logical };
    Kind kind = Kind::Int;
    long long i = 0;
    std::string s;
    bool b = false;

    FmtValue(int v) : i(v) {}
    FmtValue(long long v) : i(v) {}
    FmtValue(const char* t) : kind(Kind::Text), s(t) {}
    FmtValue(std::string t) : kind(Kind::Text), s(std::move(t)) {}
    FmtValue(std::string_view t) : kind(Kind::Text), s(t) {}
};

// A logical value for an Lw field.
inline FmtValue logical(bool v) {
    FmtValue f(0);
    f.kind = FmtValue::Kind::Logical;
    f.b = v;
    return f;
}

using FmtValues = std::vector<FmtValue>;

// The records the layout makes of the values.
std::vector<std::string> fmtLines(std::string_view layout, const FmtValues& values);

// Writes those records to the unit; their number.
int fmtWrite(OutUnit& unit, std::string_view layout, const FmtValues& values);

// A list-directed record: one blank, then the values in turn, texts as
// they are, numbers right-aligned in 12 columns, logicals as T or F.
std::string listRecord(const FmtValues& values);

// Bits first..last of a word as T and F.
FmtValues bitFlags(std::int32_t word, int first, int last);

}  // namespace zolt
