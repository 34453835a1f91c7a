// A store prepared by start_up from the small model file, with a fixed seed, on the headless
// platform with a scripted queue; press hands it key-down messages.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/start_up.h"
#include "app/window_proc.h"
#include "platform/headless/headless_platform.h"
#include "scene/scene_store.h"
#include "small_model_file.h"
#include "support/scratch_folder.h"
#include "support/calling_thread.h"

inline constexpr std::uint16_t test_seed = 0x1234;

inline Message key(std::uint32_t code) { return Message{.kind = MessageKind::key_down, .key = code}; }

class StartedApp : public testing::Test {
protected:
    void start(const std::string& input_tokens = "") {
        model_path = folder.path() / "small.3ds";
        write_small_model(model_path);
        store->fixed_random_seed = test_seed;
        InputParse input = parse_input_tokens({input_tokens});
        ASSERT_EQ(input.error, "");
        platform = std::make_unique<HeadlessPlatform>(input.input);
        ASSERT_EQ(start_up(*store, *platform, model_path.string(), calling_thread()), StartUpOutcome::ready);
    }

    void press(std::uint32_t code, int times = 1) {
        for (int i = 0; i < times; ++i) window_proc(*store, *platform, calling_thread(), key(code));
    }

    ScratchFolder folder;
    std::filesystem::path model_path;
    std::unique_ptr<SceneStore> store = make_scene_store();
    std::unique_ptr<HeadlessPlatform> platform;
};

