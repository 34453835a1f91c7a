#!/usr/bin/env bash
# Serves build-web/ (scripts/build-web.sh) as static files on 127.0.0.1, port 8024 or the one
# given, for a browser on this machine: open http://127.0.0.1:8024/ (?seed=N for a fixed seed).
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8024}
[ -f build-web/index.html ] || { echo "build-web/ is not built: run scripts/build-web.sh first" >&2; exit 1; }
echo "Serving http://127.0.0.1:$port/ (Ctrl+C ends)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web
