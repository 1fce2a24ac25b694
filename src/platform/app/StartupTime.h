// How long start-up took: the time from the process's start (the kernel's record of it, so the
// dynamic loader and the program's set-up count) to now.
#pragma once

namespace engine {

// Milliseconds since the process started, or a negative number where the system does not say
// (a browser page). The start is recorded to a hundredth of a second, rounded down, so the
// figure may be up to 10 ms over, never under.
double MsSinceProcessStart();

} // namespace engine
