// quoravel-peer: Mesa's llvmpipe drawing the bench's frames, started by `quoravel bench --peer`
// with the same arguments as the bench itself and the peer's environment.
#include <variant>

#include "app/guarded_run.h"
#include "app/bench/bench_options.h"
#include "app/bench/peer/peer_child.h"

int main(int argc, char** argv) {
    return guarded_run([&] {
        auto parsed = parse_bench_options(argc, argv);
        if (const int* exit_code = std::get_if<int>(&parsed)) return *exit_code;
        return run_peer_child(std::get<BenchOptions>(parsed));
    });
}
