// The game's process-wide state, put back before each test of the programs that link the game
// (added to the test world's ResetProcessState when the program starts): the statics that carry
// progress across scene reloads, the switches the scene components share, the once-a-run
// notice and the default catalogue, whose icons stay drawn once shown.
//
// Left alone: the generated shoes and the pictures drawn from them (content/assembly), and the
// daily popup's reward pictures. They are caches of what the content tables give, the same
// whichever test made them, and making them again would cost seconds a test.
#include "core/GameManager.h"
#include "game_controls/ColourAid.h"
#include "game_controls/RotateSceneObjects.h"
#include "prototypes/GameManager.h"
#include "prototypes/sneakers/GameManager.h"
#include "scene_controls/DeveloperPanelToggle.h"
#include "scene_controls/RotateObject.h"
#include "scenes/GameContent.h"
#include "scenes/Screens.h"
#include "support/TestWorld.h"

namespace smtest {
namespace {

void ResetGameState() {
    newScripts::GameManager::coins = 0;
    newScripts::GameManager::levelNumber = 1;
    ::GameManager::levelCount = 1;
    ::GameManager::isGameStarted = false;
    ::GameManager::isMatchPanelActive = false;
    ::GameManager::RandomLevelNumber = 0;
    ::GameManager::spawnedObject = {};
    Sneakers::GameManager::levelCount = 1;
    Sneakers::GameManager::selectedLevel = 1;
    RotateSceneObjects::autoRotateObjectsAtLevelClear = false;
    RotateSceneObjects::enableRotation = false;
    RotateObject::rotateAutomatically = false;
    ColourAid::SetEnabled(false);
    DeveloperPanelToggle::allowed = false;
    scenes::ForgetSaveNoticeShown();
    ForgetDefaultGameContent();
}

struct Registration {
    Registration() { AddProcessReset(ResetGameState); }
} registration;

} // namespace
} // namespace smtest
