// Opens and closes the hidden developer panel: the key `key` on a desktop, or on a phone a long
// press held still in the top-left corner of the screen. Either gesture toggles the panel;
// opening logs "DeveloperPanel: open".
//
// The long press: the primary pointer goes down inside the corner square (a side of
// `cornerShare` of the screen width) and stays down, within `stillShare` of the screen width of
// where it went down, for `holdSeconds`. It fires once per press, while the finger is still
// down; moving away or lifting earlier forgets it. The hold runs on unscaled time, so the panel
// opens even while the game's clock is slowed or stopped.
//
// Neither gesture does anything unless the run allows the tools (`allowed`).
//
// The component sits on an object that stays active; the panel is another object, inactive
// while closed.
#pragma once
#include "platform/input/Input.h"
#include "platform/scene/MonoBehaviour.h"

class DeveloperPanelToggle : public engine::MonoBehaviour {
public:
    // Whether the developer tools may open at all in this run: off in a build for players
    // unless asked for on the command line; main sets it.
    static bool allowed;

    engine::Ref<engine::GameObject> panel;
    engine::KeyName key = "d";
    float holdSeconds = 1.5f;  // seconds
    float cornerShare = 0.12f; // side of the corner square over the screen width
    float stillShare = 0.02f;  // drift allowed during the hold over the screen width

    bool isOpen() const;
    void Open();
    void Close();

    void Update() override;

private:
    // True on the frame a long press in the corner completes.
    bool CornerHeldLongEnough();

    bool holding_ = false;
    float heldSeconds_ = 0.f;
    engine::Vec2 pressedAt_{0};
};
