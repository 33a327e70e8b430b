// Three ways to see every allocation, one per platform: the sanitizers'
// allocation hooks, interposition of glibc's malloc, and on Windows the
// linker's --wrap of the statically linked C runtime calls.
#include "alloc/allocation_counter.h"

#include <cstdint>
#include <cstdlib>

namespace kvx::testing {

namespace {

// Pointers obtained while counting; no allocation of its own.
constexpr int MaxLive = 64;
bool gCounting = false;
AllocationLog gLog;
const volatile void *gLive[MaxLive];

void Allocated(const volatile void *p, size_t size) {
    if (!gCounting || p == nullptr)
        return;
    if (gLog.allocations < AllocationLog::Kept)
        gLog.sizes[gLog.allocations] = size;
    ++gLog.allocations;
    for (const volatile void *&slot : gLive) {
        if (slot == nullptr) {
            slot = p;
            return;
        }
    }
}

void Released(const volatile void *p) {
    if (!gCounting || p == nullptr)
        return;
    for (const volatile void *&slot : gLive) {
        if (slot == p) {
            slot = nullptr;
            ++gLog.released;
            return;
        }
    }
}

} // namespace

void StartCounting() {
    gLog = AllocationLog{};
    for (const volatile void *&slot : gLive)
        slot = nullptr;
    gCounting = true;
}

AllocationLog StopCounting() {
    gCounting = false;
    return gLog;
}

} // namespace kvx::testing

using kvx::testing::Allocated;
using kvx::testing::Released;

#if defined(__SANITIZE_ADDRESS__)

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void *,
                                                                             size_t),
                                                         void (*free_hook)(const volatile void *));

namespace {
const int gHooked = __sanitizer_install_malloc_and_free_hooks(Allocated, Released);
} // namespace

#elif defined(_WIN32)

// Linked with -Wl,--wrap=malloc and its family: every call from the
// library, the C++ runtime (operator new) and the test lands here.
extern "C" {
void *__real_malloc(size_t);
void *__real_calloc(size_t, size_t);
void *__real_realloc(void *, size_t);
void __real_free(void *);

void *__wrap_malloc(size_t size) {
    void *p = __real_malloc(size);
    Allocated(p, size);
    return p;
}
void *__wrap_calloc(size_t count, size_t size) {
    void *p = __real_calloc(count, size);
    Allocated(p, count * size);
    return p;
}
void *__wrap_realloc(void *old, size_t size) {
    Released(old);
    void *p = __real_realloc(old, size);
    Allocated(p, size);
    return p;
}
void __wrap_free(void *p) {
    Released(p);
    __real_free(p);
}
}

#else

// glibc lets a program replace malloc; every library, the C++ runtime's
// operator new and glibc itself then allocate through these.
extern "C" {
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void *__libc_memalign(size_t, size_t);
void __libc_free(void *);

void *malloc(size_t size) noexcept {
    void *p = __libc_malloc(size);
    Allocated(p, size);
    return p;
}
void *calloc(size_t count, size_t size) noexcept {
    void *p = __libc_calloc(count, size);
    Allocated(p, count * size);
    return p;
}
void *realloc(void *old, size_t size) noexcept {
    Released(old);
    void *p = __libc_realloc(old, size);
    Allocated(p, size);
    return p;
}
void *memalign(size_t alignment, size_t size) noexcept {
    void *p = __libc_memalign(alignment, size);
    Allocated(p, size);
    return p;
}
void *aligned_alloc(size_t alignment, size_t size) noexcept { return memalign(alignment, size); }
int posix_memalign(void **out, size_t alignment, size_t size) noexcept {
    void *p = memalign(alignment, size);
    if (p == nullptr)
        return 12; // ENOMEM
    *out = p;
    return 0;
}
void free(void *p) noexcept {
    Released(p);
    __libc_free(p);
}
}

#endif
