#!/usr/bin/env bash
# Serves the built web page (tools/web-build.sh) on this machine only: http://127.0.0.1:PORT/
#
#   tools/web-serve.sh [PORT]     (default: 8000)
set -euo pipefail
cd "$(dirname "$0")/../build-web/site"
port="${1:-8000}"
echo "VEX: open http://127.0.0.1:$port/ in a browser (Ctrl+C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1
