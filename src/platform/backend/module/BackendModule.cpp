#include "platform/backend/module/BackendModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <utility>

namespace engine {

namespace {

// Stands in for a module that could not be loaded: it never starts.
class UnloadedBackend : public Backend {
public:
    explicit UnloadedBackend(std::string why) : why_(std::move(why)) {}
    bool Init(const AppOptions&, std::string& error) override {
        error = why_;
        return false;
    }
    void PollEvents(World&) override {}
    void Present(World&) override {}
    bool HasGraphics() const override { return false; }
    int DrawableWidth() const override { return 0; }
    int DrawableHeight() const override { return 0; }
    bool ReadFrame(std::vector<std::uint8_t>&, int&, int&) override { return false; }
    bool FixedClock() const override { return false; }

private:
    std::string why_;
};

// The loader's own text names the file: "<path>: cannot open shared object file: ...".
std::unique_ptr<Backend> Unloaded(const std::string& why) {
    return std::make_unique<UnloadedBackend>("cannot load a backend module: " + why);
}

std::string LoaderError() {
    const char* why = dlerror();
    return why ? why : "unknown error";
}

} // namespace

std::string ProgramFolder() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.parent_path().string();
}

std::unique_ptr<Backend> MakeModuleBackend(const std::string& path) {
    // Every symbol is bound now, so a module built against other libraries fails here with
    // the missing name rather than in the middle of a frame. The module is never closed: its
    // backend, its sound device and the threads of its libraries live until the process ends.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) return Unloaded(LoaderError());
    auto make = reinterpret_cast<BackendModuleMaker>(dlsym(module, kBackendModuleMaker));
    if (!make) return Unloaded(LoaderError());
    Backend* backend = make();
    if (!backend) return Unloaded(path + ": it made no backend");
    return std::unique_ptr<Backend>(backend);
}

} // namespace engine
