#!/usr/bin/env python3
"""Heap of the figure bench's spawned figures by kind, from a heaptrack flame-graph dump.

    heaptrack -o fig build/test/bench/bench_figures --benchmark_filter='BM_FigureHeap/100'
    heaptrack_print -f fig.zst --flamegraph-cost-type peak -F peak.txt
    python3 tools/perf/heap_breakdown.py peak.txt 100

Counts the bytes alive at the run's peak that were allocated while the figures were spawned and
stood idle (stacks under MeasureFigureHeap, not under the volley of holes, and not the templates,
clips and pictures every figure shares, which are loaded once), divided by the figure count.
"""
import collections
import re
import sys

SHARED_LOADS = ("EnsureLoaded", "FromJson", "DecodePng", "LoadClip", "Library::")
NOISE = ("std::", "void std::", "__gnu", "operator new", "malloc", "decltype", "bb::Ref<")


def kind_of(frames):
    top = frames[-1] if frames else "?"
    near = " ".join(frames[-2:])
    if "TypeRegistry::Build" in top:
        return "components"
    if top.startswith("bb::GameObject::Create"):
        return "game objects"
    if top.startswith("bb::GameObject::GameObject"):
        return "transforms"
    if top.startswith("bb::Object::Object") or top.startswith("Grow"):
        return "handle table and instance-number index"
    if top.startswith("bb::Animator"):
        return "animators"
    if "AddComponent" in top or "ReserveComponents" in near:
        return "component lists"
    if top.startswith("b2") or "::b2" in top:
        return "Box2D"
    return None


def main():
    path, figures = sys.argv[1], int(sys.argv[2])
    kinds = collections.Counter()
    other = collections.Counter()
    for line in open(path, errors="replace"):
        stack, _, count = line.rstrip().rpartition(" ")
        if "MeasureFigureHeap" not in stack or "MakeAHole" in stack:
            continue
        if any(s in stack for s in SHARED_LOADS):
            continue
        frames = [re.sub(r" \(.*", "", f).strip() for f in stack.split(";") if f]
        frames = [f for f in frames if not f.startswith(NOISE)]
        kind = kind_of(frames)
        if kind is None:
            kind = "other"
            other[" < ".join(frames[-3:][::-1])[:150]] += int(count)
        kinds[kind] += int(count)
    print(f"{sum(kinds.values()) / figures / 1024:.1f} KB per figure")
    for kind, n in kinds.most_common():
        print(f"{n / figures / 1024:7.2f} KB  {kind}")
    print("largest of the rest (bytes per figure):")
    for where, n in other.most_common(10):
        print(f"{n / figures:9.0f}  {where}")


if __name__ == "__main__":
    main()
