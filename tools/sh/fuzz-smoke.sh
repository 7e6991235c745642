#!/usr/bin/env bash
# Part of ./test: every fuzz target replays its seed corpus, then mutates it for a few seconds.
# FUZZ_SECONDS sets the budget per target (default 5). New inputs go to a scratch folder, so the
# checked-in corpus changes only when someone adds to it on purpose.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/sh/fuzz-build.sh
seconds="${FUZZ_SECONDS:-5}"
scratch="build/fuzz/smoke"
for target in record config_table picture_text png script; do
    rm -rf "$scratch/$target" && mkdir -p "$scratch/$target"
    if ! build/fuzz/tests/fuzz/fuzz_$target -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$scratch/$target-" "$scratch/$target" "tests/fuzz/corpus/$target" \
        >"$scratch/$target.log" 2>&1; then
        tail -40 "$scratch/$target.log"
        echo "fuzz target $target failed; the input is in $scratch/ (add it to tests/fuzz/corpus/$target)"
        exit 1
    fi
    echo "fuzz $target: $(grep -o 'Done [0-9]* runs' "$scratch/$target.log" | tail -1 || true)"
done
