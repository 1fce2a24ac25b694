// A debug panel that imitates a full-screen ad without the ad-mediation SDK: shown, it counts
// down from `initialTime` seconds of frame time in its label and closes itself when the time
// is up; its skip button closes it at once. The panel's layout, buttons and label come from the
// scene; the panel's own object is what Show activates and Close deactivates.
//
// Label: `m_timeLeftValue` with every "{0}" replaced by the whole seconds left (rounded down,
// never below 0). With the defaults it reads 4 on the first frame and the panel closes after
// 5 s.
#pragma once
#include <string>

#include "platform/scene/MonoBehaviour.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace Com::Brantwell::Plexa::Ads::Debugs {

class AdDebug : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Button> m_skipButton;
    engine::Ref<engine::Text> m_timeLeftText;
    std::string m_timeLeftValue = "time left : {0} s";
    int initialTime = 5;  // seconds
    float timeLeft = 0.f; // seconds
    bool adView = false;  // true while the panel shows and counts down

    // Before the first frame: the skip button calls this panel's SkipAd.
    void Start() override;
    // One countdown step each frame while the panel shows.
    void Update() override;
    virtual void SkipAd();

    void Show();
    void Close();
    // Restarts the countdown without showing the panel.
    void InitializeTime();
    void UpdateTimeLeft();
};

} // namespace Com::Brantwell::Plexa::Ads::Debugs
