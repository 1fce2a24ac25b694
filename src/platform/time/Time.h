// Frame time for game code: the current world's clock.
#pragma once
#include <cstdint>

namespace engine {

struct Clock {
    float deltaTime = 0; // scaled frame time of this frame, seconds
    float unscaledDeltaTime = 0;
    double time = 0; // scaled time since start
    double unscaledTime = 0;
    std::uint64_t frameCount = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    int targetFrameRate = -1; // -1: as fast as vertical sync allows
    int vSyncCount = 1;       // 0: off
    double fixedAccumulator = 0;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static std::uint64_t frameCount();
    static float timeScale();
    static void SetTimeScale(float s);
    static float fixedDeltaTime();
};

class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static const char* version(); // the build's version text
    static void SetVersion(const char* v);
    static void Quit();
};

class QualitySettings {
public:
    static int vSyncCount();
    static void SetVSyncCount(int n);
};

} // namespace engine
