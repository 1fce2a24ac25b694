// A backend built as a shared module beside the game's program and loaded the first time it is
// asked for. The window backend lives in one: SDL2 and the forty-odd libraries it pulls in are
// mapped only by runs that open a window, never by headless runs and tests.
//
// A module links no engine code of its own: the engine symbols it calls resolve to the
// program's, so there is one world, one log and one set of type identities in the process.
#pragma once
#include <memory>
#include <string>

#include "platform/app/Backend.h"

namespace engine {

// The one symbol a backend module exports: makes its backend, not yet initialised.
using BackendModuleMaker = Backend* (*)();
inline constexpr const char* kBackendModuleMaker = "SolemarkMakeBackend";

// The folder of the running program; empty when the system cannot say.
std::string ProgramFolder();

// The backend that the module at path makes. When the module cannot be loaded (missing, not a
// module, built against other libraries, no maker), a backend whose Init fails with one line
// that says which file and why, so the app reports it and exits as for any backend that
// cannot start.
std::unique_ptr<Backend> MakeModuleBackend(const std::string& path);

} // namespace engine
