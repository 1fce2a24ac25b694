// Brings up the social network and analytics SDKs and reports the three level events (started,
// finished, cancelled) to the social network. Lives on an object that survives scene loads:
// one manager serves the whole run, and the copy that every reload of the game scene builds
// removes itself.
#pragma once
#include <string>

#include "platform/scene/MonoBehaviour.h"

class SDKManager : public engine::MonoBehaviour {
public:
    // The registered manager; callers use it directly. Reads as none once it is destroyed.
    static engine::Ref<SDKManager> instance;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    void CheckFBInitiliazed();
    // Static: the completion may arrive after the manager that asked is gone (a duplicate asks
    // and destroys itself in the same call), and it needs nothing of the manager.
    static void InitCallback();

    void LevelStarted(int levelNumber, double valToSum);
    void LevelFinished(int levelNumber, double valToSum);
    void LevelCanceled(int levelNumber, double valToSum);

private:
    static void LevelEvent(const std::string& eventName, int levelNumber, double valToSum);
};
