#!/usr/bin/env bash
# Builds the demonstration's page for a browser: the engine, the drawing, the browser's platform
# layer and the main window compiled to WebAssembly by emscripten (preset "web", in build-web/),
# installed as static files into FOLDER (default build/web/): index.html, delaunay-demo.js,
# delaunay-demo.wasm, Page.css and the icon. Installs what the build needs first, if it is
# missing (scripts/install-deps.sh web); with --with-tests also what the page's test needs: the
# Debian packages (scripts/install-deps.sh web-tests) and puppeteer-core from npm, at the
# version tests/web/package-lock.json pins, into tests/web/node_modules. Any arguments after
# FOLDER are passed on to the configuring (for instance -DDELAUNAY_WERROR=ON).
#   scripts/web.sh [--with-tests] [FOLDER [CMAKE-OPTION...]]
# Serve FOLDER with any static file server, for instance
#   python3 -m http.server --directory build/web --bind 127.0.0.1 8000
# and open http://127.0.0.1:8000/ in a browser.
set -euo pipefail
cd "$(dirname "$0")/.."
with_tests=false
if [[ "${1:-}" == "--with-tests" ]]; then
  with_tests=true
  shift
fi
output=$(realpath -m "${1:-build/web}")
if (($# > 0)); then
  shift
fi

scripts/install-deps.sh web
if $with_tests; then
  scripts/install-deps.sh web-tests
  # npm ci only when the installed modules are missing or older than the lock file.
  if [[ ! tests/web/node_modules/.package-lock.json -nt tests/web/package-lock.json ]]; then
    npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
  fi
fi

# emscripten's JavaScript optimiser needs Debian's acorn module, which Node finds only here.
export NODE_PATH=/usr/share/nodejs
cmake --preset web "$@" >/dev/null
cmake --build --preset web
cmake --install build-web --prefix "$output" >/dev/null
echo "web.sh: the page is in $output"
