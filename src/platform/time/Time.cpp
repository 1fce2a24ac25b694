/*
 * Forwards static calls from game code to the current world's clock, looked up anew on each call,
 * so values follow a change of world. The version text alone is process-wide.
 */
#include "platform/time/Time.h"

#include <string>

#include "platform/scene/World.h"

namespace engine {

namespace {
Clock& C() { return World::Current().clock(); }
std::string& VersionText() {
    static std::string v = "0.1.0";
    return v;
}
} // namespace

float Time::deltaTime() { return C().deltaTime; }
float Time::unscaledDeltaTime() { return C().unscaledDeltaTime; }
// The clock counts in double; as a float, steps grow to 1/64 s past 131072 s, so long runs need
// timeAsDouble.
float Time::time() { return static_cast<float>(C().time); }
double Time::timeAsDouble() { return C().time; }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
double Time::unscaledTimeAsDouble() { return C().unscaledTime; }
std::uint64_t Time::frameCount() { return C().frameCount; }
float Time::timeScale() { return C().timeScale; }
// Negative scales become 0, so scaled time can stop but not be set to run backwards.
void Time::SetTimeScale(float s) { C().timeScale = s < 0 ? 0 : s; }
float Time::fixedDeltaTime() { return C().fixedDeltaTime; }

int Application::targetFrameRate() { return C().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { C().targetFrameRate = fps; }
// The pointer is into the shared string: copy it if it must outlive the next SetVersion.
const char* Application::version() { return VersionText().c_str(); }
void Application::SetVersion(const char* v) { VersionText() = v ? v : ""; }
void Application::Quit() { World::Current().RequestQuit(); }

int QualitySettings::vSyncCount() { return C().vSyncCount; }
void QualitySettings::SetVSyncCount(int n) { C().vSyncCount = n < 0 ? 0 : n; }

} // namespace engine
