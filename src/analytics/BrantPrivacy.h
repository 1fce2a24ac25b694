// The privacy notice: shown until the player accepts it, once per installation. Once accepted
// ("AcceptPrivacy" is 1) its object removes itself at creation, before anything is drawn, at
// every load of the scene. Nothing else reads the key: the ads kit and the analytics start on
// their own.
#pragma once
#include <string>

#include "platform/scene/MonoBehaviour.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace Com::Brantwell::Plexa::BrantSettings::Privacy {

class BrantPrivacy : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Text> m_privacyText;
    // The notice panel, inactive in the scene until the notice must be shown.
    engine::Ref<engine::GameObject> m_container;
    engine::Ref<engine::Button> m_privacyAccept;
    // The English notice, the one shown; a French one may come with the scene but is not shown.
    std::string m_privacyEn;
    std::string m_privacyFr;

    void Awake() override;
    void Start() override;
    // The accept button: stores the acceptance with the next save and removes the notice.
    void Privacy_Accept();
};

} // namespace Com::Brantwell::Plexa::BrantSettings::Privacy
