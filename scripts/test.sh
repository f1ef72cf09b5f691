#!/usr/bin/env bash
# Installs what is missing, builds everything once (Debug with AddressSanitizer and UBSan; warnings are
# errors under CI) and runs every test in parallel with ctest, which prints its summary last.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
jobs="$(nproc)"
werror=OFF
[[ "${CI:-}" == "true" ]] && werror=ON
cmake -S "$here" -B "$here/build/test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGT_SANITIZE=ON \
  -DGT_WERROR="$werror" -DGT_BUILD_TESTS=ON -DGT_BUILD_BENCH=ON
cmake --build "$here/build/test" -j "$jobs"
cd "$here/build/test"
ctest --output-on-failure -j "$jobs" --timeout 600
