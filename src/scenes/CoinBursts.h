// The coin bursts of the victory screen's rewards, and how they are seen flying over the UI.
//
// A burst lives in the 3D stage's world: it springs from the victory shoe, simulates in world
// space and flies to a target that sits under the coin counter. Its copies are on kCoinLayer,
// which only the coin camera draws: a camera that rides on the main camera with the same lens
// and draws after the UI canvas, so the coins pass over the victory screen. Each burst stops by
// itself once its coins have reached the counter and died there, which fires the copy's
// call-back (the next level loads through it).
#pragma once
#include "platform/scene/Prefab.h"

namespace engine {
class RectTransform;
class Transform;
} // namespace engine

namespace newScripts {
class GameManager;
}

namespace scenes {

// Render layer of the flying coins (13 and 15 are the UI's model layers).
inline constexpr int kCoinLayer = 14;
// Draw depth of the coin camera: over the UI canvas (50) and the models shown on it (60).
inline constexpr float kCoinCameraDepth = 70.f;

// The burst of the simple reward (small: 12 coins) or of the multiplied one (big: 30 coins). A
// copy springs from origin's world position when origin is given and still exists at the copy,
// else from its parent's origin.
engine::PrefabPtr CoinBurstPrefab(bool big, engine::Transform* origin = nullptr);

// Gives the controller its two burst templates (springing from stageRoot) and a target that
// follows coinCounter's screen position at stageRoot's distance from the main camera, and adds
// the coin camera under the scene's main camera (tag "MainCamera", which then stops drawing
// kCoinLayer). Call inside the scene build, after the main camera and the UI exist.
void BuildCoinBursts(newScripts::GameManager& gm, engine::Transform* stageRoot,
                     engine::RectTransform* coinCounter);

} // namespace scenes
