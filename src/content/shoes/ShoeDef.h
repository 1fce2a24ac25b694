// The parametric sneaker: every number that shapes a shoe kind, with defaults that give a plain
// low-top court shoe.
//
// Shoe space (what every generated mesh, path and collider uses): units are world units, the
// shoe is `last.length` long (2 by default) with the heel at x = -length/2 and the toe at
// +length/2, y is up with the ground at y = 0, and +z is the lateral (outer) side of a right
// shoe, so a camera looking down -z sees the outer side with the toe pointing right.
//
// Stations: positions along the length are given as a station from 0 (heel) to 1 (toe).
// Heights of decorations are shares of the upper's wall, from 0 (the sole) to 1 (the edge of
// the upper: the collar, the lacing edge, or the top of the toe box).
#pragma once
#include <string>
#include <vector>

namespace content {

// A paintable part's role; the generator builds geometry pieces by role and files each piece
// under the first role of its fallback chain that the shoe's part list has (a toe cap on a shoe
// without a "toe cap" part becomes part of the vamp, and so on).
enum class PartRole {
    Outsole,
    Midsole,
    Foxing,
    ToeBumper,
    AirWindow,
    ToeCap,
    Vamp,
    Quarter,
    HeelCounter,
    Eyestay,
    Collar,
    Tongue,
    Laces,
    Stripe,
    HeelTab,
    Strap,
    Badge,
};

const char* PartRoleName(PartRole role);

// The last: the foot form that the upper is pulled over.
struct LastDef {
    float length = 2.0f;
    float heelHalfWidth = 0.24f;
    float ballHalfWidth = 0.36f;
    float archInset = 0.05f;       // the medial waist is this much narrower
    float toeShift = 0.03f;        // the toe leans towards the big toe (medial)
    float heelRoundness = 2.2f;    // superellipse exponent of the heel end in plan (2 = ellipse)
    float toeRoundness = 2.5f;     // the same at the toe; higher is squarer
    float toePole = 0.80f;         // station where the top line of the last starts at the toe
    float heelPole = 0.14f;        // station where it ends at the heel
    float toeBoxHeight = 0.40f;    // height of the toe box top above the ground
    float instepHeight = 0.58f;    // top line height at station 0.62
    float throatTopHeight = 0.74f; // top line height where the collar meets the lacing
    float ankleHeight = 1.30f;     // top line height at the heel pole
    float boxiness = 2.6f;         // superellipse exponent of the cross-section (2 = round)
    float lip = 0.025f;            // how far the upper's base sits inside the sole's edge
};

struct SoleDef {
    float heelThickness = 0.20f;
    float toeThickness = 0.13f;
    float toeSpring = 0.06f;    // the toe's underside lifts off the ground by this much
    float heelBevel = 0.015f;   // the back edge of the heel lifts by this much
    float flare = 0.02f;        // how far the wall stands out of the sole's outline
    float bulge = 0.008f;       // outward belly of the wall
    float outsoleShare = 0.34f; // share of the wall height that belongs to the outsole
    float wallRise = 0.0f;      // the wall climbs this far up the upper (cupsoles)
    float waveAmplitude = 0.0f; // wavy top line of the wall (chunky soles)
    int waves = 0;
    float heelKick = 0.0f;   // the heel of the sole sticks out behind the upper
    bool zigzagWall = false; // the outsole/midsole seam runs as a zigzag
};

struct UpperDef {
    float collarHeight = 0.56f; // topline at the heel, above the ground
    float collarDip = 0.05f;    // the topline dips under the ankle bones
    float throatFront = 0.62f;  // station where the lacing starts
    float throatBack = 0.30f;   // station where the collar meets the lacing edge
    float throatGap = 0.22f;    // half-width of the throat in wall shares
    bool openThroat = true;     // false: no lacing, the upper is closed over the instep
    float collarPad = 0.022f;   // padding of the collar roll
    float collarRoll = 0.045f;  // how far the collar roll stands above the topline
    float tongueRise = 0.09f;   // the tongue's top stands this far above the collar front
    float tongueThickness = 0.025f;
    int laceRows = 5;
    float vampSplit = 0.56f;    // station of the quarter/vamp seam at the sole
    float vampSplitTop = 0.66f; // the same at the top edge
    float liningThickness = 0.02f;
};

enum class ToeCapStyle { None, Cap, Mudguard };

struct ToeCapDef {
    ToeCapStyle style = ToeCapStyle::None;
    float length = 0.16f;     // station length from the tip at the top of the toe box
    float sideLength = 0.26f; // station length at the sole (mudguards reach further back)
    float height = 1.0f;      // wall share reached on the sides (1 = over the top)
};

struct HeelCounterDef {
    bool present = false;
    float length = 0.20f;     // station length at the sole
    float topLength = 0.12f;  // station length at the top edge
    float height = 0.85f;     // wall share at the heel's back
    float frontHeight = 0.6f; // wall share at the counter's front edge
};

enum class StripeShape { Bar, Arc, Zigzag, Wave, Band, Bolt };

struct StripeDef {
    StripeShape shape = StripeShape::Bar;
    float from = 0.35f, to = 0.55f;  // stations
    float low = 0.15f, high = 0.80f; // wall shares
    float width = 0.05f;             // world units
    int count = 1;                   // parallel copies
    float spacing = 0.10f;           // world units between copies
    int waves = 3;                   // zigzag and wave periods
    bool bothSides = true;
};

enum class BadgeShape { Disc, Star, Flower };

struct BadgeDef {
    BadgeShape shape = BadgeShape::Disc;
    float station = 0.3f;
    float height = 0.5f;  // wall share
    float radius = 0.09f; // world units
    bool bothSides = false;
};

struct AirWindowDef {
    bool present = false;
    float from = 0.04f, to = 0.26f;  // stations along the lateral wall
    float low = 0.30f, high = 0.80f; // shares of the sole wall height
    bool wrapHeel = false;           // the window runs round the heel to the medial side
};

struct StrapDef {
    float station = 0.5f;
    float width = 0.09f; // world units
};

struct ShoeDef {
    std::string name;   // the kind's name, for logs and the showroom
    std::string family; // "low-top court", "high-top basketball" ...
    LastDef last;
    SoleDef sole;
    UpperDef upper;
    ToeCapDef toeCap;
    HeelCounterDef heelCounter;
    std::vector<StripeDef> stripes;
    std::vector<BadgeDef> badges;
    std::vector<StrapDef> straps; // across the instep (closures instead of laces)
    AirWindowDef airWindow;
    bool eyestay = false;
    float eyestayWidth = 0.07f; // world units
    bool heelTab = false;
    bool foxing = false;    // a band round the top of the sole wall
    bool toeBumper = false; // a rubber cap over the front of the sole
    bool laces = true;
    // Paintable parts in painting order; 3 to 8 entries.
    std::vector<PartRole> parts = {PartRole::Outsole, PartRole::Quarter, PartRole::Laces};
    // Target mesh edge length; smaller is smoother and costs triangles.
    float edge = 0.04f;
};

} // namespace content
