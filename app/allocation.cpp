#include "app/allocation.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

namespace {

// Enough for the message box that reports a shortage, and its drawing.
constexpr std::size_t kReserveBytes = std::size_t{4} << 20;
// The program's fatal status, -1 (fatal_error.h is Qt's side).
constexpr int kOutOfMemoryStatus = 255;

// Written by operator new, which has nowhere else to leave them.
// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables)
std::atomic<std::size_t> lastFailedSize{0};
std::atomic<std::size_t> pendingShortage{0};
std::atomic<void*> reserve{nullptr};
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

// True when there was a reserve to let go of.
bool LetGoOfReserve() {
    void* memory = reserve.exchange(nullptr);
    std::free(memory);  // NOLINT(cppcoreguidelines-no-malloc): pairs with the reserve's malloc
    return memory != nullptr;
}

void* Allocate(std::size_t size) {
    const std::size_t bytes = size == 0 ? 1 : size;
    for (;;) {
        // The replaced operator new cannot itself use new: it must call malloc.
        if (void* memory = std::malloc(bytes)) {  // NOLINT(cppcoreguidelines-no-malloc)
            return memory;
        }
        // A request larger than the reserve is refused for its own size:
        // the rest of the program can still be served.
        const bool small = size <= kReserveBytes;
        if (small && LetGoOfReserve()) {
            pendingShortage = size;
            continue;
        }
        std::new_handler handler = std::get_new_handler();
        if (handler != nullptr) {
            handler();
            continue;
        }
        if (small) {
            // Spent: the memory is gone, and bad_alloc thrown through Qt's
            // code could crash it. No box can be drawn now either.
            std::fprintf(stderr, "pimask: out of memory: %zu bytes could not be obtained\n", size);
            std::_Exit(kOutOfMemoryStatus);
        }
        // The exception carries the report from here on.
        lastFailedSize = size;
        pendingShortage = 0;
        throw std::bad_alloc();
    }
}

void* AllocateOrNull(std::size_t size) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void Release(void* memory) noexcept {
    std::free(memory);  // NOLINT(cppcoreguidelines-no-malloc): pairs with Allocate's malloc
}

// An exception nothing catches ends the program through here. A bad_alloc
// thrown where no code of ours is on the stack (a request larger than the
// reserve inside Qt's start-up, or in one of its threads) ends it as a
// spent reserve does, with one line and status 255, rather than with the C++
// library's two lines and an abort. Anything else is left to the default.
std::terminate_handler defaultTerminate = nullptr;  // NOLINT: set once, before any thread

[[noreturn]] void EndOnUncaughtShortage() {
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::bad_alloc&) {
            if (const std::size_t size = lastFailedSize; size != 0) {
                std::fprintf(stderr, "pimask: out of memory: %zu bytes could not be obtained\n",
                             size);
            } else {
                std::fputs("pimask: out of memory\n", stderr);
            }
            std::_Exit(kOutOfMemoryStatus);
        } catch (...) {  // NOLINT(bugprone-empty-catch): not a shortage, the default reports it
        }
    }
    if (defaultTerminate != nullptr) {
        defaultTerminate();
    }
    std::abort();
}

void EndUncaughtShortagesHere() {
    if (std::get_terminate() != EndOnUncaughtShortage) {
        defaultTerminate = std::set_terminate(EndOnUncaughtShortage);
    }
}

#if defined(__ELF__)
// Shared libraries' initialisers run before main(), and Qt's allocate:
// under a tight limit Qt 6.8's throw bad_alloc there. The executable's
// pre-initialisers run before any of them, so the handler is in place by
// then (setting it only stores a pointer in the C++ library).
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): a loader entry
[[gnu::used, gnu::section(".preinit_array")]] constexpr void (*kEarlyTerminateHandler)() =
    EndUncaughtShortagesHere;
#endif

}  // namespace

namespace pimask::app {

std::size_t LastFailedAllocationSize() {
    return lastFailedSize;
}

void SetAsideMemoryReserve() {
    EndUncaughtShortagesHere();
    // Under a limit on the address space the mapping is what counts, not
    // its pages: none need to be touched.
    void* memory = std::malloc(kReserveBytes);  // NOLINT(cppcoreguidelines-no-malloc)
    std::free(reserve.exchange(memory));        // NOLINT(cppcoreguidelines-no-malloc)
}

bool RoomToStart() {
    constexpr std::size_t kStartRoom = std::size_t{64} << 20;
    // Large enough to be a mapping of its own: given back at once.
    void* room = std::malloc(kStartRoom);  // NOLINT(cppcoreguidelines-no-malloc)
    std::free(room);                       // NOLINT(cppcoreguidelines-no-malloc)
    return room != nullptr;
}

void ReleaseMemoryReserve() {
    LetGoOfReserve();
}

std::size_t TakeMemoryShortage() {
    return pendingShortage.exchange(0);
}

}  // namespace pimask::app

// Every form that pairs with free() is replaced, so memory from these never
// reaches the library's own delete (sanitisers would report a mismatch).
// The aligned forms are left to the library: they pair among themselves.
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    return AllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    return AllocateOrNull(size);
}
void operator delete(void* memory) noexcept {
    Release(memory);
}
void operator delete[](void* memory) noexcept {
    Release(memory);
}
void operator delete(void* memory, std::size_t /*size*/) noexcept {
    Release(memory);
}
void operator delete[](void* memory, std::size_t /*size*/) noexcept {
    Release(memory);
}
void operator delete(void* memory, const std::nothrow_t& /*tag*/) noexcept {
    Release(memory);
}
void operator delete[](void* memory, const std::nothrow_t& /*tag*/) noexcept {
    Release(memory);
}
