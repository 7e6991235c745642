#!/usr/bin/env bash
# Prints how many compiles and tests to run at once: $JOBS when set, else the number of cores or
# what the free memory allows (one compiler process peaks near 550 MB; 600 MB are kept for each),
# whichever is smaller, and at least 1. BRAWLBOX_MEMINFO names another meminfo file (its tests).
set -euo pipefail
if [ -n "${JOBS:-}" ]; then
    if ! [[ "$JOBS" =~ ^[1-9][0-9]*$ ]]; then
        echo "JOBS must be a whole number of at least 1, got '$JOBS'" >&2
        exit 2
    fi
    echo "$JOBS"
    exit 0
fi
cores=$(nproc)
available_kb=$(awk '/^MemAvailable:/ {print $2}' "${BRAWLBOX_MEMINFO:-/proc/meminfo}")
by_memory=$(( ${available_kb:-0} / (600 * 1024) ))
jobs=$(( cores < by_memory ? cores : by_memory ))
echo $(( jobs < 1 ? 1 : jobs ))
