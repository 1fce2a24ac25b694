// A scene script of the five-pot family without behaviour: its start-up and per-frame steps are
// empty. The five-pot scene carries one on its stage, as that family's scenes did.
#pragma once
#include "platform/scene/MonoBehaviour.h"

class LevelManager : public engine::MonoBehaviour {};
