// The store's block in 2 MiB pages: aligned to them, and the kernel advised to use them.
// It is the store's own operator new, so it stays beside the store, on the bottom floor, with its
// Windows twin: in the platform it would make the store hang on a floor above it.
#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>

#include "scene/scene_store.h"

namespace {

constexpr std::size_t huge_page = std::size_t{2} << 20;

}  // namespace

void* SceneStore::operator new(std::size_t size, std::align_val_t alignment) {
    const std::size_t bytes = (size + huge_page - 1) / huge_page * huge_page;
    void* block =
        std::aligned_alloc(std::max(huge_page, static_cast<std::size_t>(alignment)), bytes);
    if (block == nullptr) throw std::bad_alloc();
    // Only advice: without huge pages the store lives in ordinary ones.
    madvise(block, bytes, MADV_HUGEPAGE);
    return block;
}

void SceneStore::operator delete(void* block, std::align_val_t /*alignment*/) {
    std::free(block);
}
