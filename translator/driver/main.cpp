// zoltx: the translator's entry point.
#include <malloc.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "core/runfiles.h"
#include "driver/mainpg.h"
#include "driver/wrapup.h"

#ifdef ZOLT_SMALL_BLOCKS
// The passes make and drop a great many small strings and vectors. Blocks
// of up to 512 bytes come from free lists by size, carved from large
// chunks and never handed back; larger ones go to malloc. The process is
// single-threaded and short-lived. Each block carries its size class in a
// header that keeps the block aligned as malloc's are.
namespace {

constexpr std::size_t GRAIN = 16;
constexpr std::size_t CLASSES = 32;  // blocks up to 512 bytes
constexpr std::size_t HEADER = 16;
constexpr std::size_t CHUNK = 256 * 1024;
constexpr std::size_t LARGE = ~std::size_t{0};  // header of a block from malloc

struct FreeBlock {
    FreeBlock* next;
};

// Class c holds blocks of c grains; class 0 (zero bytes) takes one grain.
FreeBlock* freeBlocks[CLASSES + 1];
char* chunkNext = nullptr;
char* chunkEnd = nullptr;

// A block from malloc for more than CLASSES grains.
[[gnu::noinline]] void* largeBlock(std::size_t n) noexcept {
    if (n > ~std::size_t{0} - HEADER) return nullptr;
    auto* p = static_cast<char*>(std::malloc(n + HEADER));
    if (p == nullptr) return nullptr;
    *reinterpret_cast<std::size_t*>(p) = LARGE;
    return p + HEADER;
}

// A block of class c carved from the chunk.
[[gnu::noinline]] void* carveBlock(std::size_t c) noexcept {
    const std::size_t bytes = HEADER + (c == 0 ? 1 : c) * GRAIN;
    if (static_cast<std::size_t>(chunkEnd - chunkNext) < bytes) {
        chunkNext = static_cast<char*>(std::malloc(CHUNK));
        if (chunkNext == nullptr) {
            chunkEnd = nullptr;
            return nullptr;
        }
        chunkEnd = chunkNext + CHUNK;
    }
    char* p = chunkNext;
    chunkNext += bytes;
    *reinterpret_cast<std::size_t*>(p) = c;
    return p + HEADER;
}

void releaseBlock(void* block) noexcept {
    if (block == nullptr) return;
    char* p = static_cast<char*>(block) - HEADER;
    const std::size_t c = *reinterpret_cast<std::size_t*>(p);
    if (c > CLASSES) {
        std::free(p);
        return;
    }
    auto* f = static_cast<FreeBlock*>(block);
    f->next = freeBlocks[c];
    freeBlocks[c] = f;
}

[[gnu::noinline, noreturn]] void outOfMemory() { throw std::bad_alloc(); }

// The slow paths of operator new, with their failure thrown there.
[[gnu::noinline]] void* largeBlockOrThrow(std::size_t n) {
    void* p = largeBlock(n);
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
        else return largeBlock(n);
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
void operator delete(void* p, std::size_t) noexcept { releaseBlock(p); }
void operator delete[](void* p, std::size_t) noexcept { releaseBlock(p); }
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
