#pragma once
// A hint to the processor to start loading the memory at `p` (nothing when it is null). The
// per-step loops over bodies and components visit objects scattered over the heap, one cache miss
// each; asking for an object a few iterations ahead overlaps those misses instead of waiting on
// each in turn. It changes no result.
namespace bb {

inline void Prefetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}

}  // namespace bb
