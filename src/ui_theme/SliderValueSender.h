// Every frame, shows its own slider's value, truncated toward zero, on `SliderValueTarget`'s label.
#pragma once
#include "platform/scene/MonoBehaviour.h"

class SliderValueSender : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> SliderValueTarget;
    float SliderValue = 0;

    void Start() override;
    void Update() override;
};
