// The entry of the window backend's module (see backend/module/BackendModule.h).
#include "platform/backend/module/BackendModule.h"
#include "platform/backend/sdl/SdlBackend.h"

extern "C" __attribute__((visibility("default"))) engine::Backend* SolemarkMakeBackend() {
    return engine::MakeSdlBackend().release();
}
