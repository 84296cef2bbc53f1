// The XIL statement list: the unit's statements as a doubly linked list of
// entries in sixteen parallel columns.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr int XILT_MAX = 10070;  // entries 1..XILT_MAX

struct Xilt {
    std::int32_t OPR[XILT_MAX + 1] = {};     // opcode; OPR[0] holds the entry count
    std::int32_t P1[XILT_MAX + 1] = {};
    std::int32_t P2[XILT_MAX + 1] = {};
    std::int32_t P3[XILT_MAX + 1] = {};
    std::int32_t CD[XILT_MAX + 1] = {};
    std::int32_t LINSEQ[XILT_MAX + 1] = {};  // low half LIN, high half SEQ
    std::int32_t NXT[XILT_MAX + 1] = {};
    std::int32_t LST[XILT_MAX + 1] = {};
    std::int32_t ECRL[XILT_MAX + 1] = {};    // high half ECR, low half ECL
    std::int32_t ICRS[XILT_MAX + 1] = {};    // high half ICR, low half ICS
    std::int32_t DIRS[XILT_MAX + 1] = {};
    std::int32_t BB[XILT_MAX + 1] = {};
    std::int32_t BITS1[XILT_MAX + 1] = {};
    std::int32_t BITS2[XILT_MAX + 1] = {};
    std::int32_t XSPARE[XILT_MAX + 1] = {};
    std::int32_t FLLN[XILT_MAX + 1] = {};    // high half FL, low half LN

    // Context words.
    int XILTAL = 0;
    int XILCUR = 0;
    int CURLIN = 0;
    int CURSEQ = 0;
    int CURBB = 0;
    std::int32_t CURDIR = 0;
    int XINCLV = 0;
    int XRNGFS = 0, XRNGND = 0;
};

extern Xilt XIL;

void resetXil();

// 16-bit halves of a packed word.
constexpr int lowHalf(std::int32_t w) { return w & 0xffff; }
constexpr int highHalf(std::int32_t w) { return (static_cast<std::uint32_t>(w) >> 16) & 0xffff; }
constexpr std::int32_t packHalves(int high, int low) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(high & 0xffff) << 16) |
                                     static_cast<std::uint32_t>(low & 0xffff));
}

inline int xilCount() { return XIL.OPR[0]; }
inline int LIN(int e) { return lowHalf(XIL.LINSEQ[e]); }
inline int SEQ(int e) { return highHalf(XIL.LINSEQ[e]); }
inline int FL(int e) { return highHalf(XIL.FLLN[e]); }
inline int LN(int e) { return lowHalf(XIL.FLLN[e]); }

}  // namespace zolt
