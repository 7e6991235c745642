#!/usr/bin/env bash
# Runs the fuzz targets for as long as asked:  tools/fuzz.sh [SECONDS] [TARGET...]
# (default 600 seconds each, every target). Inputs that find new paths are kept in
# build/fuzz/corpus/<target>; a crash, sanitizer report or hang stops the run with the input saved
# as build/fuzz/<target>-crash-* (add it to tests/fuzz/corpus/<target> with its fix).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(record config_table picture_text png script)
tools/sh/fuzz-build.sh
for target in "${targets[@]}"; do
    mkdir -p "build/fuzz/corpus/$target"
    echo "== fuzz_$target for ${seconds}s"
    build/fuzz/tests/fuzz/fuzz_$target -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="build/fuzz/$target-" \
        "build/fuzz/corpus/$target" "tests/fuzz/corpus/$target"
done
