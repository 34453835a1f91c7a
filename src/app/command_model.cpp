/*
 * Loads a model file into the store for commands that open no window; an unreadable file or an
 * unusable mesh comes back as text in failure.
 */
#include "app/command_model.h"

#include "app/model_messages.h"
#include "model/model_file.h"
#include "platform/files/read_whole_file.h"

CommandModel read_command_model(SceneStore& store, const std::string& path) {
    std::string why;
    std::optional<std::vector<std::uint8_t>> bytes = read_whole_file(path, &why);
    if (!bytes) return {{}, "cannot read " + path + ": " + why};
    keep_model_file(store, std::move(*bytes), path);
    CommandModel model{read_model_file(store), std::nullopt};
    model.failure = unusable_model(path, model.report, store);
    return model;
}
