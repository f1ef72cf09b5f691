#!/usr/bin/env bash
# Installs what is missing, builds everything once (Debug with AddressSanitizer and UBSan; warnings are
# errors under CI), runs the save-text and automation-line fuzzers for a bounded time on their seed corpora,
# then every test in parallel with ctest (the sanitizer soak among them), then the browser build played in a
# real browser (scripts/test-web.sh).
#   GT_FUZZ_SECONDS=N   how long each fuzzer runs (default 30; 0 skips fuzzing)
#   GT_FUZZ_ALL=1       also build and run the automation fuzzer (a second, clang build of the whole tree)
#   GT_WEB_TEST=0       skips the browser part; GT_WEB_TEST_SECONDS=N bounds it (default 1200)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
jobs="$(nproc)"
# The sanitized build takes about 7.5 GB; a full disk shows up as confusing compiler errors, so say it first.
free_kb="$(df -Pk "$here" | awk 'NR == 2 { print $4 }')"
if [[ -n "$free_kb" && "$free_kb" -lt 10485760 ]]; then
  echo "warning: only $((free_kb / 1024)) MB free under $here; the test build needs about 7.5 GB" >&2
fi
werror=OFF
[[ "${CI:-}" == "true" ]] && werror=ON
# Line tables (-g1) are all the sanitizers' reports need, and they keep the build short on small machines;
# a jumbo build (batches of sources compiled as one) compiles the heavy headers' templates once per batch
# instead of once per file (about half the build's CPU time).
cmake -S "$here" -B "$here/build/test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DGT_SANITIZE=ON -DGT_WERROR="$werror" -DGT_JUMBO=ON -DGT_BUILD_TESTS=ON -DGT_BUILD_BENCH=ON
cmake --build "$here/build/test" -j "$jobs"

fuzz_seconds="${GT_FUZZ_SECONDS:-30}"
if [[ "$fuzz_seconds" != "0" ]] && command -v clang++ >/dev/null; then
  fuzz_targets=(save_text_fuzzer automation_line_fuzzer)
  only="engine/core;engine/storage;services/attribution;services/haptics;game/state"
  if [[ "${GT_FUZZ_ALL:-}" == "1" ]]; then fuzz_targets+=(automation_fuzzer); only=""; fi
  cmake -S "$here" -B "$here/build/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DGT_FUZZ=ON -DGT_BUILD_BENCH=OFF -DGT_ONLY="$only" >/dev/null
  for t in "${fuzz_targets[@]}"; do
    cmake --build "$here/build/fuzz" -j "$jobs" --target "$t"
    corpus_name="${t%_fuzzer}"
    corpus="$here/tests/fuzz/corpus/${corpus_name%_line}"
    work="$(mktemp -d)"
    # New inputs go to a scratch folder, so the corpus in the repo stays as committed.
    "$here/build/fuzz/tests/fuzz/$t" -max_total_time="$fuzz_seconds" -print_final_stats=1 "$work" "$corpus" \
      2>&1 | tail -n 5
    rm -rf "$work"
  done
fi

status=0
(cd "$here/build/test" && ctest --output-on-failure -j "$jobs" --timeout 600) || status=$?

# The browser build, played in a real browser: a step of its own after the desktop tests, bounded in time
# (its libraries come from a cache outside the checkout; the first run on a machine builds them).
if [[ "${GT_WEB_TEST:-1}" != "0" ]]; then
  web_seconds="${GT_WEB_TEST_SECONDS:-1200}"
  web_status=0
  timeout --kill-after=30 "$web_seconds" "$here/scripts/test-web.sh" || web_status=$?
  if [[ "$web_status" -eq 124 ]]; then echo "web part: FAILED: not done within $web_seconds s"; fi
  [[ "$web_status" -ne 0 ]] && status=1
fi
exit "$status"
