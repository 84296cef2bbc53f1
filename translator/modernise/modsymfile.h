// The module symbol file: six sections (constants, statement-function
// strings, array descriptors, interfaces, names, symbols), each a count
// record and that many data records of 1050 words. Every record is framed
// by two little-endian length words holding its byte length.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zolt {

inline constexpr int ZO_WORDS = 1050;       // words of a data record
inline constexpr int ZO_SECTIONS = 6;
inline constexpr int ZO_CONST = 0, ZO_STRINGS = 1, ZO_ARRAYS = 2, ZO_IFACE = 3, ZO_NAMES = 4, ZO_SYMBOLS = 5;
inline constexpr int ZO_SYMBOL_WORDS = 21;  // words of one symbol
inline constexpr std::int32_t ZO_BLANKS = 0x20202020;

// Words of one unit and units of one record, by section.
inline constexpr int ZO_UNIT_WORDS[ZO_SECTIONS] = {1, 2, 4, 4, 1, ZO_SYMBOL_WORDS};
inline constexpr int ZO_UNITS_PER_RECORD[ZO_SECTIONS] = {1050, 525, 262, 262, 1050, 50};

using ZoRecord = std::array<std::int32_t, ZO_WORDS>;
using ZoSection = std::vector<ZoRecord>;
using ZoImage = std::array<ZoSection, ZO_SECTIONS>;

// The units of a section laid into records: at least one record, the tail
// filled with fill.
ZoSection packSection(const std::vector<std::int32_t>& units, int section);

// The current unit's tables as the six sections.
ZoImage moduleImage();

// Writes the image to path; false when the file could not be opened or a
// write or the close failed.
bool writeModuleImage(const std::string& path, const ZoImage& image);

// Reads the six sections from path; false when the file cannot be opened,
// ends early, or holds a length word or count that does not fit.
bool readModuleImage(const std::string& path, ZoImage& image);

// The reader's index maps: a file position to the unit's position; a key
// not in the map gives itself.

// Constants: to CTAB positions.
int SYTMPC(int key);
// Stored strings: to SFTB positions.
int SYTMPE(int key);
// Array descriptors: to ADTAB entries.
int SYTMPX(int key);

// Empties the three maps.
void resetModuleMaps();

}  // namespace zolt
