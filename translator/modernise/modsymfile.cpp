#include "modernise/modsymfile.h"

#include <unistd.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>

#include "core/adtab.h"
#include "core/units.h"
#include "source/outfiles.h"
#include "core/ctab.h"
#include "core/iftab.h"
#include "core/sftb.h"
#include "core/symtab.h"

namespace zolt {

namespace {

constexpr int DATA_BYTES = ZO_WORDS * 4;
constexpr std::size_t READ_BLOCK = 64 * 1024;
constexpr long SIZE_HINT_MAX = 64L * 1024 * 1024;  // larger lengths are read in growing blocks

// w as four little-endian bytes at p.
void putWordAt(char* p, std::int32_t w) {
    const auto u = static_cast<std::uint32_t>(w);
    for (int k = 0; k < 4; ++k) p[k] = static_cast<char>((u >> (8 * k)) & 0xffu);
}

std::int32_t getWord(const unsigned char* p) {
    std::uint32_t u = 0;
    for (int k = 3; k >= 0; --k) u = (u << 8) | p[k];
    return static_cast<std::int32_t>(u);
}

// n little-endian words from p; a plain copy where the machine is little-endian.
void getWords(const unsigned char* p, std::int32_t* words, int n) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(words, p, static_cast<std::size_t>(n) * 4);
    } else {
        for (int k = 0; k < n; ++k) words[k] = getWord(p + 4 * static_cast<std::size_t>(k));
    }
}

// One record: its byte length, its words, its byte length again; the
// words a plain copy where the machine is little-endian.
void putRecord(std::vector<char>& out, const std::int32_t* words, int n) {
    const std::size_t at = out.size();
    const std::size_t bytes = static_cast<std::size_t>(n) * 4;
    out.resize(at + bytes + 8);
    char* p = out.data() + at;
    putWordAt(p, n * 4);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(p + 4, words, bytes);
    } else {
        for (int k = 0; k < n; ++k) putWordAt(p + 4 + 4 * static_cast<std::size_t>(k), words[k]);
    }
    putWordAt(p + 4 + bytes, n * 4);
}

}  // namespace

ZoSection packSection(const std::vector<std::int32_t>& units, int section) {
    const int unitWords = ZO_UNIT_WORDS[section], perRecord = ZO_UNITS_PER_RECORD[section];
    const std::int32_t fill = section == ZO_NAMES ? ZO_BLANKS : 0;
    const int count = static_cast<int>(units.size()) / unitWords;
    const int n = count == 0 ? 1 : (count + perRecord - 1) / perRecord;
    ZoSection out(static_cast<std::size_t>(n));
    for (int r = 0; r < n; ++r) {
        ZoRecord& rec = out[static_cast<std::size_t>(r)];
        rec.fill(fill);
        // Words past the last whole unit of a record (array and interface
        // records) stay 0.
        for (int w = perRecord * unitWords; w < ZO_WORDS; ++w) rec[static_cast<std::size_t>(w)] = 0;
        for (int u = 0; u < perRecord; ++u) {
            const int unit = r * perRecord + u;
            if (unit >= count) break;
            for (int w = 0; w < unitWords; ++w)
                rec[static_cast<std::size_t>(u * unitWords + w)] =
                    units[static_cast<std::size_t>(unit * unitWords + w)];
        }
    }
    return out;
}

ZoImage moduleImage() {
    ZoImage image;
    std::vector<std::int32_t> u;
    for (int k = 1; k <= CTAB.count && k <= CTAB_MAX; ++k) u.push_back(CTAB.W[k]);
    image[ZO_CONST] = packSection(u, ZO_CONST);

    u.clear();
    for (int p = 1; p < SFTB.next && p <= SFTB_MAX; ++p) {
        u.push_back(SFTB.TOK[p]);
        u.push_back(SFTB.PNT[p]);
    }
    image[ZO_STRINGS] = packSection(u, ZO_STRINGS);

    u.clear();
    for (int p = 1; p <= ADTAB.next && p <= ADTAB_MAX; ++p) {
        u.push_back(ADTAB.PDIM[p]);
        u.push_back(ADTAB.PSTRT[p]);
        u.push_back(ADTAB.PEND[p]);
        u.push_back(ADTAB.PCUM[p]);
    }
    image[ZO_ARRAYS] = packSection(u, ZO_ARRAYS);

    u.clear();
    for (int e = 1; e <= IFTAB.count && e <= IFTAB_MAX; ++e) {
        u.push_back(IFTAB.Type[e]);
        u.push_back(IFTAB.Ptr[e]);
        u.push_back(IFTAB.Lst[e]);
        u.push_back(IFTAB.Private[e]);
    }
    image[ZO_IFACE] = packSection(u, ZO_IFACE);

    u.clear();
    for (int w = 1; w <= SYM.POOLCT && w <= POOL_MAX; ++w) u.push_back(SYM.POOL[w]);
    image[ZO_NAMES] = packSection(u, ZO_NAMES);

    u.clear();
    for (int s = 2; s <= SYM.SYMCNT && s <= SYM_LAST; ++s) {
        const std::int32_t fields[ZO_SYMBOL_WORDS] = {
            SYM.Npnt[s],  SYM.Nlen[s],  SYM.Ty[s],    SYM.Kd[s],    SYM.St[s],    SYM.Ptkd[s],  SYM.Args[s],
            SYM.Dlen[s],  SYM.Equv[s],  SYM.Block[s], SYM.Strcu[s], SYM.Strcr[s], SYM.Intvl[s], SYM.Commn[s],
            SYM.Bits1[s], SYM.Bits2[s], SYM.Strls[s], SYM.Bits3[s], SYM.Bits4[s], SYM.Mod[s],   SYM.Bits5[s]};
        u.insert(u.end(), fields, fields + ZO_SYMBOL_WORDS);
    }
    image[ZO_SYMBOLS] = packSection(u, ZO_SYMBOLS);
    return image;
}

bool writeModuleImage(const std::string& path, const ZoImage& image) {
    OutUnit file;
    PathStatus known = statPath(path);
    // A file the run made and no list names yet is made again in place: a
    // failed write takes the old one away all the same, and a rename over
    // it would make the file system flush the new one.
    if (known.found && known.regular && madeAndUnlisted(path) && ::unlink(path.c_str()) == 0) {
        forgetPathStatus(path);
        known = PathStatus{};
    }
    const RunOpen opened = openRunFile(file, path, RunFileKind::Generated, false, known);
    // A stale file that cannot be replaced goes, so that no later USE reads it.
    if (opened == RunOpen::Failed) {
        refuseRunFile(path, errorText(file.error()));
        std::remove(path.c_str());
        forgetPathStatus(path);
    }
    if (opened != RunOpen::Opened) return false;
    std::vector<char> bytes;
    for (const ZoSection& section : image) {
        bytes.clear();
        const std::int32_t n = static_cast<std::int32_t>(section.size());
        putRecord(bytes, &n, 1);
        for (const ZoRecord& rec : section) putRecord(bytes, rec.data(), ZO_WORDS);
        file.raw(std::string_view(bytes.data(), bytes.size()));
    }
    if (closeRunFile(file)) return true;
    if (known.found) {
        std::remove(path.c_str());
        forgetPathStatus(path);
    }
    return false;
}

bool readModuleImage(const std::string& path, ZoImage& image) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) return false;
    // The whole file in one buffer, sized by the file's length (one byte
    // more, so that the read ends short) and grown if the file grew. The
    // length is only a hint: a directory, say, gives a huge one.
    std::size_t cap = READ_BLOCK;
    if (std::fseek(in, 0, SEEK_END) == 0) {
        const long size = std::ftell(in);
        if (size >= 0 && size < SIZE_HINT_MAX) cap = static_cast<std::size_t>(size) + 1;
        std::rewind(in);
    }
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[cap]);
    std::size_t got = 0;
    bool failed = false;
    for (;;) {
        if (got == cap) {
            std::unique_ptr<unsigned char[]> larger(new unsigned char[2 * cap]);
            std::memcpy(larger.get(), buffer.get(), got);
            buffer = std::move(larger);
            cap *= 2;
        }
        const std::size_t want = cap - got;
        const std::size_t n = std::fread(buffer.get() + got, 1, want, in);
        got += n;
        if (n < want) {
            failed = std::ferror(in) != 0;
            break;
        }
    }
    std::fclose(in);
    if (failed) return false;
    const std::span<const unsigned char> bytes(buffer.get(), got);
    std::size_t at = 0;
    // One framed record of the given byte length into words.
    auto record = [&](int length, std::int32_t* words) {
        const std::size_t need = static_cast<std::size_t>(length) + 8;
        if (bytes.size() - at < need) return false;
        if (getWord(&bytes[at]) != length || getWord(&bytes[at + 4 + static_cast<std::size_t>(length)]) != length)
            return false;
        getWords(&bytes[at + 4], words, length / 4);
        at += need;
        return true;
    };
    for (ZoSection& section : image) {
        std::int32_t n = 0;
        if (!record(4, &n)) return false;
        const std::size_t left = (bytes.size() - at) / (DATA_BYTES + 8);
        if (n < 1 || static_cast<std::size_t>(n) > left) return false;
        section.assign(static_cast<std::size_t>(n), ZoRecord{});
        for (ZoRecord& rec : section)
            if (!record(DATA_BYTES, rec.data())) return false;
    }
    return at == bytes.size();
}

}  // namespace zolt
