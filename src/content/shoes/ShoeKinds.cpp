/*
 * Builds one definition for each shoe kind and hands them out by const reference from a table
 * filled on first use. A family function starts from ShoeDef's defaults and overrides proportions;
 * Make picks a family for the kind, adds trims and the list of parts, and ShoeDefFor looks the
 * result up. Some families start from another one, so a number changed in HighTop or Runner also
 * reaches the families and kinds layered on it, unless they set it again. After the table is built
 * nothing here changes it, so callers share the same objects.
 */
#include "content/shoes/ShoeKinds.h"

#include <array>

namespace content {

namespace {
using R = PartRole;

// ---- families: the shared shape of a group of kinds ----

ShoeDef LowTopCourt() {
    // Fields not set here keep ShoeDef's defaults, so a changed default moves this family too. The
    // heel tab is off, and a kind that paints one has to switch it back on, as BlueAce and
    // SnailBack do.
    ShoeDef d;
    d.family = "low-top court";
    d.sole.wallRise = 0.02f;
    d.sole.flare = 0.015f;
    d.heelTab = false;
    return d;
}

ShoeDef HighTop() {
    ShoeDef d;
    d.family = "high-top basketball";
    // The last is raised together with the collar: 1.55 against a collar of 1.02 here, 1.4 against
    // 0.8 in MidTop. Change the two heights as a pair.
    d.last.ankleHeight = 1.55f;
    d.last.instepHeight = 0.62f;
    d.last.throatTopHeight = 1.0f;
    d.upper.collarHeight = 1.02f;
    d.upper.collarDip = 0.02f;
    d.upper.throatBack = 0.16f;
    d.upper.throatGap = 0.2f;
    d.upper.laceRows = 7;
    d.upper.collarPad = 0.032f;
    d.upper.collarRoll = 0.05f;
    d.upper.tongueRise = 0.06f;
    d.sole.heelThickness = 0.21f;
    d.sole.toeThickness = 0.15f;
    d.sole.wallRise = 0.03f;
    d.sole.flare = 0.025f;
    d.last.ballHalfWidth = 0.37f;
    d.last.heelHalfWidth = 0.26f;
    return d;
}

ShoeDef MidTop() {
    // Starts as a full copy of HighTop, so the sole, the half widths, the collar padding and the
    // throat gap of 0.2 come from there. The family name has to be set after the copy, which would
    // otherwise leave HighTop's.
    ShoeDef d = HighTop();
    d.family = "mid-top";
    d.last.ankleHeight = 1.4f;
    d.last.throatTopHeight = 0.88f;
    d.upper.collarHeight = 0.8f;
    d.upper.throatBack = 0.22f;
    d.upper.laceRows = 6;
    return d;
}

ShoeDef Runner() {
    ShoeDef d;
    d.family = "runner";
    d.last.ballHalfWidth = 0.34f;
    d.last.heelHalfWidth = 0.22f;
    d.last.toeBoxHeight = 0.35f;
    d.last.toeRoundness = 2.2f;
    d.last.boxiness = 2.3f;
    // The heel is 0.13 thicker than the toe, a steeper drop than in the other families that set
    // both numbers (0.11 in Chunky, 0.01 in Canvas).
    d.sole.heelThickness = 0.27f;
    d.sole.toeThickness = 0.14f;
    d.sole.toeSpring = 0.10f;
    d.sole.heelKick = 0.035f;
    d.sole.bulge = 0.016f;
    d.sole.flare = 0.03f;
    d.upper.collarHeight = 0.58f;
    d.upper.collarDip = 0.07f;
    d.upper.throatFront = 0.66f;
    d.upper.throatGap = 0.2f;
    d.upper.laceRows = 6;
    // AirBubble and PinkishSneaker list R::HeelTab without setting this flag themselves, so they
    // depend on it being on here.
    d.heelTab = true;
    return d;
}

ShoeDef Skate() {
    ShoeDef d;
    d.family = "skate";
    d.last.ballHalfWidth = 0.39f;
    d.last.heelHalfWidth = 0.27f;
    d.last.toeBoxHeight = 0.42f;
    d.last.toeRoundness = 2.9f;
    d.last.boxiness = 3.0f;
    d.sole.heelThickness = 0.17f;
    d.sole.toeThickness = 0.15f;
    d.sole.toeSpring = 0.035f;
    d.sole.wallRise = 0.045f;
    d.sole.flare = 0.02f;
    d.sole.bulge = 0.004f;
    d.upper.collarPad = 0.04f;
    d.upper.collarRoll = 0.06f;
    d.upper.tongueThickness = 0.04f;
    d.upper.tongueRise = 0.12f;
    return d;
}

ShoeDef Canvas() {
    ShoeDef d;
    d.family = "canvas classic";
    d.last.ballHalfWidth = 0.35f;
    d.last.toeBoxHeight = 0.36f;
    d.last.toeRoundness = 2.3f;
    d.sole.heelThickness = 0.14f;
    d.sole.toeThickness = 0.13f;
    d.sole.toeSpring = 0.03f;
    d.sole.flare = 0.01f;
    d.sole.bulge = 0.0f;
    d.sole.outsoleShare = 0.22f;
    d.sole.wallRise = 0.03f;
    d.upper.collarPad = 0.012f;
    d.upper.collarRoll = 0.025f;
    d.upper.tongueThickness = 0.015f;
    d.upper.laceRows = 6;
    // CanvasClassic lists both R::Foxing and R::ToeBumper and relies on these two flags, since its
    // case in Make sets neither.
    d.foxing = true;
    d.toeBumper = true;
    // The braces fill the cap's fields in the order ShoeDef.h declares them. Swapping two float
    // fields there would still compile and quietly give these numbers other meanings; the same
    // holds for the braced trims in Make.
    d.toeCap = {ToeCapStyle::Cap, 0.1f, 0.16f, 0.55f};
    return d;
}

ShoeDef SlipOn() {
    ShoeDef d;
    d.family = "slip-on";
    // Laces and the open throat are separate switches, and this family turns off both. WalkerShoes
    // turns off only the laces. Kinds built on this family leave R::Laces out of their parts.
    d.laces = false;
    d.upper.openThroat = false;
    d.upper.throatGap = 0.32f;
    d.upper.throatBack = 0.34f;
    d.upper.collarHeight = 0.52f;
    d.upper.collarPad = 0.016f;
    d.upper.collarRoll = 0.03f;
    d.sole.heelThickness = 0.15f;
    d.sole.toeThickness = 0.14f;
    d.sole.toeSpring = 0.03f;
    d.sole.flare = 0.012f;
    d.sole.wallRise = 0.03f;
    d.last.toeBoxHeight = 0.36f;
    return d;
}

ShoeDef Chunky() {
    // Copies Runner and then thickens it; the toe roundness, boxiness, collar and throat numbers
    // stay Runner's.
    ShoeDef d = Runner();
    d.family = "chunky";
    d.last.ballHalfWidth = 0.38f;
    d.last.heelHalfWidth = 0.26f;
    d.last.toeBoxHeight = 0.4f;
    d.sole.heelThickness = 0.32f;
    d.sole.toeThickness = 0.21f;
    d.sole.toeSpring = 0.07f;
    d.sole.wallRise = 0.05f;
    d.sole.waveAmplitude = 0.035f;
    d.sole.waves = 5;
    d.sole.flare = 0.04f;
    d.sole.bulge = 0.02f;
    // Undoes the flag copied from Runner; RedroxShoes, which uses this family, has no R::HeelTab
    // in its parts.
    d.heelTab = false;
    return d;
}

// Sets only the six values that each stripe needs; count, spacing, waves and bothSides keep
// StripeDef's defaults unless the caller changes them on the returned copy. The pairs are not
// ordered: Tiger runs from 0.34 to 0.24, RedroxShoes passes low 0.55 and high 0.2, and Murica has
// both at 0.18, so sorting or clamping them here would change those shoes.
StripeDef Stripe(StripeShape shape, float from, float to, float low, float high, float width) {
    StripeDef s;
    s.shape = shape;
    s.from = from;
    s.to = to;
    s.low = low;
    s.high = high;
    s.width = width;
    return s;
}

// In each case the family call comes first because it replaces the whole of d, and anything set
// earlier would be lost. The order of parts matters: apart from the minimal low-top, each list
// starts with the outsole, and laces come last wherever they are listed. A new kind without a case
// would come out as plain ShoeDef defaults under its own name.
ShoeDef Make(ShoeKind kind) {
    ShoeDef d;
    switch (kind) {
    // None shares this case so that its slot in the table also holds a complete shoe.
    case ShoeKind::None:
    case ShoeKind::WhiteShoes:
        d = LowTopCourt();
        d.family = "minimal low-top";
        // The quarter first: the tutorial's level opens on its one bold colour, so the first
        // stroke a new player makes shows at once.
        d.parts = {R::Quarter, R::Outsole, R::Laces};
        break;
    // The braces give s a scope of its own; without them the later case labels would jump over its
    // initialization, which C++ rejects.
    case ShoeKind::StripeSimple: {
        d = LowTopCourt();
        auto s = Stripe(StripeShape::Bar, 0.30f, 0.40f, 0.12f, 0.86f, 0.045f);
        s.count = 3;
        s.spacing = 0.1f;
        // The list stores a copy of s, so count, spacing and waves must be set before this line;
        // later changes to s would not reach the shoe.
        d.stripes = {s};
        d.parts = {R::Outsole, R::Quarter, R::Stripe, R::Tongue, R::Laces};
        break;
    }
    case ShoeKind::AirBubble:
        d = Runner();
        d.airWindow = {true, 0.04f, 0.3f, 0.22f, 0.86f, true};
        d.toeCap = {ToeCapStyle::Mudguard, 0.12f, 0.38f, 0.35f};
        d.parts = {R::Outsole, R::Midsole, R::AirWindow, R::Quarter, R::ToeCap, R::HeelTab, R::Laces};
        break;
    case ShoeKind::ArmyBlue:
        d = HighTop();
        d.toeCap = {ToeCapStyle::Cap, 0.14f, 0.22f, 1.f};
        d.heelCounter = {true, 0.24f, 0.14f, 0.75f, 0.5f};
        // The outer braces are the list and the inner pair is one strap, so this shoe has a single
        // strap; WalkerShoes lists two.
        d.straps = {{0.27f, 0.09f}};
        d.eyestay = true;
        d.parts = {R::Outsole, R::Quarter, R::ToeCap, R::HeelCounter, R::Eyestay, R::Strap, R::Laces};
        break;
    case ShoeKind::BlueAce:
        d = LowTopCourt();
        d.toeCap = {ToeCapStyle::Cap, 0.15f, 0.22f, 1.f};
        d.stripes = {Stripe(StripeShape::Arc, 0.16f, 0.62f, 0.2f, 0.72f, 0.06f)};
        // LowTopCourt switched the tab off, and the parts below include R::HeelTab.
        d.heelTab = true;
        d.parts = {R::Outsole, R::Quarter, R::ToeCap, R::Stripe, R::HeelTab, R::Laces};
        break;
    case ShoeKind::BlueGreen: {
        d = Runner();
        auto s = Stripe(StripeShape::Wave, 0.1f, 0.62f, 0.22f, 0.52f, 0.05f);
        s.waves = 2;
        d.stripes = {s};
        d.parts = {R::Outsole, R::Midsole, R::Vamp, R::Quarter, R::Stripe, R::Laces};
        break;
    }
    case ShoeKind::ColorFull:
        d = LowTopCourt();
        d.toeCap = {ToeCapStyle::Cap, 0.14f, 0.2f, 1.f};
        d.heelCounter = {true, 0.2f, 0.1f, 0.9f, 0.55f};
        d.parts = {R::Outsole,     R::ToeCap, R::Vamp,   R::Quarter,
                   R::HeelCounter, R::Tongue, R::Collar, R::Laces};
        break;
    case ShoeKind::CanvasClassic:
        d = Canvas();
        d.parts = {R::Outsole, R::Midsole, R::Foxing, R::ToeBumper, R::Quarter, R::Laces};
        break;
    case ShoeKind::DarkFantasy: {
        d = HighTop();
        auto s = Stripe(StripeShape::Zigzag, 0.12f, 0.7f, 0.18f, 0.62f, 0.05f);
        s.waves = 3;
        d.stripes = {s};
        d.heelCounter = {true, 0.22f, 0.16f, 0.9f, 0.7f};
        d.parts = {R::Outsole, R::Quarter, R::Stripe, R::HeelCounter, R::Collar, R::Laces};
        break;
    }
    case ShoeKind::FireAce: {
        d = LowTopCourt();
        auto s = Stripe(StripeShape::Zigzag, 0.52f, 0.92f, 0.08f, 0.62f, 0.04f);
        s.waves = 4;
        d.stripes = {s};
        d.toeCap = {ToeCapStyle::Cap, 0.12f, 0.16f, 1.f};
        d.parts = {R::Outsole, R::Quarter, R::ToeCap, R::Stripe, R::Tongue, R::Laces};
        break;
    }
    case ShoeKind::GreenLantern:
        d = MidTop();
        d.badges = {{BadgeShape::Disc, 0.3f, 0.55f, 0.11f, true}};
        d.heelCounter = {true, 0.18f, 0.12f, 0.6f, 0.45f};
        d.parts = {R::Outsole, R::Quarter, R::Badge, R::HeelCounter, R::Collar, R::Laces};
        break;
    case ShoeKind::HeroShoes:
        d = HighTop();
        d.badges = {{BadgeShape::Star, 0.2f, 0.62f, 0.12f, false}};
        d.stripes = {Stripe(StripeShape::Bolt, 0.36f, 0.72f, 0.12f, 0.7f, 0.05f)};
        d.parts = {R::Outsole, R::Quarter, R::Badge, R::Stripe, R::Collar, R::Laces};
        break;
    case ShoeKind::HoopClassic:
        d = HighTop();
        d.toeCap = {ToeCapStyle::Cap, 0.14f, 0.22f, 1.f};
        d.heelCounter = {true, 0.22f, 0.15f, 0.7f, 0.45f};
        d.eyestay = true;
        d.parts = {R::Outsole, R::Midsole, R::Quarter, R::ToeCap, R::HeelCounter, R::Eyestay, R::Laces};
        break;
    case ShoeKind::Murica: {
        d = LowTopCourt();
        auto s = Stripe(StripeShape::Band, 0.08f, 0.7f, 0.18f, 0.18f, 0.05f);
        s.count = 3;
        s.spacing = 0.1f;
        d.stripes = {s};
        d.badges = {{BadgeShape::Star, 0.78f, 0.5f, 0.07f, true}};
        d.parts = {R::Outsole, R::Quarter, R::Stripe, R::Badge, R::Laces};
        break;
    }
    case ShoeKind::HoopAirClassic:
        d = HighTop();
        d.airWindow = {true, 0.03f, 0.24f, 0.25f, 0.85f, false};
        d.heelCounter = {true, 0.2f, 0.13f, 0.8f, 0.55f};
        d.parts = {R::Outsole, R::Midsole, R::AirWindow, R::Quarter, R::HeelCounter, R::Collar, R::Laces};
        break;
    case ShoeKind::PinkSteads:
        d = SlipOn();
        d.family = "platform slip-on";
        // Doubles the family's heel of 0.15 and nearly doubles its toe of 0.14, so the sole stays
        // almost level with a drop of 0.03.
        d.sole.heelThickness = 0.3f;
        d.sole.toeThickness = 0.27f;
        d.sole.outsoleShare = 0.2f;
        d.parts = {R::Outsole, R::Midsole, R::Quarter, R::Tongue, R::Collar};
        break;
    case ShoeKind::PinkishSneaker:
        d = Runner();
        d.family = "sock runner";
        // The collar goes up from Runner's 0.58 to 0.78, and the ankle and throat top are raised
        // with it, to about MidTop's heights.
        d.last.ankleHeight = 1.4f;
        d.last.throatTopHeight = 0.84f;
        d.upper.collarHeight = 0.78f;
        d.upper.collarDip = 0.0f;
        d.upper.throatBack = 0.26f;
        d.upper.collarRoll = 0.09f;
        d.upper.collarPad = 0.012f;
        d.parts = {R::Outsole, R::Midsole, R::Quarter, R::Collar, R::HeelTab, R::Laces};
        break;
    case ShoeKind::RedBloom:
        d = LowTopCourt();
        d.badges = {{BadgeShape::Flower, 0.34f, 0.5f, 0.1f, true}};
        d.parts = {R::Outsole, R::Vamp, R::Quarter, R::Badge, R::Tongue, R::Laces};
        break;
    case ShoeKind::RedroxShoes:
        d = Chunky();
        d.toeCap = {ToeCapStyle::Mudguard, 0.1f, 0.42f, 0.4f};
        d.heelCounter = {true, 0.26f, 0.18f, 0.85f, 0.45f};
        d.eyestay = true;
        d.stripes = {Stripe(StripeShape::Bar, 0.42f, 0.62f, 0.55f, 0.2f, 0.05f)};
        d.parts = {R::Outsole,     R::Midsole, R::ToeCap, R::Quarter,
                   R::HeelCounter, R::Eyestay, R::Stripe, R::Laces};
        break;
    case ShoeKind::SnailBack:
        d = LowTopCourt();
        d.family = "shell-heel low-top";
        d.heelCounter = {true, 0.42f, 0.3f, 1.0f, 0.95f};
        d.heelTab = true;
        d.parts = {R::Outsole, R::Quarter, R::HeelCounter, R::HeelTab, R::Tongue, R::Laces};
        break;
    case ShoeKind::SteadShoes:
        d = SlipOn();
        // SlipOn does not set this, and R::Foxing is in the parts below.
        d.foxing = true;
        d.parts = {R::Outsole, R::Foxing, R::Quarter, R::Tongue, R::Collar};
        break;
    case ShoeKind::Tiger: {
        d = Runner();
        auto s = Stripe(StripeShape::Bar, 0.34f, 0.24f, 0.1f, 0.8f, 0.03f);
        s.count = 4;
        s.spacing = 0.12f;
        d.stripes = {s};
        d.toeCap = {ToeCapStyle::Mudguard, 0.12f, 0.34f, 0.3f};
        d.parts = {R::Outsole, R::Midsole, R::Quarter, R::Stripe, R::ToeCap, R::Laces};
        break;
    }
    case ShoeKind::ToonBlue:
        d = Skate();
        d.family = "cartoon puffy";
        // These values replace Skate's, so they must follow the family call; the collar padding,
        // for example, goes from 0.04 to 0.06.
        d.last.ballHalfWidth = 0.42f;
        d.last.toeBoxHeight = 0.5f;
        d.last.toeRoundness = 2.0f;
        d.last.toePole = 0.74f;
        d.sole.heelThickness = 0.22f;
        d.sole.toeThickness = 0.2f;
        d.upper.collarPad = 0.06f;
        d.upper.collarRoll = 0.08f;
        d.toeCap = {ToeCapStyle::Cap, 0.2f, 0.26f, 1.f};
        d.parts = {R::Outsole, R::Quarter, R::ToeCap, R::Collar, R::Tongue, R::Laces};
        break;
    case ShoeKind::SkateClassic: {
        d = Skate();
        auto s = Stripe(StripeShape::Wave, 0.16f, 0.56f, 0.3f, 0.62f, 0.065f);
        s.waves = 1;
        // No other kind changes this flag from its StripeDef default.
        s.bothSides = false;
        d.stripes = {s};
        d.toeCap = {ToeCapStyle::Cap, 0.16f, 0.24f, 1.f};
        d.parts = {R::Outsole, R::Midsole, R::Quarter, R::ToeCap, R::Stripe, R::Collar, R::Laces};
        break;
    }
    case ShoeKind::WalkerShoes:
        d = MidTop();
        d.family = "strap walker";
        d.laces = false;
        // Third layer of overrides: the collar goes from 1.02 in HighTop to 0.8 in MidTop to 0.66
        // here, and throatBack from 0.16 to 0.22 to 0.28. The ankle height stays at MidTop's 1.4.
        d.upper.collarHeight = 0.66f;
        d.upper.throatBack = 0.28f;
        d.straps = {{0.5f, 0.1f}, {0.36f, 0.1f}};
        d.heelCounter = {true, 0.22f, 0.14f, 0.7f, 0.5f};
        d.parts = {R::Outsole, R::Midsole, R::Quarter, R::Strap, R::Tongue, R::HeelCounter};
        break;
    case ShoeKind::YellowSporty:
        d = Runner();
        d.heelCounter = {true, 0.2f, 0.08f, 0.75f, 0.1f};
        d.stripes = {Stripe(StripeShape::Bar, 0.2f, 0.56f, 0.18f, 0.32f, 0.04f)};
        d.eyestay = true;
        d.parts = {R::Outsole, R::Midsole, R::Quarter, R::HeelCounter, R::Stripe, R::Eyestay, R::Laces};
        break;
    case ShoeKind::ZiggiZag: {
        d = Runner();
        d.sole.zigzagWall = true;
        // Clears Runner's kick of 0.035; the heel also drops from 0.27 to 0.24, while the toe
        // stays at 0.14.
        d.sole.heelKick = 0.0f;
        d.sole.heelThickness = 0.24f;
        auto s = Stripe(StripeShape::Zigzag, 0.1f, 0.62f, 0.22f, 0.62f, 0.04f);
        s.waves = 4;
        d.stripes = {s};
        d.parts = {R::Outsole, R::Midsole, R::Quarter, R::Stripe, R::Tongue, R::Laces};
        break;
    }
    }
    // Set after the switch, since the family assignment would overwrite it. None takes the
    // WhiteShoes name, so both slots describe the same shoe.
    d.name = std::string(ShoeKindName(kind == ShoeKind::None ? ShoeKind::WhiteShoes : kind));
    return d;
}
} // namespace

// The reference stays valid until the program's statics are destroyed, so callers may keep it
// without copying the definition.
const ShoeDef& ShoeDefFor(ShoeKind kind) {
    // A function-local static is initialized once, even when several threads call at the same
    // time; the first call pays for making all the kinds.
    static const std::array<ShoeDef, kShoeKindCount> defs = [] {
        std::array<ShoeDef, kShoeKindCount> a;
        // Starts at 0 so that a slot's index equals the kind's enum value and the lookup needs no
        // offset.
        for (int i = 0; i < kShoeKindCount; ++i)
            a[static_cast<std::size_t>(i)] = Make(static_cast<ShoeKind>(i));
        return a;
    }();
    const int i = static_cast<int>(kind);
    // The range is checked before indexing: 0, a negative value or kShoeKindCount and above give
    // the WhiteShoes definition, so a bad value cast to ShoeKind never reads outside the array.
    return defs[static_cast<std::size_t>(
        i >= 1 && i < kShoeKindCount ? i : static_cast<int>(ShoeKind::WhiteShoes))];
}

const std::vector<ShoeKind>& ShoeKinds() {
    static const std::vector<ShoeKind> kinds = [] {
        std::vector<ShoeKind> k;
        // Starts at 1, the same lower bound as in ShoeDefFor, so None is not offered as a shoe;
        // the list holds kShoeKindCount - 1 kinds in enum order.
        for (int i = 1; i < kShoeKindCount; ++i)
            k.push_back(static_cast<ShoeKind>(i));
        return k;
    }();
    return kinds;
}

} // namespace content
