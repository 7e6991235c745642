#!/usr/bin/env bash
# Part of ./test: runs a test phase unless nothing it depends on has changed since it last passed.
#   tools/sh/unless-passed.sh BUILD_DIR COMMAND...
# The key is the state of the source tree (tracked and untracked files, by content) and the build
# folder's outputs (path, size, time); the command's options, such as the job count, are not part of
# it. A phase that passes writes the key to BUILD_DIR/.passed; a later run with the same key prints
# so and skips the phase. FRESH=1 runs every phase regardless.
# Outside a git checkout there is no key and every phase runs.
set -euo pipefail
cd "$(dirname "$0")/../.."
build_dir="$1"; shift
stamp="$build_dir/.passed"

key() {
    git rev-parse --is-inside-work-tree >/dev/null 2>&1 || return 1
    {
        git ls-files -s
        # Changed and untracked files by content, so editing a file and undoing it is no change.
        git ls-files -m -o --exclude-standard -z | xargs -0 -r sha1sum 2>/dev/null || true
        git ls-files -d
        find "$build_dir" -path "$build_dir/.passed" -prune -o -path '*/CMakeFiles' -prune -o \
            -type f \( -perm -u+x -o -name '*.a' -o -name '*.so' \) -printf '%P %s %T@\n' 2>/dev/null | LC_ALL=C sort
    } | sha1sum | cut -d' ' -f1
}

current=""
if [[ -z "${FRESH:-}" ]] && current=$(key) && [[ -f "$stamp" && "$(cat "$stamp")" == "$current" ]]; then
    echo "$build_dir: nothing changed since these tests last passed (FRESH=1 ./test runs them anyway)"
    exit 0
fi
rm -f "$stamp"
"$@"
if current=$(key); then echo "$current" >"$stamp"; fi
