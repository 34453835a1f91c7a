// A scratch folder with fake dialog programs on PATH, the session bus pointed away from any
// real desktop portal, and the process's PATH, bus address and current folder restored after.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

class FakeDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        saved_path_ = saved("PATH");
        saved_bus_ = saved("DBUS_SESSION_BUS_ADDRESS");
        saved_cwd_ = std::filesystem::current_path();
        std::filesystem::create_directories(root() / "bin");
        std::filesystem::create_directories(root() / "models");
        setenv("PATH", (root() / "bin").c_str(), 1);
        setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (root() / "no_bus").string()).c_str(),
               1);
    }

    void TearDown() override {
        std::filesystem::current_path(saved_cwd_);
        restore("PATH", saved_path_);
        restore("DBUS_SESSION_BUS_ADDRESS", saved_bus_);
    }

    // A fake dialog program: records each argument in <name>.arg<i>, then runs body.
    void fake(const std::string& name, const std::string& body) {
        const std::filesystem::path program = root() / "bin" / name;
        std::ofstream(program) << "#!/bin/sh\n"
                               << "i=0\n"
                               << "for a in \"$@\"; do printf '%s' \"$a\" > '"
                               << (root() / name).string() << ".arg'$i; i=$((i+1)); done\n"
                               << body << "\n";
        chmod(program.c_str(), 0755);
    }

    // The arguments a fake was run with, or nothing if it never ran.
    std::optional<std::vector<std::string>> arguments_of(const std::string& name) const {
        std::vector<std::string> arguments;
        for (int i = 0;; ++i) {
            std::ifstream in(root() / (name + ".arg" + std::to_string(i)));
            if (!in) {
                break;
            }
            arguments.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        if (arguments.empty()) {
            return std::nullopt;
        }
        return arguments;
    }

    // Forgets earlier runs of a fake, for a test that runs the dialog more than once.
    void forget_runs(const std::string& name) {
        for (int i = 0; std::filesystem::remove(root() / (name + ".arg" + std::to_string(i)));
             ++i) {
        }
    }

    const std::filesystem::path& root() const { return root_.path(); }
    const std::optional<std::string>& original_path() const { return saved_path_; }

private:
    static std::optional<std::string> saved(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void restore(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    ScratchFolder root_;
    std::optional<std::string> saved_path_;
    std::optional<std::string> saved_bus_;
    std::filesystem::path saved_cwd_;
};
