// The game's sounds, made in code (a step of a millisecond or two a frame after the first frame;
// a sound asked for before then is made at once) and kept for the run: soft, short and in one key
// (C major), so that any two of them sound well together.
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

    // Every sound, those not made yet made at once.
    static const GameSounds& Get();
    // One sound (a field of this), made at once if it is not made yet; the others are left to
    // MakeNext.
    static const engine::AudioClip& Of(engine::AudioClipPtr GameSounds::*sound);
    static const engine::AudioClip& OfStar(int k); // k 0 to 2
    // A step of making the sounds not made yet (a millisecond or two on a desktop; a long sound
    // takes several); true once all are made.
    static bool MakeNext();
    // True once every sound is made (by MakeNext, Of or Get).
    static bool Ready();
    // Makes every sound, in the same steps as MakeNext; Get() keeps them for the run.
    static GameSounds Make();
};

} // namespace content
