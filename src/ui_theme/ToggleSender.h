// Every frame, `ToggleText` reads `ToggleOn` or `ToggleOff` after its own toggle.
#pragma once
#include <string>

#include "platform/scene/MonoBehaviour.h"

namespace engine {
class Text;
}

class ToggleSender : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Text> ToggleText;
    std::string ToggleOn, ToggleOff;

    void Start() override;
    void Update() override;
};
