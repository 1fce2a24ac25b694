// Sizes a scroll view's contents to `contentsCount` cells of the grid layout on its own object,
// before its first frame, and moves them to the start of the scroll. A view that scrolls both
// ways is a horizontal list; one that scrolls neither way is left alone.
#pragma once
#include "platform/base/Math.h"
#include "platform/scene/MonoBehaviour.h"

class ScrollContanetsCount : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> ScrollView;
    int contentsCount = 0;
    engine::Vec2 contentsSize{0, 0};
    engine::Vec3 contentsPos{0, 0, 0};

    void Start() override;
};
