// The entry of the window backend's module (see backend/module/BackendModule.h).
#include <type_traits>

#include "platform/backend/module/BackendModule.h"
#include "platform/backend/sdl/SdlBackend.h"

extern "C" __attribute__((visibility("default"))) engine::Backend* SolemarkMakeBackend() {
    return engine::MakeSdlBackend().release();
}

// The loader finds this function by the name kBackendModuleMaker and calls it through this type.
static_assert(std::is_same_v<decltype(&SolemarkMakeBackend), engine::BackendModuleMaker>);
