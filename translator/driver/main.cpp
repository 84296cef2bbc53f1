// zoltx: the translator's entry point.
#include <malloc.h>
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "core/runfiles.h"
#include "driver/mainpg.h"
#include "driver/wrapup.h"

#ifdef ZOLT_SMALL_BLOCKS
// The passes make and drop a great many small strings and vectors. Blocks
// of up to 512 bytes come from free lists by size, carved from spans of an
// address range reserved for them and never handed back; larger ones go
// to malloc. Every span holds blocks of one size, noted in a byte a span,
// so a block needs no header and blocks lie densely: the range tells a
// small block from malloc's, the span's byte its size, and a sized delete
// needs neither. The process is single-threaded and short-lived.
namespace {

constexpr std::size_t GRAIN = 16;
constexpr std::size_t CLASSES = 32;  // blocks up to 512 bytes
constexpr std::size_t SPAN = 512;                    // bytes carved for one class at a time
constexpr std::size_t RANGE = std::size_t{1} << 30;  // address room; pages are touched as carved
constexpr std::size_t SPANS = RANGE / SPAN;
static_assert(CLASSES * GRAIN <= SPAN);

struct FreeBlock {
    FreeBlock* next;
};

// Class c holds blocks of c grains; class 0 (zero bytes) takes one grain.
FreeBlock* freeBlocks[CLASSES + 1];
// Each class carves its blocks from a span of its own.
char* carveNext[CLASSES + 1];
char* carveEnd[CLASSES + 1];
// The reserved range, its next span not carved yet, and each span's class.
std::uintptr_t rangeBase = 0;
char* rangeNext = nullptr;
char* rangeEnd = nullptr;
bool rangeTried = false;
unsigned char spanClass[SPANS];

// The range reserved on the first carve; none when the system refuses it.
void reserveRange() noexcept {
    rangeTried = true;
    void* p = mmap(nullptr, RANGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) return;
    rangeNext = static_cast<char*>(p);
    rangeEnd = rangeNext + RANGE;
    rangeBase = reinterpret_cast<std::uintptr_t>(p);
}

// A block of class c carved from the class's span, or from a fresh span;
// from malloc once the range is used up (a sized delete may then keep it
// on a free list, an unsized one hands it back to malloc).
[[gnu::noinline]] void* carveBlock(std::size_t c) noexcept {
    const std::size_t bytes = (c == 0 ? 1 : c) * GRAIN;
    if (static_cast<std::size_t>(carveEnd[c] - carveNext[c]) < bytes) {
        if (!rangeTried) reserveRange();
        if (rangeNext == rangeEnd) return std::malloc(bytes);
        spanClass[(reinterpret_cast<std::uintptr_t>(rangeNext) - rangeBase) / SPAN] = static_cast<unsigned char>(c);
        carveNext[c] = rangeNext;
        carveEnd[c] = rangeNext + SPAN;
        rangeNext += SPAN;
    }
    char* p = carveNext[c];
    carveNext[c] += bytes;
    return p;
}

// A block given back without its size: the range and the span's byte
// tell where it goes.
void releaseBlock(void* block) noexcept {
    const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(block) - rangeBase;
    if (offset >= RANGE || rangeBase == 0) {
        std::free(block);
        return;
    }
    const std::size_t c = spanClass[offset / SPAN];
    auto* f = static_cast<FreeBlock*>(block);
    f->next = freeBlocks[c];
    freeBlocks[c] = f;
}

// A block of n bytes given back: its size tells its class.
inline void releaseSized(void* block, std::size_t n) noexcept {
    if (block == nullptr) return;
    if (n > CLASSES * GRAIN) [[unlikely]] {
        std::free(block);
        return;
    }
    const std::size_t c = (n + GRAIN - 1) / GRAIN;
    auto* f = static_cast<FreeBlock*>(block);
    f->next = freeBlocks[c];
    freeBlocks[c] = f;
}

[[gnu::noinline, noreturn]] void outOfMemory() { throw std::bad_alloc(); }

// The slow paths of operator new, with their failure thrown there.
[[gnu::noinline]] void* largeBlockOrThrow(std::size_t n) {
    void* p = std::malloc(n);
    if (p == nullptr) outOfMemory();
    return p;
}

[[gnu::noinline]] void* carveBlockOrThrow(std::size_t c) {
    void* p = carveBlock(c);
    if (p == nullptr) outOfMemory();
    return p;
}

// The free list's head when there is one. When failure throws, the slow
// paths throw for themselves: the fast path then calls nothing and needs
// no frame or saved registers.
template <bool Throw>
inline void* allocateBlock(std::size_t n) noexcept(!Throw) {
    if (n > CLASSES * GRAIN) [[unlikely]] {
        if constexpr (Throw) return largeBlockOrThrow(n);
        else return std::malloc(n);
    }
    const std::size_t c = (n + GRAIN - 1) / GRAIN;
    if (FreeBlock* f = freeBlocks[c]; f != nullptr) [[likely]] {
        freeBlocks[c] = f->next;
        return f;
    }
    if constexpr (Throw) return carveBlockOrThrow(c);
    else return carveBlock(c);
}

}  // namespace

void* operator new(std::size_t n) { return allocateBlock<true>(n); }
void* operator new[](std::size_t n) { return allocateBlock<true>(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return allocateBlock<false>(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return allocateBlock<false>(n); }
void operator delete(void* p) noexcept { releaseBlock(p); }
void operator delete[](void* p) noexcept { releaseBlock(p); }
void operator delete(void* p, std::size_t n) noexcept { releaseSized(p, n); }
void operator delete[](void* p, std::size_t n) noexcept { releaseSized(p, n); }
void operator delete(void* p, const std::nothrow_t&) noexcept { releaseBlock(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { releaseBlock(p); }
#endif

namespace {

// The end of a run: every stream flushed and the process gone without the
// static destructors, which would touch pages only to free what the system
// takes back anyway. With a temporary still being written the units'
// destructors must take it away: the process then ends through exit.
[[noreturn]] void endAtOnce(int status) {
    if (!zolt::RUNF.TEMPS.empty()) std::exit(status);
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace

// The passes allocate and free many short-lived work strings; without a
// trim threshold every free at the top of the heap hands the pages back to
// the system and the next allocation faults them in again.
int main(int argc, char** argv) {
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_TOP_PAD, 4 << 20);
    zolt::endProcess = endAtOnce;
    zolt::MAINPG(argc, argv);
}
