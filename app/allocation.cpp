#include "app/allocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Written by operator new, which has nowhere else to leave it.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::atomic<std::size_t> lastFailedSize{0};

void* Allocate(std::size_t size) {
    const std::size_t bytes = size == 0 ? 1 : size;
    for (;;) {
        // The replaced operator new cannot itself use new: it must call malloc.
        if (void* memory = std::malloc(bytes)) {  // NOLINT(cppcoreguidelines-no-malloc)
            return memory;
        }
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            lastFailedSize = size;
            throw std::bad_alloc();
        }
        handler();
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

}  // namespace

namespace pimask::app {

std::size_t LastFailedAllocationSize() {
    return lastFailedSize;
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
