// SIGTERM (the system shutting down, a process manager) and SIGINT (Ctrl-C) end the game the way
// closing its window does: the frame loop sees the request and the quit runs its saves, so the
// player's progress is written and the process exits 0.
#pragma once

namespace engine {

// Installs the handlers (once; later calls do nothing). A second signal while the quit is under
// way ends the process at once, as a person pressing Ctrl-C twice expects. SIGPIPE is ignored:
// a closed log pipe leaves the game playing, and its quit save still runs.
void InstallQuitSignals();
bool QuitSignalReceived();

} // namespace engine
