#!/usr/bin/env python3
"""Shares of the figure bench's step loop in a `perf script` dump (see docs/performance.md).
Further arguments after the dump name more functions to report inclusive shares of."""
import sys, re, collections
# Reads `perf script` output; keeps samples of the measured step loop (under Engine::Frame, not
# under the world setup) and prints self and inclusive shares.
KEYS = ["PhysicsWorld::FixedStep", "b2World::Step", "PhysicsWorld::WriteBack", "Transform::SetWorldPose",
        "Transform::MarkDirty", "Animator::Evaluate", "Engine::RunUpdates", "Engine::FixedSteps",
        "Balance::FixedUpdate", "Arms::Update", "Unit::FixedUpdate", "BodyParts::Update",
        "PhysicsWorld::SyncColliders", "PhysicsWorld::SyncBodies", "PhysicsWorld::ApplyMoves",
        "PhysicsWorld::CheckJointBreaks", "PhysicsWorld::Dispatch", "PhysicsWorld::CollectStays",
        "Engine::RunStarts", "Engine::CompactComponents", "ObjectTable::Lookup", "malloc", "operator new"]
samples = []
cur = []
for line in open(sys.argv[1], errors="replace"):
    line = line.rstrip("\n")
    if not line.strip():
        if cur: samples.append(cur)
        cur = []
        continue
    if line.startswith((" ", "\t")):
        parts = line.strip().split(None, 1)
        if len(parts) == 2:
            sym = re.sub(r"\+0x[0-9a-f]+$", "", parts[1].split(" (")[0])
            cur.append(sym)
if cur: samples.append(cur)
kept = [s for s in samples if any("Engine::Frame" in f for f in s) and not any("WorldsFor" in f or "FigureWorld" in f for f in s)]
n = len(kept)
print(f"samples in the step loop: {n} of {len(samples)}")
selfc = collections.Counter(s[0] for s in kept)
print("self (top 25):")
for sym, c in selfc.most_common(25):
    print(f"  {100.0*c/n:5.1f}%  {sym[:110]}")
print("inclusive:")
for k in KEYS + sys.argv[2:]:
    c = sum(1 for s in kept if any(k in f for f in s))
    if c: print(f"  {100.0*c/n:5.1f}%  {k}")
