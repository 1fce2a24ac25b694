// Every frame, its own slider follows the slider on `SliderController`.
#pragma once
#include "platform/scene/MonoBehaviour.h"

class SliderValueReciver : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> SliderController;
    float SliderValue = 0;

    void Start() override;
    void Update() override;
};
