#!/usr/bin/env bash
# Sets up a fresh machine if needed, builds the project and runs the whole test suite.
#
#   scripts/test.sh [PRESET]      PRESET: dev (default), ci, release or asan
set -euo pipefail

preset="${1:-dev}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/setup.sh "$preset"
cmake --build --preset "$preset" --parallel "$(nproc)"
ctest --preset "$preset" --parallel "$(nproc)"
