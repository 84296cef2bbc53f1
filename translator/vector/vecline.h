// The vectoriser's current statement (an XIL entry made current for the
// entries appended next and for the line of the messages issued meanwhile)
// and copies of stored token strings.
#pragma once

#include <cstdint>
#include <vector>

namespace zolt {

// Makes entry e current: XILCUR, its line, sequence number and basic block,
// and the message line.
void makeCurrent(int e);

// Makes entry e current for the lifetime of the object; the message line is
// put back afterwards.
class AtEntry {
public:
    explicit AtEntry(int e);
    ~AtEntry();
    AtEntry(const AtEntry&) = delete;
    AtEntry& operator=(const AtEntry&) = delete;

private:
    int line_;
};

// A token string copied out of SOTB, 1-based, with room for two more
// tokens after its end.
struct TokenCopy {
    std::vector<std::int32_t> tok, pnt;
    int n = 0;
};

// The tokens of SOTB string id; empty for an id outside the table.
TokenCopy sotbCopy(int id);

}  // namespace zolt
