/*
 * Turns a layout string into a flat list of operations and runs that list over the values to build
 * text records. compile() expands repeat counts and groups once per layout text, and compiled()
 * keeps the result for later calls. fmtLines() walks the operations, hands one value to render()
 * for each data descriptor and handles blanks, literals and record ends itself; fmtWrite() sends
 * the records to a unit. listRecord() needs no layout, and bitFlags() only makes values for one.
 */
#include "core/fmtedit.h"

#include <cctype>
#include <cstdio>
#include <map>

#include "core/units.h"

namespace zolt {

namespace {

// One descriptor after expansion. For Skip, w is the number of blanks instead of a field width.
struct Op {
    enum Kind { Int, Hex, Text, Logical, Skip, Literal, Slash, Colon } kind;
    int w = -1;        // field width; -1 for A without width
    std::string text;  // a literal
    bool data() const { return kind == Int || kind == Hex || kind == Text || kind == Logical; }
};

Op makeOp(Op::Kind k, int w = -1, std::string text = {}) { return Op{k, w, std::move(text)}; }

struct Layout {
    std::vector<Op> ops;
    std::size_t revert = 0;  // where the layout starts again for further values
    bool revertHasData = false;
};

// Leaves p behind the last digit and gives 0 when there is none. The number must fit an int, as
// overflow is not checked.
int readNumber(std::string_view s, std::size_t& p) {
    int n = 0;
    while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) {
        n = n * 10 + (s[p] - '0');
        ++p;
    }
    return n;
}

bool digitAt(std::string_view s, std::size_t p) {
    return p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]));
}

// Parses the layout inside its outer parentheses; groups are expanded in
// place, with an explicit stack of the groups still open.
Layout compile(std::string_view layout) {
    // The first "(" and the last ")" are taken as the outer pair, so a layout that holds groups
    // must also be written with its outer parentheses.
    std::size_t b = layout.find('('), e = layout.rfind(')');
    std::string_view s = (b != std::string_view::npos && e != std::string_view::npos && e > b)
                             ? layout.substr(b + 1, e - b - 1)
                             : layout;
    struct Frame {
        std::vector<Op> ops;
        int repeat = 1;
    };
    // The bottom frame collects the layout itself and is not popped in the loop; each open group
    // adds a frame above it.
    std::vector<Frame> stack(1);
    Layout out;
    std::size_t p = 0;
    while (p < s.size()) {
        const char c = s[p];
        if (c == ' ' || c == ',') {
            ++p;
            continue;
        }
        // A leading number is a repeat count, except before X, where it becomes the width: 2I6
        // makes two Int operations, 3X one Skip of 3.
        int repeat = 1;
        bool counted = false;
        if (digitAt(s, p)) {
            repeat = readNumber(s, p);
            counted = true;
            while (p < s.size() && s[p] == ' ') ++p;
            if (p >= s.size()) break;
        }
        // Descriptor letters count in either case; the text of a literal is copied from s and
        // keeps its case.
        const char d = static_cast<char>(std::toupper(static_cast<unsigned char>(s[p])));
        std::vector<Op> made;
        if (d == '(') {
            stack.push_back(Frame{{}, counted ? repeat : 1});
            ++p;
            continue;
        }
        if (d == ')') {
            ++p;
            // A ")" without an open group is ignored, which keeps the bottom frame on the stack.
            if (stack.size() < 2) continue;
            Frame f = std::move(stack.back());
            stack.pop_back();
            std::vector<Op>& into = stack.back().ops;
            // Taken before the copies go in, so further values start at the first copy and run
            // through the whole repeat. In (1X, I5, 2I6, 3(1X,Z8)) four operations precede the
            // group, so revert is 4 and the list has 10 operations.
            if (stack.size() == 1) out.revert = into.size();
            for (int k = 0; k < f.repeat; ++k) into.insert(into.end(), f.ops.begin(), f.ops.end());
            continue;
        }
        if (d == '\'' || d == '"') {
            std::string text;
            ++p;
            while (p < s.size()) {
                if (s[p] == c) {
                    // A doubled quote stands for one quote character and does not end the literal.
                    if (p + 1 < s.size() && s[p + 1] == c) {
                        text.push_back(c);
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                text.push_back(s[p++]);
            }
            made.push_back(makeOp(Op::Literal, -1, text));
            repeat = 1;
        } else if (d == '/') {
            ++p;
            made.push_back(makeOp(Op::Slash));
        } else if (d == ':') {
            ++p;
            made.push_back(makeOp(Op::Colon));
        } else if (d == 'X') {
            ++p;
            made.push_back(makeOp(Op::Skip, counted ? repeat : 1));
            repeat = 1;
        } else if (d == 'I' || d == 'Z' || d == 'A' || d == 'L') {
            ++p;
            const int w = digitAt(s, p) ? readNumber(s, p) : -1;
            const Op::Kind k = d == 'I' ? Op::Int : d == 'Z' ? Op::Hex : d == 'A' ? Op::Text : Op::Logical;
            made.push_back(makeOp(k, w));
        } else {
            ++p;  // not a descriptor of these layouts
            continue;
        }
        for (int k = 0; k < repeat; ++k)
            stack.back().ops.insert(stack.back().ops.end(), made.begin(), made.end());
    }
    // Groups left open close at the end.
    while (stack.size() > 1) {
        Frame f = std::move(stack.back());
        stack.pop_back();
        if (stack.size() == 1) out.revert = stack.back().ops.size();
        for (int k = 0; k < f.repeat; ++k)
            stack.back().ops.insert(stack.back().ops.end(), f.ops.begin(), f.ops.end());
    }
    out.ops = std::move(stack.front().ops);
    // Only the part from revert on matters: without a data descriptor there, starting again would
    // use up no value and fmtLines() would add records without end.
    for (std::size_t k = out.revert; k < out.ops.size(); ++k)
        if (out.ops[k].data()) out.revertHasData = true;
    return out;
}

const Layout& compiled(std::string_view layout) {
    // A map does not move its elements when others are added, so the returned reference stays
    // valid. The transparent comparison finds a string_view without building a string first.
    static std::map<std::string, Layout, std::less<>> cache;
    auto it = cache.find(layout);
    if (it == cache.end()) it = cache.emplace(std::string(layout), compile(layout)).first;
    return it->second;
}

std::string stars(int w) { return std::string(static_cast<std::size_t>(w < 0 ? 1 : w), '*'); }

// Without a width the text keeps its own length. With width 3, "7" gets two leading blanks and
// "1234" becomes three asterisks.
std::string fit(const std::string& s, int w) {
    if (w < 0) return s;
    if (static_cast<int>(s.size()) > w) return stars(w);
    return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

std::string render(const Op& op, const FmtValue& v) {
    using K = FmtValue::Kind;
    switch (op.kind) {
    case Op::Int:
        if (v.kind != K::Int) return stars(op.w);
        return fit(std::to_string(v.i), op.w);
    case Op::Hex: {
        if (v.kind != K::Int) return stars(op.w);
        char buf[24];
        // A value in the 32-bit signed range is cut to 32 bits first, so -1 prints as FFFFFFFF and
        // not as sixteen digits; a value outside it prints all its 64 bits.
        const unsigned long long u = (v.i >= INT32_MIN && v.i <= INT32_MAX)
                                         ? static_cast<std::uint32_t>(static_cast<std::int32_t>(v.i))
                                         : static_cast<unsigned long long>(v.i);
        std::snprintf(buf, sizeof buf, "%llX", u);
        return fit(buf, op.w);
    }
    case Op::Logical: {
        // An integer counts as true when it is not 0; a text leaves i at 0 and so gives F.
        const bool on = v.kind == K::Logical ? v.b : v.i != 0;
        return fit(on ? "T" : "F", op.w < 0 ? 1 : op.w);
    }
    case Op::Text: {
        const std::string t = v.kind == K::Text ? v.s : v.kind == K::Int ? std::to_string(v.i) : (v.b ? "T" : "F");
        if (op.w < 0) return t;
        // Unlike the other fields, a text that is too long is cut, not starred: ABCDEF under A4
        // gives ABCD, while AB gets two blanks in front.
        if (static_cast<int>(t.size()) >= op.w) return t.substr(0, static_cast<std::size_t>(op.w));
        return std::string(static_cast<std::size_t>(op.w) - t.size(), ' ') + t;
    }
    default:
        return {};
    }
}

}  // namespace

std::vector<std::string> fmtLines(std::string_view layout, const FmtValues& values) {
    const Layout& l = compiled(layout);
    std::vector<std::string> lines;
    std::string cur;
    // Blanks are held back until something is written, so a record does not end in blanks from nX.
    int blanks = 0;  // nX waiting for a character to follow
    auto put = [&](const std::string& s) {
        cur.append(static_cast<std::size_t>(blanks), ' ');
        blanks = 0;
        cur += s;
    };
    auto endRecord = [&] {
        lines.push_back(cur);
        cur.clear();
        blanks = 0;
    };
    std::size_t next = 0, pos = 0;
    for (;;) {
        if (pos == l.ops.size()) {
            // Reached after the last operation: done when the values are used up, else a new
            // record begins at revert.
            if (next >= values.size() || !l.revertHasData) break;
            endRecord();
            pos = l.revert;
            continue;
        }
        const Op& op = l.ops[pos++];
        if (op.data()) {
            // Literals before this point are already written, so a layout can end with text after
            // its last value.
            if (next >= values.size()) break;
            put(render(op, values[next++]));
        } else if (op.kind == Op::Colon) {
            if (next >= values.size()) break;
        } else if (op.kind == Op::Slash) {
            endRecord();
        } else if (op.kind == Op::Skip) {
            blanks += op.w;
        } else if (op.kind == Op::Literal) {
            put(op.text);
        }
    }
    // The record in progress is added even when empty, so there is at least one record, and a
    // layout ending in "/" gives an empty last one.
    lines.push_back(cur);
    return lines;
}

int fmtWrite(OutUnit& unit, std::string_view layout, const FmtValues& values) {
    const std::vector<std::string> lines = fmtLines(layout, values);
    for (const std::string& line : lines) unit.line(line);
    return static_cast<int>(lines.size());
}

std::string listRecord(const FmtValues& values) {
    std::string out(1, ' ');
    for (const FmtValue& v : values) {
        if (v.kind == FmtValue::Kind::Text)
            out.append(v.s);
        else if (v.kind == FmtValue::Kind::Int)
            out.append(intField(v.i, 12));
        else
            out.append(1, ' ').append(1, v.b ? 'T' : 'F');
    }
    return out;
}

// Bit 0 is the lowest, and first and last must lie in 0..31. Word 5 with bits 0..2 gives T, F, T;
// last below first gives an empty list.
FmtValues bitFlags(std::int32_t word, int first, int last) {
    FmtValues out;
    // The unsigned cast makes the shift bring in zeros for a negative word.
    for (int b = first; b <= last; ++b)
        out.push_back(logical(((static_cast<std::uint32_t>(word) >> b) & 1u) != 0));
    return out;
}

}  // namespace zolt
