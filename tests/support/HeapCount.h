#pragma once

// Replaces the program's global allocation functions with ones that count the allocations made on the
// counting thread while counting is on, and keep the call stacks of the first ones to say where they
// came from. Include this header in exactly one source file of a program: a second copy fails to link.
// Under AddressSanitizer the replacements still take their memory from malloc, which the sanitizer
// keeps checking; only its new/delete mismatch report is lost.
// Define HEAP_COUNT_EVERY_ALLOCATOR before including it to count the C allocators too (malloc, calloc,
// realloc and the aligned forms), which libraries call behind the game's back; operator new is then
// counted once, through malloc. Not under a sanitizer, which owns those functions itself.

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace test::heap {

inline constexpr int kStackDepth = 24;
inline constexpr int kKeptStacks = 256;

struct Stack {
    void* frames[kStackDepth];
    int depth = 0;
};

struct State {
    long long allocations = 0;
    int kept = 0;
    Stack stacks[kKeptStacks];
};

inline State& GetState() {
    // Constant-initialised and never destroyed, so allocations before main and after it are safe.
    static State state;
    return state;
}

inline thread_local bool counting = false;
// Set while this header's own code runs, so its work is never counted.
inline thread_local bool inside = false;

inline void Note() {
    if (!counting || inside)
        return;
    inside = true;
    State& state = GetState();
    ++state.allocations;
    if (state.kept < kKeptStacks) {
        Stack& stack = state.stacks[state.kept++];
        stack.depth = backtrace(stack.frames, kStackDepth);
    }
    inside = false;
}

/// Forgets what was counted; counting itself stays as it is.
inline void ResetCount() {
    // The first backtrace loads the unwinder; that happens here, not inside a counted allocation.
    void* warm[2];
    backtrace(warm, 2);
    State& state = GetState();
    state.allocations = 0;
    state.kept = 0;
}

/// The allocations counted since the last reset.
inline long long Counted() {
    return GetState().allocations;
}

/// Where the count stands, to go back to.
struct Mark {
    long long allocations = 0;
    int kept = 0;
};
inline Mark Here() {
    return Mark{GetState().allocations, GetState().kept};
}
/// Forgets what was counted since `mark`.
inline void Rewind(const Mark& mark) {
    GetState().allocations = mark.allocations;
    GetState().kept = mark.kept;
}

/// Counts from zero, on this thread, until StopCounting.
inline void StartCounting() {
    ResetCount();
    counting = true;
}

/// The allocations counted since StartCounting.
inline long long StopCounting() {
    counting = false;
    return Counted();
}

inline std::string FrameName(void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_sname == nullptr) {
        // A function the program does not export: its offset in its file, for addr2line.
        char raw[320];
        if (info.dli_fname != nullptr && info.dli_fbase != nullptr)
            std::snprintf(raw, sizeof raw, "%s+0x%zx", info.dli_fname,
                          static_cast<std::size_t>(static_cast<char*>(address) -
                                                   static_cast<char*>(info.dli_fbase)));
        else
            std::snprintf(raw, sizeof raw, "%p", address);
        return raw;
    }
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : info.dli_sname;
    // Long template names say little more than their start.
    if (name.size() > 160)
        name = name.substr(0, 160) + "...";
    return name;
}

/// The distinct call stacks of the counted allocations that were kept, most frequent first, each
/// under its count; at most `limit` of them and `frames` calls each, the allocator's own left out.
inline std::string Stacks(std::size_t limit = 8, int frames = 10) {
    const State& state = GetState();
    struct Distinct {
        const Stack* stack;
        int count;
    };
    std::vector<Distinct> distinct;
    for (int i = 0; i < state.kept; ++i) {
        const Stack& s = state.stacks[i];
        auto same = std::find_if(distinct.begin(), distinct.end(), [&](const Distinct& d) {
            return d.stack->depth == s.depth && std::equal(s.frames, s.frames + s.depth, d.stack->frames);
        });
        if (same == distinct.end())
            distinct.push_back({&s, 1});
        else
            ++same->count;
    }
    std::stable_sort(distinct.begin(), distinct.end(),
                     [](const Distinct& a, const Distinct& b) { return a.count > b.count; });
    std::string out;
    for (std::size_t i = 0; i < distinct.size() && i < limit; ++i) {
        out += std::to_string(distinct[i].count) + " allocation(s) at:\n";
        const Stack& s = *distinct[i].stack;
        int shown = 0;
        for (int f = 0; f < s.depth && shown < frames; ++f) {
            const std::string name = FrameName(s.frames[f]);
            if (shown == 0 && (name.starts_with("test::heap::") || name.starts_with("operator new")))
                continue;
            out += "    " + name + "\n";
            ++shown;
        }
    }
    return out;
}

#if defined(HEAP_COUNT_EVERY_ALLOCATOR)
inline constexpr bool kCountsEveryAllocator = true;
#else
inline constexpr bool kCountsEveryAllocator = false;
#endif

inline void* Allocate(std::size_t size) {
    if constexpr (!kCountsEveryAllocator)
        Note();
    for (;;) {
        if (void* p = std::malloc(size == 0 ? 1 : size))
            return p;
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr)
            throw std::bad_alloc();
        handler();
    }
}

inline void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if constexpr (!kCountsEveryAllocator)
        Note();
    const std::size_t alignment = std::max(static_cast<std::size_t>(align), sizeof(void*));
    for (;;) {
        void* p = nullptr;
        if (posix_memalign(&p, alignment, size == 0 ? 1 : size) == 0)
            return p;
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr)
            throw std::bad_alloc();
        handler();
    }
}

template <typename F>
void* NoThrow(F allocate) noexcept {
    try {
        return allocate();
    } catch (...) {
        return nullptr;
    }
}

}  // namespace test::heap

#if defined(HEAP_COUNT_EVERY_ALLOCATOR)
// glibc's own entry points, which its public allocators forward to.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);

void* malloc(std::size_t size) noexcept {
    test::heap::Note();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    test::heap::Note();
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept {
    test::heap::Note();
    return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    test::heap::Note();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    test::heap::Note();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    test::heap::Note();
    void* p = __libc_memalign(alignment, size);
    if (p == nullptr)
        return ENOMEM;
    *out = p;
    return 0;
}
}
#endif

// The replaceable forms, every one of them: plain, array, aligned, non-throwing, sized delete.
void* operator new(std::size_t size) {
    return test::heap::Allocate(size);
}
void* operator new[](std::size_t size) {
    return test::heap::Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return test::heap::NoThrow([&] { return test::heap::Allocate(size); });
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return test::heap::NoThrow([&] { return test::heap::Allocate(size); });
}
void* operator new(std::size_t size, std::align_val_t align) {
    return test::heap::AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return test::heap::AllocateAligned(size, align);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return test::heap::NoThrow([&] { return test::heap::AllocateAligned(size, align); });
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return test::heap::NoThrow([&] { return test::heap::AllocateAligned(size, align); });
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
