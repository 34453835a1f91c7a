#!/usr/bin/env bash
# Builds the program as WebAssembly (SSE2 on SIMD128, the exact arithmetic) with Debian's
# Emscripten into build-web/: index.html with quoravel.js and quoravel.wasm, the page that
# scripts/serve-web.sh serves, with the sample model built in and also beside it; and
# quoravel-node.js, the same program run by Node.js: node build-web/quoravel-node.js --headless ...
# Exits with 77 when Emscripten cannot be installed.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/install_missing.sh
if ! install_missing emscripten nodejs cmake libcli11-dev nlohmann-json3-dev; then
  exit 77
fi
# Debian's emcc finds its JavaScript modules there when the node on the path is another one.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

out=build-web
build=$out/cmake
[ -f "$build/CMakeCache.txt" ] ||
  emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUORAVEL_WERROR=ON -DQUORAVEL_TESTS=OFF \
    -DQUORAVEL_MICROBENCH=OFF -DQUORAVEL_EXACT_RECIPROCAL=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target quoravel quoravel-node
app=$build/src/app
cp "$app/index.html" "$app/quoravel.js" "$app/quoravel.wasm" "$app/quoravel-node.js" samples/torus_knot.3ds "$out/"
echo "Built $(pwd)/$out (index.html, quoravel.js, quoravel.wasm, quoravel-node.js, torus_knot.3ds)"
