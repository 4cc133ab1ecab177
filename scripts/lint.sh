#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over the project's sources, or over the files
# given, using the compile commands of the dev build. Exits non-zero when it warns.
#
#   scripts/lint.sh [FILE...]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/setup.sh dev
if (($# == 0)); then
    mapfile -t files < <(git ls-files 'engine/*.cpp' 'framework/*.cpp' 'content/*.cpp' \
        'game/*.cpp' 'board/*.cpp' 'screens/*.cpp' 'plugins/*.cpp' 'app/*.cpp')
else
    files=("$@")
fi

report="$(printf '%s\n' "${files[@]}" |
    xargs -P "$(nproc)" -n 4 clang-tidy -p build/dev --quiet 2>/dev/null | grep -E 'warning:|error:' || true)"
if [[ -n "$report" ]]; then
    printf '%s\n' "$report" | sort -u
    exit 1
fi
echo "lint: clean"
