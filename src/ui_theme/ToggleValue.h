// Inverts `ToggleBool` once, before its first frame.
#pragma once
#include "platform/scene/MonoBehaviour.h"

class ToggleValue : public engine::MonoBehaviour {
public:
    bool ToggleBool = false;

    void Start() override { ToggleBool = !ToggleBool; }
};
