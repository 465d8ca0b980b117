#!/usr/bin/env bash
# ./test.sh: installs what is needed, builds, and runs every test.
# Exits non-zero on any failure; ctest's summary comes last.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh
cd build
ctest --output-on-failure -j"$(nproc)" --timeout 300
