// Keeps the victory shoe's spot (`position3DShoes`) on the main camera's view so that the shoe's
// hop stays between the victory screen's cheer and meta bar above and its rewards below on every
// screen: the finished shoe grows to one and a half times its size and jumps half a unit as it
// comes in, so the band it needs is about twice its height. The spot sits on the view's middle
// line, lowered to the band's bottom, at the distance where that band fits; on a tall phone the
// band has room to spare and the spot keeps its nearest distance, on a 4:3 tablet it moves back.
// The spot is read when the finish places the shoe, so it is kept up to date every frame.
#pragma once
#include "platform/scene/MonoBehaviour.h"

class VictoryFraming : public engine::MonoBehaviour {
public:
    // World height the hop reaches above the spot (the grown shoe on top of its jump).
    float hopReach = 1.9f;
    // The share of the screen's height the hop may fill, and where its bottom sits below the
    // middle of the screen (a share of the height): the room the victory screen leaves clear.
    float heightShare = 0.27f;
    float bottomBelowMiddle = 0.09f;
    // The nearest the spot comes, world units from the camera: as large as the shoe gets.
    float nearestDistance = 8.f;

    void Awake() override { Place(); }
    void LateUpdate() override { Place(); }

private:
    void Place();
};
