// An earlier brush follower kept for the scenes that still hold its references; it does nothing.
#pragma once
#include "platform/scene/MonoBehaviour.h"

namespace oldScripts {

class FollowBrush : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> brush;
    engine::Ref<engine::GameObject> startPoint;
    engine::Ref<engine::GameObject> endPoint;
};

} // namespace oldScripts
