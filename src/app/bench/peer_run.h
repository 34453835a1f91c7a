// Mesa's llvmpipe (through OSMesa) on the same frames as ours, with one and with all threads,
// its rounds taken in turn with ours: ours, the peer's with one thread, with all, ours again,
// so that a slow moment of the machine lands on both sides of the ratio.
//
// llvmpipe takes its thread count once per process, and Mesa's per-frame buffers stay in the
// heap only when glibc's malloc thresholds are raised before the process starts; so each
// thread count runs in a child, the peer program quoravel-peer, started once with both set in
// its environment and asked for one model and one round at a time.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "scene/settings.h"

struct BenchOptions;

// The malloc thresholds the peer runs with, as the output names them.
inline constexpr const char* peer_glibc_tunables =
    "glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold=1073741824";

// None when the peer program is there to start; otherwise what to install to get it.
std::optional<std::string> peer_unavailable();

// The two children of a bench run. Once one fails, every later request fails too.
class PeerSession {
public:
    enum class Outcome {
        running,       // every request so far has been answered
        check_failed,  // the peer's vertices did not land on our pixels: no figures
        failed,        // a child could not be started or ended without its figures
    };
    // The thread counts, by `which`: 0 one thread, 1 all threads.
    static constexpr int counts = 2;

    virtual ~PeerSession() = default;
    virtual Outcome outcome() const = 0;
    // What went wrong, for standard error, once the outcome is not running.
    virtual const std::string& message() const = 0;
    // The model number of options.models, prepared and checked in both children.
    virtual bool load_model(std::size_t model) = 0;
    // One round of the loaded model in the mode, in milliseconds per frame.
    virtual std::optional<double> time_round(RenderMode mode, int which) = 0;
    virtual unsigned thread_count(int which) const = 0;
    // The renderer, its thread counts and the environment it runs in.
    virtual std::string note() const = 0;
};

// Both children started; a failure to start is the session's outcome.
std::unique_ptr<PeerSession> start_peer(const BenchOptions& options);
