// How well the player did, on the victory screen: the stars the match bar lit pop in one by one,
// each with its sound, the match share shows under them, and the title follows the stars (one
// word for each count, climbing as they come in). It runs each time the victory screen shows.
#pragma once
#include <array>
#include <string>

#include "platform/base/Color.h"
#include "platform/scene/MonoBehaviour.h"
#include "platform/schedule/Coroutine.h"

namespace engine {
class Text;
class Transform;
} // namespace engine

namespace newScripts {
class GameManager;
}

class VictoryStars : public engine::MonoBehaviour {
public:
    engine::Ref<newScripts::GameManager> gameManager;
    // The three stars, left to right: what pops in, and the face shown lit or unlit.
    std::array<engine::Ref<engine::Transform>, 3> starRoots;
    std::array<engine::Ref<engine::Text>, 3> stars;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> match; // "87% match"
    engine::Color litColor{1.f, 0.82f, 0.1f, 1.f};
    engine::Color unlitColor{1.f, 1.f, 1.f, 0.3f};
    float firstDelay = 0.2f; // seconds before the first star
    float step = 0.25f;      // seconds between the stars

    // The title for this many stars (0 to 3).
    static std::string TitleFor(int stars);
    // How many stars the controller's match bar lit for the level.
    int Earned() const;

    void OnEnable() override;

private:
    engine::Coroutine PopIn();
};
