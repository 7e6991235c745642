#!/usr/bin/env bash
# Prints how many compiles and tests to run at once: $JOBS when set, else the number of cores or
# what the free memory allows (one compiler process peaks near 550 MB; 600 MB are kept for each),
# whichever is smaller, and at least 1. `jobs.sh link` prints how many links to run at once: a
# sanitizer build's linker takes a few GB, so 6000 MB are kept for each (compiles run beside them);
# $JOBS caps it too. BRAWLBOX_MEMINFO names another meminfo file (its tests).
set -euo pipefail
per_job_kb=$(( 600 * 1024 ))
if [ "${1:-}" = link ]; then
    per_job_kb=$(( 6000 * 1024 ))
elif [ -n "${1:-}" ]; then
    echo "usage: jobs.sh [link]" >&2
    exit 2
fi
if [ -n "${JOBS:-}" ]; then
    if ! [[ "$JOBS" =~ ^[1-9][0-9]*$ ]]; then
        echo "JOBS must be a whole number of at least 1, got '$JOBS'" >&2
        exit 2
    fi
    [ "${1:-}" = link ] || { echo "$JOBS"; exit 0; }
fi
cores=${JOBS:-$(nproc)}
available_kb=$(awk '/^MemAvailable:/ {print $2}' "${BRAWLBOX_MEMINFO:-/proc/meminfo}")
by_memory=$(( ${available_kb:-0} / per_job_kb ))
jobs=$(( cores < by_memory ? cores : by_memory ))
echo $(( jobs < 1 ? 1 : jobs ))
