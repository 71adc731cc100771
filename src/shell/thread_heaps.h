#pragma once

namespace edrive {

// Sets the C library's allocator up for many threads that each allocate megabytes
// and hand them to another thread to free: every thread's heap starts large enough
// for what it takes, large blocks come from the heaps too, and freed memory stays
// for reuse. The default grows a thread's heap a few pages at a time and maps and
// unmaps each large block, and each of those changes takes the process's lock on
// its memory map, so that with many threads they wait for one another, and each
// unmapping interrupts every other core. To be called before the threads start.
// A no-op where the C library has no such settings.
void prepareHeapsForThreads();

}  // namespace edrive
