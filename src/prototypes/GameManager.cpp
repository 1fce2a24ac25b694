/*
 * Runs one round of the five-pot painting scene, from placing a shoe to counting up the result.
 * Start measures the camera path, finds the paint components and spawns a shoe; TapToStartGame
 * then releases the camera zoom and lets MoveBrush act. UpdateProgressBar turns the colour
 * counter's reading into stars, the done button and finally the match panel, which UpdateMatchBar
 * fills from the frame loop. The static flags steer these methods across scene reloads, so a new
 * instance may find the game already started. Scene references are tested before use, and a
 * missing one skips its step.
 */
#include "prototypes/GameManager.h"

#include "platform/animation/Animator.h"
#include "platform/base/Check.h"
#include "platform/log/Log.h"
#include "platform/log/Random.h"
#include "platform/paint/ColorCounter.h"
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

int GameManager::levelCount = 1;
bool GameManager::isGameStarted = false;
bool GameManager::isMatchPanelActive = false;
int GameManager::RandomLevelNumber = 0;
Ref<GameObject> GameManager::spawnedObject;

namespace {
// A missing marker counts as the origin, so with both markers unset the journey length is 0, which
// JourneyFraction treats as a path already covered.
Vec3 PositionOf(const Ref<Transform>& t) { return t ? t->position() : Vec3(0); }
} // namespace

void GameManager::Start() {
    startTime = Time::time();
    journeyLength = glm::distance(PositionOf(startMarker), PositionOf(endMarker));
    if (paintManager) {
        paintColorScript = paintManager->GetComponent<ColorCounter>();
        paintSphereScript = paintManager->GetComponent<PaintSphere>();
    }
    SpawnShoe();
    Log::Line(prototypes::NumberText(paintColorScript ? paintColorScript->ratio() : 0.f));
}

// Draws the shoe and resets what belongs to one round. An empty list returns before any state
// changes.
void GameManager::SpawnShoe() {
    SM_CHECK_SAY_OR_RETURN(!items.empty(), "GameManager: no shoes to paint", );
    // The draw has to stay below items.size(), because the index goes into the list unchecked.
    const int index = Random::Range(0, static_cast<int>(items.size()));
    // The flag is static and would still be true after a reload from an open match panel;
    // ShowMatchPercentagePanel would then return at once and the zoom would be skipped.
    isMatchPanelActive = false;
    // Kept so that UpdateProgressBar can find this shoe's MaxPaintablePixels.
    RandomLevelNumber = index;
    spawnedObject = prototypes::SpawnItem(
        items[static_cast<std::size_t>(index)], levelCount, PositionOf(spawnPosition),
        {levelCountText.get(), sneakerNameText.get(), matchImage.get(), matchPanelMatchImage.get()});
    if (!isGameStarted && tapToStartButton) tapToStartButton->SetActive(true);
}

void GameManager::Update() {
    UpdateMatchBar();
    ZoomCameraOnClick();
}

void GameManager::TapToStartGame() {
    isGameStarted = true;
    if (tapToStartButton) tapToStartButton->SetActive(false);
    if (mainCameraAnimator) mainCameraAnimator->SetEnabled(true);
    // The flag starts out true, which holds the cameras still until this tap; clearing it lets
    // ZoomCameraOnClick move them.
    isCameraZoomed = false;
}

void GameManager::PlaceCameras(Vec3 position) {
    if (primaryCamera) primaryCamera->transform()->SetPosition(position);
    if (secondCamera) secondCamera->transform()->SetPosition(position);
}

// Places both cameras on the line between the markers by elapsed time, not by adding steps, so the
// frame rate does not change the speed. For a path of 10 units at speed 2, 2.5 seconds after
// startTime gives 0.5, the midpoint.
void GameManager::ZoomCameraOnClick() {
    const Vec3 end = PositionOf(endMarker);
    if (isCameraZoomed || isMatchPanelActive) {
        // After a reload isGameStarted is still true and isCameraZoomed is back at true, so the
        // cameras go straight to the end marker without a tap. Before the first tap they are left
        // where the scene put them.
        if (isGameStarted) PlaceCameras(end);
        return;
    }
    const float t = prototypes::JourneyFraction(Time::time() - startTime, speed, journeyLength);
    PlaceCameras(glm::mix(PositionOf(startMarker), end, Clamp01(t)));
    // The exact comparison can succeed because the clamped fraction reaches 1, where the mix
    // yields the end position itself. Without a second camera the flag stays false and the primary
    // camera is simply placed at the end each frame.
    if (secondCamera && secondCamera->transform()->position() == end) isCameraZoomed = true;
}

// Moves both brushes, the hidden one too, so that switching size shows the other brush in the
// right place. A ray that misses within 100 units leaves them where they were.
void GameManager::MoveBrush() {
    Vec3 point;
    if (!prototypes::PointerHit(hitLayer, point, 100.f) || !isGameStarted) return;
    for (const auto& b : {largeBrush, smallBrush})
        if (b) b->transform()->SetPosition(point + brushOffsetFromTouch);
}

// Ends the painting part of the round. The guard makes repeated calls harmless, so the shoe is
// destroyed once and the panel is opened once.
void GameManager::ShowMatchPercentagePanel() {
    if (isMatchPanelActive) return;
    if (matchPercentagePanel) matchPercentagePanel->SetActive(true);
    if (progressBar) progressBar->gameObject()->SetActive(false);
    if (spawnedObject) Destroy(spawnedObject);
    isMatchPanelActive = true;
    if (doneBbutton) doneBbutton->SetActive(false);
}

// Writes the bar, then reads it back and acts on the value the slider holds. For example, a ratio
// of 0.25 over 60000 texels is 15000 texels; with a maximum of 20000 the progress is 0.75, which
// lights two stars and offers the done button.
void GameManager::UpdateProgressBar() {
    if (!paintColorScript || !progressBar) return;
    paintedPixelsRatio = paintColorScript->ratio();
    Log::Line(prototypes::NumberText(paintedPixelsRatio));
    const auto index = static_cast<std::size_t>(RandomLevelNumber);
    // A number outside the list gives a maximum of 0, and the progress below then stays 0 instead
    // of dividing by it.
    const float max = index < items.size() ? items[index].MaxPaintablePixels : 0.f;
    // The counter's ratio is a share of the whole paint texture and the item's maximum a count
    // of texels: the ratio is taken back to texels before the comparison, so an unpainted shoe
    // reads 0 and a shoe covered in the chosen colour reads 1.
    const float progress =
        max > 0 ? paintedPixelsRatio * static_cast<float>(paintColorScript->total()) / max : 0.f;
    progressBar->SetValue(progress);
    Log::Line("progress bar: " + prototypes::NumberText(progress));

    const float v = progressBar->value();
    const prototypes::BandMarks marks = prototypes::FivePotBands(v, isMatchPanelActive);
    // Bounded by both lengths, so a scene may wire fewer stars than the bands name.
    for (std::size_t i = 0; i < marks.stars.size() && i < star.size(); ++i)
        if (marks.stars[i]) prototypes::LightStar(star[i]);
    if (marks.showDone && doneBbutton) doneBbutton->SetActive(true);
    if (marks.finish) {
        if (doneBbutton) doneBbutton->SetActive(false);
        ShowMatchPercentagePanel();
    }
    // Runs after the finish as well, so the value that opened the panel is included in the target
    // UpdateMatchBar counts up to. The best value never falls, even if the shoe is later painted
    // over in another colour.
    if (v > maxprogressBarValue) maxprogressBarValue = v;
}

void GameManager::UpdateMatchBar() {
    if (!isMatchPanelActive || !MatchPercentageProgressBar) return;
    prototypes::StepMatchBar(*MatchPercentageProgressBar, maxprogressBarValue, matchPanelStar,
                             matchPanelProgressBarText.get(), Time::deltaTime());
}

// Takes the paint from the pot's Image. A pot that is missing or has no Image leaves the current
// paint and the counted colour as they were. Brush and counter must end up with the same colour,
// or fresh strokes would not count as progress.
void GameManager::ChooseInkPot(const Ref<GameObject>& pot) {
    auto* image = pot ? pot->GetComponent<Image>() : nullptr;
    if (!image) return;
    Color c = image->color();
    if (paintSphereScript) paintSphereScript->SetColor(c);
    c.a = 1;
    // The counter measures the colour the brush lays: opaque, as the sphere paints it.
    if (paintSphereScript) paintSphereScript->SetColor(c);
    if (paintColorScript) paintColorScript->SetColor(c);
}

void GameManager::ChooseRedInkPotColorAsPaintColor() { ChooseInkPot(RedInkPot); }
void GameManager::ChooseYellowInkPotColorAsPaintColor() { ChooseInkPot(YellowInkPot); }
void GameManager::ChooseBlueInkPotColorAsPaintColor() { ChooseInkPot(BlueInkPot); }
void GameManager::ChooseOrangeInkPotColorAsPaintColor() { ChooseInkPot(OrangeInkPot); }
void GameManager::ChoosePurpleInkPotColorAsPaintColor() { ChooseInkPot(PurpleInkPot); }

// The radius goes to the sphere together with the visible brush, so the size shown and the size
// painted change in one step.
void GameManager::SetLargeBrushActive() {
    prototypes::ChooseBrush(largeBrush, smallBrush, paintSphereScript, 0.26f);
}

void GameManager::SetSmallBrushActive() {
    prototypes::ChooseBrush(smallBrush, largeBrush, paintSphereScript, 0.2f);
}

void GameManager::Restart() { SceneManager::LoadScene(0); }

void GameManager::LoadRandomLevel() {
    // Raised before the reload because the new scene's Start prints it: from level 1 the next
    // label reads "Level 2". Restart skips this, so it keeps the number but still draws a shoe
    // anew.
    ++levelCount;
    SceneManager::LoadScene(0);
}
