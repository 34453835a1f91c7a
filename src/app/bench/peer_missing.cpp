// The build without OSMesa: --peer says what to install before anything starts.
#include "app/bench/peer_run.h"

std::optional<std::string> peer_unavailable() {
    return "the peer run needs OSMesa, which this build did not find: install the Debian package "
           "libosmesa6-dev (scripts/setup.sh does) and build again";
}

std::unique_ptr<PeerSession> start_peer(const BenchOptions& /*options*/) { return nullptr; }
