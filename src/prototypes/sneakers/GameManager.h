// The two-pot scene's controller (the older painting mode with a left and a right ink pot and
// no start button): a random shoe of `items` is placed; while the pointer is held the cameras
// move in along their path, and on release they jump back in one placement; both brushes sit on
// the surface under the pointer every frame. The progress bar (set by the scene, never here)
// lights three stars and offers the done button; the match panel then counts its bar up to the
// best progress. Restart and next shoe reload scene 0; `levelCount` and `selectedLevel` are
// static and outlive the reload.
#pragma once
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/MonoBehaviour.h"
#include "prototypes/Items.h"

namespace engine {
class Camera;
class Image;
class PaintSphere;
class RawImage;
class RichText;
class Slider;
} // namespace engine

namespace Sneakers {

class GameManager : public engine::MonoBehaviour {
public:
    static int levelCount;
    static int selectedLevel;
    engine::Ref<engine::Transform> spawnPosition;
    engine::Ref<engine::GameObject> primaryCamera;
    engine::Ref<engine::Camera> secondCamera;
    engine::Ref<engine::GameObject> largeBrush;
    engine::Ref<engine::GameObject> smallBrush;
    engine::Ref<engine::GameObject> paintManager;
    engine::Ref<engine::GameObject> leftInkPot;
    engine::Ref<engine::GameObject> RightInkPot;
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
    engine::Ref<engine::GameObject> doneBbutton;
    engine::Ref<engine::RawImage> matchImage;
    engine::Ref<engine::Transform> startMarker;
    engine::Ref<engine::Transform> endMarker;
    float speed = 1; // camera speed along the path, units per second
    std::vector<Items> items;
    engine::Ref<engine::GameObject> spawnedObject;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void ZoomCameraOnClick();
    void MoveBrush();
    void ShowMatchPercentagePanel();
    void UpdateProgressBar();
    void ChooseLeftInkPotColorAsPaintColor();
    void ChooseRightInkPotColorAsPaintColor();
    void SetLargeBrushActive();
    void SetSmallBrushActive();
    void Restart();
    void LoadRandomLevel();

    bool matchPanelOpen() const { return isMatchPanelActive; }

private:
    void SpawnShoe();
    void UpdateMatchBar();
    void ChooseInkPot(const engine::Ref<engine::GameObject>& pot);
    void PlaceCameras(engine::Vec3 position);
    void RestartJourney();

    engine::Ref<engine::PaintSphere> paintSphereScript;
    bool isMatchPanelActive = false;
    float startTime = 0;
    float journeyLength = 0;
};

} // namespace Sneakers
