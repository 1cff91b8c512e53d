#!/usr/bin/env bash
# Builds BorritTimer (installing what it needs) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
exec "${BORRIT_BUILD_DIR:-build}/bin/BorritTimer" "$@"
