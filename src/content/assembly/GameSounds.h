// The game's sounds, made in code (one a frame after the first frame, or all at once when first
// asked for) and kept for the run: soft, short and in one key (C major), so that any two of them
// sound well together.
#pragma once
#include <array>

#include "platform/audio/AudioClip.h"

namespace content {

struct GameSounds {
    engine::AudioClipPtr tap;                  // any button
    engine::AudioClipPtr colorPick;            // a paint colour's button
    engine::AudioClipPtr sprayLoop;            // while the brush paints (looped)
    engine::AudioClipPtr partDone;             // the brush reached the end of a part
    std::array<engine::AudioClipPtr, 3> stars; // rising, one a star
    engine::AudioClipPtr coinTick;             // the coin counter counting up
    engine::AudioClipPtr fanfare;              // the victory screen
    engine::AudioClipPtr reveal;               // a new shoe shown
    engine::AudioClipPtr purchase;             // coins spent in the shop
    engine::AudioClipPtr dailyClaim;           // the daily reward taken
    engine::AudioClipPtr popupOpen;
    engine::AudioClipPtr popupClose;
    engine::AudioClipPtr music; // the background loop, seamless (a few seconds)

    static const GameSounds& Get();
    // Makes the next sound not made yet (a millisecond or two); true once all are made.
    static bool MakeNext();
    // True once every sound is made (by MakeNext or Get).
    static bool Ready();
    // Makes every sound; Get() does it once.
    static GameSounds Make();
};

} // namespace content
