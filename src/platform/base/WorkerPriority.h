// Worker threads that make things ahead of need (shoes, their hierarchies and maps) run below the
// main thread: on a phone with one or two free cores the frame's own work comes first, and a
// worker runs when the main thread waits for the next frame.
#pragma once

namespace engine {

// Puts the calling thread below every normal thread (Linux: the idle scheduling class, else the
// lowest nice value); does nothing where the platform has no such setting or refuses it, or
// while lowering is turned off.
void LowerThisThreadsPriority();
// Whether LowerThisThreadsPriority lowers (on at start). A program that waits for a worker's
// result without the main thread's call that lifts it (a test polling for a shoe made ahead) turns
// it off: on a machine whose every core is busy, a thread of the idle class does not run at all.
void SetWorkerPriorityLowering(bool on);

// The calling thread's id as RestoreThreadPriority takes it (0 where the platform has none).
long ThisThreadsId();
// Puts a thread lowered by LowerThisThreadsPriority back among the normal ones: the main thread
// is about to wait for it, and a thread of the idle class may not run at all on a busy machine.
void RestoreThreadPriority(long threadId);

} // namespace engine
