// solemark: command line, backend choice and the frame loop.
#include <cstdio>

#include "platform/app/App.h"
#include "platform/app/Options.h"
#include "platform/time/Time.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = engine::ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    engine::AppHooks hooks;
    hooks.registerScenes = [](engine::World& world, const engine::AppOptions& o, std::string& err) {
        world.RegisterScene(0, "default", [] { engine::GameObject::Create("Main Camera"); });
        if (!o.scene.empty() && o.scene != "default") {
            err = "unknown scene '" + o.scene + "'";
            return -1;
        }
        return 0;
    };
    return engine::RunApp(*options, hooks);
}
