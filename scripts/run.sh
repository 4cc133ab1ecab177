#!/usr/bin/env bash
# Sets up a fresh machine if needed, builds the game and runs it. Arguments go to the game.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/setup.sh dev
cmake --build --preset dev --parallel "$(nproc)" --target crumbleton
exec build/dev/app/crumbleton "$@"
