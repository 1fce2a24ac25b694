#include "ads/debugs/AdDebug.h"

#include <cmath>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Com::Brantwell::Plexa::Ads::Debugs {

namespace {

std::string ReplaceAll(std::string text, const std::string& token, const std::string& value) {
    for (auto at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
    return text;
}

} // namespace

void AdDebug::Start() {
    // The button may live outside the panel: a press after the panel is gone must find none.
    const engine::Ref<AdDebug> self(this);
    if (m_skipButton)
        m_skipButton->onClick.AddListener([self] {
            if (self) self->SkipAd();
        });
}

void AdDebug::Update() {
    if (adView) UpdateTimeLeft();
}

void AdDebug::SkipAd() { Close(); }

void AdDebug::Show() {
    adView = true;
    timeLeft = static_cast<float>(initialTime);
    gameObject()->SetActive(true);
}

void AdDebug::Close() {
    adView = false;
    gameObject()->SetActive(false);
}

void AdDebug::InitializeTime() { timeLeft = static_cast<float>(initialTime); }

void AdDebug::UpdateTimeLeft() {
    timeLeft -= engine::Time::deltaTime();
    // The closing frame may overshoot below zero; the label never shows a negative count.
    const int seconds = timeLeft > 0.f ? static_cast<int>(std::floor(timeLeft)) : 0;
    if (m_timeLeftText) m_timeLeftText->SetText(ReplaceAll(m_timeLeftValue, "{0}", std::to_string(seconds)));
    if (timeLeft <= 0.f) Close();
}

} // namespace Com::Brantwell::Plexa::Ads::Debugs
