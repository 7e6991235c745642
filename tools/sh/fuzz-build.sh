#!/usr/bin/env bash
# Configures and builds the libFuzzer targets with clang in build/fuzz (sanitizers on).
set -euo pipefail
cd "$(dirname "$0")/../.."
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAWLBOX_TESTS=OFF \
    -DBRAWLBOX_FUZZ=ON -DBRAWLBOX_LINK_JOBS="$(tools/sh/jobs.sh link)" >/dev/null
cmake --build build/fuzz --target fuzz_all -j "${JOBS:-$(tools/sh/jobs.sh)}"
