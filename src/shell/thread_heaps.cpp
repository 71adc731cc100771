#include "shell/thread_heaps.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace edrive {

void prepareHeapsForThreads() {
#if defined(__GLIBC__)
  // A thread's heap is made with this much room beyond its first block (virtual
  // memory: pages are taken as they are touched). A heap is at most 64 MB.
  mallopt(M_TOP_PAD, 32 << 20);
  // Blocks up to this size (a run's formatted samples are some 100 KB; a group's
  // pieces a few MB) come from the heaps, not each from a mapping of its own.
  mallopt(M_MMAP_THRESHOLD, 16 << 20);
  // Freed memory is given back only when this much is free at a heap's top.
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

}  // namespace edrive
