// The FNV-1a hash over 32-bit words, for the probed indexes kept beside
// the tables.
#pragma once

#include <cstdint>

namespace zolt {

inline constexpr std::uint32_t FNV_BASIS = 2166136261u;

// The hash h with one more word taken in.
constexpr std::uint32_t fnvStep(std::uint32_t h, std::uint32_t word) { return (h ^ word) * 16777619u; }

}  // namespace zolt
