#include "ads/debugs/RewardedDebug.h"

#include <utility>

#include "platform/ui/Button.h"

namespace Com::Brantwell::Plexa::Ads::Debugs {

void RewardedDebug::Start() {
    AdDebug::Start();
    const engine::Ref<RewardedDebug> self(this);
    if (m_buttonFinish)
        m_buttonFinish->onClick.AddListener([self] {
            if (self) self->FinishAd();
        });
}

void RewardedDebug::SkipAd() { CloseWithVerdict(false); }

void RewardedDebug::FinishAd() { CloseWithVerdict(true); }

void RewardedDebug::SetCallback(SuccessCallback CallbackSuccess) { callback = std::move(CallbackSuccess); }

void RewardedDebug::CloseWithVerdict(bool success) {
    // Closed before the verdict, so a new request made from inside the callback shows the panel
    // again instead of being closed at once; called through a copy, which such a request may
    // replace while it runs.
    Close();
    if (SuccessCallback verdict = callback) verdict(success);
}

} // namespace Com::Brantwell::Plexa::Ads::Debugs
