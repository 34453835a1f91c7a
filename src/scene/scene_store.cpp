#include "scene/scene_store.h"

std::unique_ptr<SceneStore> make_scene_store() {
    // Value-initialisation zero-fills every array before the member initialisers run.
    return std::unique_ptr<SceneStore>(new SceneStore());
}
