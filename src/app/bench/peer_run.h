// Mesa's llvmpipe (through OSMesa) on the same frames as ours, with one and with all threads.
//
// llvmpipe takes its thread count once per process, and Mesa's per-frame buffers stay in the
// heap only when glibc's malloc thresholds are raised before the process starts; so each
// thread count runs in a child, the peer program quoravel-peer, started with both set in its
// environment, which prints its figures for the parent to read.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/bench/bench_figures.h"

class BenchProgress;
struct BenchOptions;

// The malloc thresholds the peer runs with, as the output names them.
inline constexpr const char* peer_glibc_tunables =
    "glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold=1073741824";

// None when the peer program is there to start; otherwise what to install to get it.
std::optional<std::string> peer_unavailable();

struct PeerRun {
    enum class Outcome {
        timed,         // every row has its peer figures
        check_failed,  // the peer's vertices did not land on our pixels: no figures
        failed,        // a child could not be started or ended without its figures
    };
    Outcome outcome = Outcome::failed;
    std::string message;  // what went wrong, for standard error
    std::string note;     // when timed: the renderer, its thread counts and its environment
    unsigned all_threads = 0;
    // When timed: by model, then by mode, in the order of options.models and options.modes.
    std::vector<PeerFigures> figures;
};

PeerRun run_peer(const BenchOptions& options, BenchProgress& progress);
