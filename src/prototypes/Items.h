// Level records: `Items`, a shoe of the two older painting scenes (five-pot and two-pot), and
// `newScripts::Items`, a level record of the game's authoring data that no operation reads or
// makes.
#pragma once
#include <string>
#include <vector>

#include "core/selectColors.h"
#include "platform/resources/Texture2D.h"
#include "platform/scene/Prefab.h"

namespace engine {
class BezierPath;
class GameObject;
} // namespace engine

struct Items {
    std::string sneakerName;
    engine::PrefabPtr item;
    engine::SpritePtr matchImage;
    float MaxPaintablePixels = 0;
};

namespace newScripts {

struct Items {
    std::string itemName;
    engine::PrefabPtr itemTemplate;
    std::vector<selectColors> paintableColors;
    std::vector<engine::Ref<engine::GameObject>> paintableParts;
    std::vector<engine::Ref<engine::BezierPath>> paintablePaths;
    engine::SpritePtr matchImage;
};

} // namespace newScripts
