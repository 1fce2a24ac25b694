// Giving freed memory back to the system. The allocator keeps what was freed in the middle of
// its heaps for the next allocation, so letting go of many megabytes at once (shoes that cannot
// come up soon) would not shrink the process without asking it to.
#pragma once

namespace engine {

// Returns the allocator's free pages to the system (glibc: malloc_trim); does nothing where the
// allocator has no such call. Costs a walk over the heaps: call it after a large release, not
// every frame.
void GiveBackFreedMemory();

// Has every thread allocate from at most two heaps. glibc gives each thread that allocates a heap
// of its own, up to eight a core, and what a thread frees stays in its heap: the shoe workers'
// heaps held tens of megabytes that the main thread's allocations could not reuse. Call it first
// thing, before any thread starts; does nothing where the allocator has no such setting.
void KeepFewHeaps();

} // namespace engine
