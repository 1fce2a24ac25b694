/*
 * Decides at creation whether the notice is needed: a stored acceptance removes the object,
 * otherwise the panel opens and its button later stores the acceptance.
 */
#include "analytics/BrantPrivacy.h"

#include "platform/scene/World.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Com::Brantwell::Plexa::BrantSettings::Privacy {

namespace {
constexpr const char* kAcceptKey = "AcceptPrivacy";
}

void BrantPrivacy::Awake() {
    // A missing key reads as 0, so a fresh installation sees the notice.
    if (engine::PlayerPrefs::GetInt(kAcceptKey, 0) == 1) {
        // Gone before its first frame: an accepted notice is never drawn again.
        gameObject()->SetActive(false);
        engine::Destroy(gameObject());
        return;
    }
    if (m_container) m_container->SetActive(true);
    if (m_privacyText) m_privacyText->SetText(m_privacyEn);
}

void BrantPrivacy::Start() {
    if (!m_privacyAccept) return;
    // The listener tests its reference, so a press after the notice is gone does nothing.
    m_privacyAccept->onClick.AddListener([self = engine::Ref<BrantPrivacy>(this)] {
        if (self) self->Privacy_Accept();
    });
}

void BrantPrivacy::Privacy_Accept() {
    engine::PlayerPrefs::SetInt(kAcceptKey, 1);
    engine::Destroy(gameObject());
}

} // namespace Com::Brantwell::Plexa::BrantSettings::Privacy
