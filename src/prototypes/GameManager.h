// The five-pot scene's controller (the older painting mode with a start button and five fixed
// ink pots): a random shoe of `items` is placed, the start tap zooms the cameras in, both
// brushes follow the surface under the pointer, and the pot picked sets the paint and the colour
// the counter measures. The progress bar lights three stars and offers the done button; the
// match panel then counts its bar up to the best progress reached. Restart and next shoe reload
// scene 0.
//
// The frame loop runs only the start-up, the match bar and the camera zoom. MoveBrush and
// UpdateProgressBar run when the scene calls them (its FivePotControls do, every frame).
// `levelCount`, `isGameStarted`, `isMatchPanelActive`, `RandomLevelNumber` and `spawnedObject`
// are static: they outlive the reload, so after a restart the game is under way at once.
//
// Progress is the share of the shoe covered in the chosen pot's colour: the counter's matching
// texels over the item's MaxPaintablePixels (the texels that stand for a fully painted shoe).
#pragma once
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/MonoBehaviour.h"
#include "prototypes/Items.h"

namespace engine {
class Animator;
class Camera;
class ColorCounter;
class Image;
class PaintSphere;
class RawImage;
class RichText;
class Slider;
} // namespace engine

class GameManager : public engine::MonoBehaviour {
public:
    static int levelCount;
    engine::Ref<engine::Transform> spawnPosition;
    engine::Ref<engine::GameObject> primaryCamera;
    engine::Ref<engine::Camera> secondCamera;
    engine::Ref<engine::Animator> mainCameraAnimator;
    engine::Vec3 brushOffsetFromTouch{0, 1, 0};
    engine::Ref<engine::GameObject> largeBrush;
    engine::Ref<engine::GameObject> smallBrush;
    engine::Ref<engine::GameObject> paintManager;
    engine::Ref<engine::GameObject> YellowInkPot;
    engine::Ref<engine::GameObject> RedInkPot;
    engine::Ref<engine::GameObject> BlueInkPot;
    engine::Ref<engine::GameObject> PurpleInkPot;
    engine::Ref<engine::GameObject> OrangeInkPot;
    int hitLayer = 0;
    engine::Ref<engine::Slider> progressBar;
    engine::Ref<engine::Slider> MatchPercentageProgressBar;
    float maxprogressBarValue = 0;
    std::vector<engine::Ref<engine::GameObject>> matchPanelStar;
    engine::Ref<engine::GameObject> matchPercentagePanel;
    engine::Ref<engine::RichText> matchPanelProgressBarText;
    engine::Ref<engine::Image> matchPanelMatchImage;
    std::vector<engine::Ref<engine::GameObject>> star;
    engine::Ref<engine::RichText> levelCountText;
    engine::Ref<engine::RichText> sneakerNameText;
    engine::Ref<engine::GameObject> tapToStartButton;
    engine::Ref<engine::GameObject> doneBbutton;
    engine::Ref<engine::RawImage> matchImage;
    static bool isGameStarted;
    static bool isMatchPanelActive;
    engine::Ref<engine::Transform> startMarker;
    engine::Ref<engine::Transform> endMarker;
    float speed = 1; // camera speed along the path, units per second
    std::vector<Items> items;
    static int RandomLevelNumber;
    static engine::Ref<engine::GameObject> spawnedObject;

    void Start() override;
    void Update() override;

    void TapToStartGame();
    void ZoomCameraOnClick();
    void MoveBrush();
    void ShowMatchPercentagePanel();
    void UpdateProgressBar();
    void ChooseRedInkPotColorAsPaintColor();
    void ChooseYellowInkPotColorAsPaintColor();
    void ChooseBlueInkPotColorAsPaintColor();
    void ChooseOrangeInkPotColorAsPaintColor();
    void ChoosePurpleInkPotColorAsPaintColor();
    void SetLargeBrushActive();
    void SetSmallBrushActive();
    void Restart();
    void LoadRandomLevel();

private:
    void SpawnShoe();
    void UpdateMatchBar();
    void ChooseInkPot(const engine::Ref<engine::GameObject>& pot);
    void PlaceCameras(engine::Vec3 position);

    float paintedPixelsRatio = 0;
    engine::Ref<engine::ColorCounter> paintColorScript;
    engine::Ref<engine::PaintSphere> paintSphereScript;
    bool isCameraZoomed = true;
    float startTime = 0;
    float journeyLength = 0;
};
