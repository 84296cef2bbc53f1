// zoltx: the translator's entry point.
#include <malloc.h>

#include <cstddef>
#include <cstdlib>
#include <new>

#include "driver/mainpg.h"

#ifdef ZOLT_SMALL_BLOCKS
// The passes make and drop a great many small strings and vectors. Blocks
// of up to SMALL_MAX bytes come from free lists by size, carved from large
// chunks and never handed back; larger ones go to malloc. The process is
// single-threaded and short-lived. Each block carries its size class in a
// header that keeps the block aligned as malloc's are.
namespace {

constexpr std::size_t GRAIN = 16;
constexpr std::size_t CLASSES = 32;  // blocks up to 512 bytes
constexpr std::size_t HEADER = 16;
constexpr std::size_t CHUNK = 256 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

FreeBlock* freeBlocks[CLASSES + 1];
char* chunkNext = nullptr;
char* chunkEnd = nullptr;

void* allocateBlock(std::size_t n) noexcept {
    const std::size_t c = n == 0 ? 1 : (n + GRAIN - 1) / GRAIN;
    if (c > CLASSES) {
        auto* p = static_cast<char*>(std::malloc(n + HEADER));
        if (p == nullptr) return nullptr;
        *reinterpret_cast<std::size_t*>(p) = 0;
        return p + HEADER;
    }
    if (FreeBlock* f = freeBlocks[c]; f != nullptr) {
        freeBlocks[c] = f->next;
        return f;
    }
    const std::size_t bytes = HEADER + c * GRAIN;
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
    if (c == 0) {
        std::free(p);
        return;
    }
    auto* f = static_cast<FreeBlock*>(block);
    f->next = freeBlocks[c];
    freeBlocks[c] = f;
}

void* allocateOrThrow(std::size_t n) {
    void* p = allocateBlock(n);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

}  // namespace

void* operator new(std::size_t n) { return allocateOrThrow(n); }
void* operator new[](std::size_t n) { return allocateOrThrow(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return allocateBlock(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return allocateBlock(n); }
void operator delete(void* p) noexcept { releaseBlock(p); }
void operator delete[](void* p) noexcept { releaseBlock(p); }
void operator delete(void* p, std::size_t) noexcept { releaseBlock(p); }
void operator delete[](void* p, std::size_t) noexcept { releaseBlock(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { releaseBlock(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { releaseBlock(p); }
#endif

// The passes allocate and free many short-lived work strings; without a
// trim threshold every free at the top of the heap hands the pages back to
// the system and the next allocation faults them in again.
int main(int argc, char** argv) {
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_TOP_PAD, 4 << 20);
    zolt::MAINPG(argc, argv);
}
