// The store's block on Windows: aligned as the store asks, in the system's ordinary pages.
#include <malloc.h>

#include "scene/scene_store.h"

void* SceneStore::operator new(std::size_t size, std::align_val_t alignment) {
    void* block = _aligned_malloc(size, static_cast<std::size_t>(alignment));
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void SceneStore::operator delete(void* block, std::align_val_t /*alignment*/) {
    _aligned_free(block);
}
