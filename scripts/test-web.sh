#!/usr/bin/env bash
# Builds the WebAssembly programs (scripts/build-web.sh) and tests them: the Node-run program's
# headless frames of every render mode against the x86 build with the same exact arithmetic
# (-DQUORAVEL_EXACT_RECIPROCAL=ON, built in $QUORAVEL_EXACT_BUILD, default build-exact/), byte for
# byte; then the page, served on 127.0.0.1, in Debian's headless Chromium through puppeteer-core
# (tests/web, installed from its lock file): no console error, the canvas equal to the Node-run
# frame of the same iteration and seed, for the sample and for a model given to the file
# picker, SPACE changing the mode name, F8's two downloads equal to the native export, F9's PNG
# download, and the editor's profile after a drag.
# Where Emscripten, Chromium or npm cannot be installed it says so in one line and succeeds.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/install_missing.sh
source scripts/build_or_skip.sh
# npm may come with a Node.js of its own rather than from Debian.
web_prerequisites() { install_missing chromium && { command -v npm || install_missing npm; }; }
build_or_skip "Web tests skipped: Emscripten, Chromium or npm cannot be installed here." \
  scripts/build-web.sh web_prerequisites
server_pid=
trap '[ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true' EXIT

exact_build=${QUORAVEL_EXACT_BUILD:-build-exact}
[ -f "$exact_build/CMakeCache.txt" ] ||
  cmake -S . -B "$exact_build" -DQUORAVEL_WERROR=ON -DQUORAVEL_EXACT_RECIPROCAL=ON >/dev/null
cmake --build "$exact_build" --target quoravel -j"$(nproc)" >/dev/null
native=$(realpath "$exact_build/src/app/quoravel")
node_run="node $(realpath build-web/quoravel-node.js)"

status=0
echo "== web: headless frames of the Node-run program against the x86 build with exact arithmetic"
source scripts/frame_runs.sh
compare_frame_runs build-web/frame-runs x86 node "$native" "$node_run" || status=1

echo "== web: the page in headless Chromium"
(cd tests/web && npm ci --no-audit --no-fund --ignore-scripts >/dev/null 2>&1) || {
  echo "Web page test skipped: npm cannot install tests/web's packages here."
  exit $status
}
expected=$(realpath -m build-web/page-test)
rm -rf "$expected"
mkdir -p "$expected"/{sample,model,label,drag,export}
sample=$(realpath samples/torus_knot.3ds)
picked=$(realpath tests/data/models/assimp/test/models/3DS/test1.3ds)
frames=30
last=$((frames - 1))
(cd "$expected/sample" && $node_run --headless --seed 4242 --frames $frames --dump-window $last "$sample")
(cd "$expected/model" && $node_run --headless --seed 4242 --frames $frames --dump-window $last "$picked")
(cd "$expected/label" && $node_run --headless --seed 4242 --frames 2 --keys SPACE --dump-window 0,1 "$sample")
(cd "$expected/drag" && $node_run --headless --seed 4242 --frames 8 --dump-window 7 \
  --keys "F2 F2 F2 down:520,250 move:600,400 up:600,400" "$sample")
(cd "$expected/export" && "$native" --headless --seed 4242 --frames 2 --keys F8 "$sample" >/dev/null)

# A free port, found by binding to port 0.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
scripts/serve-web.sh "$port" >/dev/null 2>&1 &
server_pid=$!
for _ in $(seq 50); do
  python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 0.2)" 2>/dev/null && break
  sleep 0.1
done
node tests/web/page_test.mjs "http://127.0.0.1:$port" "$expected" "$picked" "$expected" || status=1
exit $status
