// Says on screen that progress is not being saved while the saves fail (a full disk), and takes
// the words away once one succeeds. While they fail it tries the save again every few seconds:
// space the player frees is used at once, not at the next finish. It sits on an object that is
// always active; the card under it is shown and hidden.
#pragma once
#include "platform/scene/MonoBehaviour.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

class SaveFailureNotice : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> card;
    engine::Ref<engine::Text> label;
    // Seconds between two tries while the saves fail.
    float retrySeconds = 5.f;

    void Update() override;

private:
    float nextRetry_ = 0;
};
