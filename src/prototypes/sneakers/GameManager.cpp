/*
 * Runs the two-pot painting scene, where holding the pointer moves the cameras in. Each frame
 * Update reads the progress bar, which other code fills, and turns it into stars, the done button
 * or the match panel; it then steps the match bar and places the cameras. LateUpdate sets the
 * brushes on the surface afterwards. Opening the panel ends the zoom and starts the match count,
 * both through isMatchPanelActive. That flag belongs to the instance, so a reloaded scene starts
 * with it cleared.
 */
#include "prototypes/sneakers/GameManager.h"

#include "platform/base/Check.h"
#include "platform/input/Input.h"
#include "platform/log/Random.h"
#include "platform/paint/PaintSphere.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "prototypes/PrototypeRules.h"
#include "prototypes/PrototypeSteps.h"

using namespace engine;

namespace Sneakers {

int GameManager::levelCount = 1;
int GameManager::selectedLevel = 1;

namespace {
Vec3 PositionOf(const Ref<Transform>& t) { return t ? t->position() : Vec3(0); }
} // namespace

void GameManager::Start() {
    RestartJourney();
    if (paintManager) paintSphereScript = paintManager->GetComponent<PaintSphere>();
    SpawnShoe();
}

// Puts the start of the camera path at the present moment. The length is measured again too, so
// markers that have moved are picked up before the next press.
void GameManager::RestartJourney() {
    startTime = Time::time();
    journeyLength = glm::distance(PositionOf(startMarker), PositionOf(endMarker));
}

void GameManager::SpawnShoe() {
    SM_CHECK_SAY_OR_RETURN(!items.empty(), "Sneakers::GameManager: no shoes to paint", );
    const int index = Random::Range(0, static_cast<int>(items.size()));
    // A zero-based index into items, unlike levelCount, which starts at 1 and is the number shown
    // to the player.
    selectedLevel = index;
    spawnedObject = prototypes::SpawnItem(
        items[static_cast<std::size_t>(index)], levelCount, PositionOf(spawnPosition),
        {levelCountText.get(), sneakerNameText.get(), matchImage.get(), matchPanelMatchImage.get()});
}

// The progress bar comes first: a reading that finishes the shoe opens the panel and records the
// best value, so the match bar and the cameras already follow the new state in the same frame.
void GameManager::Update() {
    UpdateProgressBar();
    UpdateMatchBar();
    ZoomCameraOnClick();
}

// Waits until Update has placed the cameras, so the ray through the pointer starts from this
// frame's camera position.
void GameManager::LateUpdate() { MoveBrush(); }

// Only reads the bar. A value of 0.7 lights the second star alone, but a first star lit earlier
// stays lit, since stars are never put out here.
void GameManager::UpdateProgressBar() {
    if (!progressBar) return;
    const float v = progressBar->value();
    const prototypes::BandMarks marks = prototypes::TwoPotBands(v);
    for (std::size_t i = 0; i < marks.stars.size() && i < star.size(); ++i)
        if (marks.stars[i]) prototypes::LightStar(star[i]);
    if (marks.showDone && doneBbutton) doneBbutton->SetActive(true);
    if (marks.finish) {
        if (doneBbutton) doneBbutton->SetActive(false);
        ShowMatchPercentagePanel();
    }
    // The finishing value is recorded here after the panel has opened, and UpdateMatchBar, which
    // runs next, uses it as its target.
    if (v > maxprogressBarValue) maxprogressBarValue = v;
}

// Opens the panel once; later calls return at the guard, which matters because a finished bar asks
// for it again every frame. The done button is hidden by the caller, not here.
void GameManager::ShowMatchPercentagePanel() {
    if (isMatchPanelActive) return;
    if (matchPercentagePanel) matchPercentagePanel->SetActive(true);
    if (progressBar) progressBar->gameObject()->SetActive(false);
    if (spawnedObject) Destroy(spawnedObject);
    isMatchPanelActive = true;
    if (leftInkPot) leftInkPot->SetActive(false);
    if (RightInkPot) RightInkPot->SetActive(false);
}

void GameManager::UpdateMatchBar() {
    if (!isMatchPanelActive || !MatchPercentageProgressBar) return;
    prototypes::StepMatchBar(*MatchPercentageProgressBar, maxprogressBarValue, matchPanelStar,
                             matchPanelProgressBarText.get(), Time::deltaTime());
}

void GameManager::PlaceCameras(Vec3 position) {
    if (primaryCamera) primaryCamera->transform()->SetPosition(position);
    if (secondCamera) secondCamera->transform()->SetPosition(position);
}

// While the pointer is held the fraction grows from the last RestartJourney: on a path of 10 units
// at speed 5, one second of holding gives 0.5, halfway in. Holding to the end clamps the fraction
// at 1, so the release then puts the cameras on the start marker.
void GameManager::ZoomCameraOnClick() {
    const float t = prototypes::JourneyFraction(Time::time() - startTime, speed, journeyLength);
    if (Input::GetMouseButton(0) && !isMatchPanelActive)
        PlaceCameras(glm::mix(PositionOf(startMarker), PositionOf(endMarker), Clamp01(t)));
    else if (Input::GetMouseButtonUp(0))
        PlaceCameras(glm::mix(PositionOf(endMarker), PositionOf(startMarker), Clamp01(t)));
    else
        RestartJourney();
}

// Follows the pointer whether or not it is pressed, with no offset from the surface and no
// distance limit. A miss keeps the last position.
void GameManager::MoveBrush() {
    Vec3 point;
    if (!prototypes::PointerHit(hitLayer, point)) return;
    for (const auto& b : {largeBrush, smallBrush})
        if (b) b->transform()->SetPosition(point);
}

// Hands on the Image's colour unchanged, alpha included. Without an Image or a sphere the current
// paint stays.
void GameManager::ChooseInkPot(const Ref<GameObject>& pot) {
    auto* image = pot ? pot->GetComponent<Image>() : nullptr;
    if (image && paintSphereScript) paintSphereScript->SetColor(image->color());
}

void GameManager::ChooseLeftInkPotColorAsPaintColor() { ChooseInkPot(leftInkPot); }
void GameManager::ChooseRightInkPotColorAsPaintColor() { ChooseInkPot(RightInkPot); }

void GameManager::SetLargeBrushActive() {
    prototypes::ChooseBrush(largeBrush, smallBrush, paintSphereScript, 0.3f);
}

void GameManager::SetSmallBrushActive() {
    prototypes::ChooseBrush(smallBrush, largeBrush, paintSphereScript, 0.1f);
}

void GameManager::Restart() { SceneManager::LoadScene(0); }

void GameManager::LoadRandomLevel() {
    // The static count survives the reload, so the new scene's SpawnShoe shows the raised number.
    ++levelCount;
    SceneManager::LoadScene(0);
}

} // namespace Sneakers
