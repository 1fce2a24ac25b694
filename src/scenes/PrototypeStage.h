// What the two older painting scenes (five-pot and two-pot) are built from: the lit stage with
// its camera path, the shoe list, the brushes and the paint, and the pieces of their interface
// in the game's UI kit. FivePotScene.cpp and TwoPotScene.cpp put them together and fill their
// controller's fields.
//
// Sizes and positions of the interface are canvas units of the 1080x1920 reference canvas.
#pragma once
#include <string>
#include <vector>

#include "content/tables/PaintPalette.h"
#include "content/tables/PrototypeItems.h"
#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "prototypes/Items.h"

namespace engine {
class Animator;
class Button;
class Camera;
class ColorCounter;
class HitBetween;
class Image;
class PaintSphere;
class RawImage;
class RectTransform;
class RichText;
class Slider;
} // namespace engine

namespace prototypes {
class PotPainter;
}

namespace scenes::prototype {

// The layer of the brushes, drawn by the second camera over the shoe so a brush never sinks
// into it.
inline constexpr int kBrushLayer = 8;
// The shoe's colliders, the only thing the brush ray tests.
inline constexpr int kShoeLayerMask = 1 << 0;

struct Stage {
    engine::GameObject* primaryCamera = nullptr; // the rig with the main camera
    engine::Camera* secondCamera = nullptr;      // the brushes' camera, a child of the rig
    engine::Animator* cameraAnimator = nullptr;  // settles the rig's tilt, disabled until started
    engine::Transform* startMarker = nullptr;
    engine::Transform* endMarker = nullptr;
    engine::Transform* spawnPosition = nullptr;
    float speed = 0; // along the camera path, units per second
};
// Degrees the camera rig looks down: at the start marker before the five-pot game starts, at
// the end marker where its animator settles it, and all along the two-pot path.
inline constexpr float kTiltBeforeStart = 14.f;
inline constexpr float kTiltAtEnd = 6.f;
inline constexpr float kTiltAlongPath = 10.f;

// The background (a gradient from top to bottom), the floor glow, the light, the camera rig at
// the start marker with this tilt and its animator (disabled), which settles the tilt at
// kTiltAtEnd, and the path markers.
Stage BuildStage(engine::Color top, engine::Color bottom, float tilt);

// The shoe records of a scene: each item's template is the shoe of its kind, primed for free
// painting (each texel takes the brush's own colour), with its target picture in the colours
// given per item (one per part of the shoe, cycled) and MaxPaintablePixels of the side the
// camera shows. `primerCounter`: the copy counts its primer texels on its root.
std::vector<Items> BuildItems(const std::vector<content::PrototypeItemDef>& defs,
                              const std::vector<std::vector<content::PaintColor>>& targetColors,
                              bool primerCounter);

struct Brushes {
    engine::GameObject* large = nullptr;
    engine::GameObject* small = nullptr;
    // Their bristles: they show the paint colour.
    std::vector<engine::MaterialPtr> bristles;
};
Brushes BuildBrushes();

struct Paint {
    engine::GameObject* paintManager = nullptr;
    engine::HitBetween* hitSource = nullptr;
    engine::PaintSphere* sphere = nullptr;
    engine::GameObject* touchPoint = nullptr;
    engine::MaterialPtr touchPaint;
};
// The paint manager with its hit source and sphere brush of this radius and colour, and the
// touch ring.
Paint BuildPaint(float radius, engine::Color color);

struct Hud {
    engine::RectTransform* root = nullptr;
    engine::Button* restart = nullptr;
    engine::RichText* levelCountText = nullptr;
    engine::RichText* sneakerNameText = nullptr;
    engine::RawImage* matchImage = nullptr;
    engine::Slider* progressBar = nullptr;
    std::vector<engine::Ref<engine::GameObject>> star;
    engine::Button* done = nullptr;
    engine::Button* largeBrush = nullptr;
    engine::Button* smallBrush = nullptr;
};
// The canvas with the event system, the top bar (restart, level), the card with the target
// picture, the shoe's name, the hint and the progress bar with its stars at these values, the
// brush size buttons and the done button, hidden.
Hud BuildHud(const std::string& hint, const std::vector<float>& starsAt);
// Makes the brush size buttons show which size is in use (the chosen one in the accent colour).
void ShowBrushChoices(const Hud& hud);

// A press of the button calls the controller's operation while the controller lives.
template <typename Controller>
void OnPress(engine::Button* button, Controller& controller, void (Controller::*operation)()) {
    button->onClick.AddListener([self = engine::Ref<Controller>(&controller), operation] {
        if (self) (self.get()->*operation)();
    });
}

// An ink pot: a jar of paint whose object carries the Image in the pot's colour, pressable.
engine::Button* InkPot(const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                       engine::Vec2 pos, float size, content::PaintColor color);
// The rack the pots stand on, along the bottom of the screen.
engine::RectTransform* PotRack(engine::Transform* parent, engine::Vec2 size);

struct MatchPanel {
    engine::GameObject* panel = nullptr;
    engine::Image* matchImage = nullptr;
    engine::Slider* bar = nullptr;
    engine::RichText* label = nullptr;
    std::vector<engine::Ref<engine::GameObject>> stars;
    engine::Button* restart = nullptr;
    engine::Button* next = nullptr;
};
// The match panel over a dim: the target picture, the match bar and its stars, its label, and
// the restart and next-shoe buttons; hidden.
MatchPanel BuildMatchPanel(engine::Transform* parent);

// The card, the bar and the brush buttons built and handed to either scene's controller (both
// name their fields alike), their buttons bound.
template <typename Controller>
Hud BuildHudFor(Controller& gm, const std::string& hint, const std::vector<float>& starsAt) {
    Hud hud = BuildHud(hint, starsAt);
    gm.levelCountText = hud.levelCountText;
    gm.sneakerNameText = hud.sneakerNameText;
    gm.matchImage = hud.matchImage;
    gm.progressBar = hud.progressBar;
    gm.star = hud.star;
    gm.doneBbutton = hud.done->gameObject();
    OnPress(hud.restart, gm, &Controller::Restart);
    OnPress(hud.done, gm, &Controller::ShowMatchPercentagePanel);
    OnPress(hud.largeBrush, gm, &Controller::SetLargeBrushActive);
    OnPress(hud.smallBrush, gm, &Controller::SetSmallBrushActive);
    ShowBrushChoices(hud);
    return hud;
}

// The match panel built and handed to either scene's controller (both name its fields alike),
// its restart and next-shoe buttons bound.
template <typename Controller>
void BuildMatchPanelFor(Controller& gm, engine::Transform* parent) {
    const MatchPanel panel = BuildMatchPanel(parent);
    gm.matchPercentagePanel = panel.panel;
    gm.MatchPercentageProgressBar = panel.bar;
    gm.matchPanelProgressBarText = panel.label;
    gm.matchPanelMatchImage = panel.matchImage;
    gm.matchPanelStar = panel.stars;
    OnPress(panel.restart, gm, &Controller::Restart);
    OnPress(panel.next, gm, &Controller::LoadRandomLevel);
}

// The painter that paints under the pointer on the scene's controls object, through the paint's
// hit source and sphere, showing the brushes' bristles and the touch paint, never off the pots.
prototypes::PotPainter* AddPotPainter(engine::GameObject* controls, const Paint& paint,
                                      const Brushes& brushes,
                                      std::vector<engine::Ref<engine::GameObject>> pots);

} // namespace scenes::prototype
