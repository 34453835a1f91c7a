// Preparing the scene once, before the first frame: model file, mesh, normals, lights, maps.
#pragma once

#include <optional>
#include <string>

class FrameThreads;
class Platform;
struct SceneStore;

enum class StartUpOutcome {
    ready,        // the main loop may start
    cancelled,    // the user closed the file dialog without a file
    unavailable,  // no file dialog can be shown (the details are already on standard error)
    read_failed,  // the model file could not be read or holds no vertex (the user has been told)
};

// The program's own text, shown as it stands ("an 3d" included), like the mode names.
inline constexpr const char* read_error_text = "Not an 3d object file or read error.";

// With a model path the dialog is skipped and the current folder stays as it is; without one
// the platform's dialog asks, and choosing a file makes its folder the current folder. The
// light maps and the height map are built by threads.
StartUpOutcome start_up(SceneStore& store, Platform& platform,
                        const std::optional<std::string>& model_path, FrameThreads& threads);
