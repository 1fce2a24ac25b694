#include "content/tables/Catalog.h"

namespace content {

namespace {
using C = PaintColor;
using K = ShoeKind;

// Sets only what differs from level to level. The rewards keep their struct defaults here, because
// Build overwrites them once the category's index is known. Colours are matched to parts by
// position, so the list needs one entry per part of the kind: both StripeSimple levels, for
// instance, list five.
LevelDef L(K kind, int id, std::vector<PaintColor> colors) {
    LevelDef l;
    l.ID = id;
    l.kind = kind;
    l.partColors = std::move(colors);
    return l;
}

// Leaves autoUnlock at false for Build to set. The strings and the level list come in by value and
// are moved into the result.
CategoryDef Cat(std::string asset, std::string display, K kind, int price, float mult,
                std::vector<LevelDef> levels) {
    CategoryDef c;
    c.assetName = std::move(asset);
    c.displayName = std::move(display);
    c.kind = kind;
    c.price = price;
    c.multiplicator = mult;
    c.levels = std::move(levels);
    return c;
}

std::vector<CategoryDef> Build() {
    std::vector<CategoryDef> cats = {
        Cat("Cat_Classics", "Classics", K::WhiteShoes, 0, 0.f,
            {L(K::WhiteShoes, 1, {C::Red, C::White, C::White}),
             L(K::StripeSimple, 1, {C::LightBlue, C::White, C::Orange, C::Orange, C::White}),
             L(K::CanvasClassic, 1, {C::Brown, C::White, C::Black, C::White, C::DarkBlue, C::White})}),
        Cat("Cat_Court", "Court Aces", K::BlueAce, 300, 0.05f,
            {L(K::BlueAce, 1, {C::White, C::Blue, C::DarkBlue, C::White, C::Yellow, C::White}),
             L(K::FireAce, 1, {C::Black, C::White, C::Red, C::Orange, C::Red, C::Black}),
             L(K::ColorFull, 1,
               {C::White, C::Red, C::Yellow, C::Blue, C::Green, C::Orange, C::Purple, C::White})}),
        Cat("Cat_Runners", "Runners", K::AirBubble, 600, 0.05f,
            {L(K::AirBubble, 1, {C::Black, C::White, C::LightBlue, C::Gray, C::DarkGray, C::Red, C::White}),
             L(K::BlueGreen, 1, {C::DarkBlue, C::White, C::Blue, C::Green, C::LightGreen, C::White}),
             L(K::YellowSporty, 1,
               {C::Black, C::White, C::Yellow, C::Black, C::DarkGray, C::Black, C::White})}),
        Cat("Cat_Hoops", "Hoops", K::HoopClassic, 1000, 0.08f,
            {L(K::HoopClassic, 1, {C::Gray, C::White, C::White, C::Red, C::Red, C::Black, C::White}),
             L(K::HoopAirClassic, 1,
               {C::Black, C::White, C::LightBlue, C::DarkBlue, C::Yellow, C::White, C::Yellow}),
             L(K::ArmyBlue, 1,
               {C::Brown, C::NavyBlue, C::DarkBlue, C::DarkGreen, C::DarkGray, C::Black, C::Cream})}),
        Cat("Cat_Skate", "Skate Park", K::SkateClassic, 1500, 0.08f,
            {L(K::SkateClassic, 1, {C::Cream, C::White, C::Black, C::DarkGray, C::White, C::Black, C::White}),
             L(K::ToonBlue, 1, {C::White, C::Blue, C::LightBlue, C::Yellow, C::Red, C::White}),
             L(K::ZiggiZag, 1, {C::Black, C::Orange, C::Purple, C::LemonYellow, C::Purple, C::Black})}),
        Cat("Cat_SlipOns", "Slip-ons", K::SteadShoes, 2000, 0.1f,
            {L(K::SteadShoes, 1, {C::Brown, C::White, C::Maroon, C::Black, C::White}),
             L(K::PinkSteads, 1, {C::White, C::Pink, C::DarkPink, C::White, C::Pink}),
             L(K::WalkerShoes, 1, {C::DarkGray, C::Gray, C::NavyBlue, C::Black, C::Blue, C::DarkBlue})}),
        Cat("Cat_Heroes", "Heroes", K::HeroShoes, 2600, 0.1f,
            {L(K::HeroShoes, 1, {C::Red, C::Blue, C::Yellow, C::Red, C::Yellow, C::White}),
             L(K::GreenLantern, 1, {C::Black, C::DarkGreen, C::LightGreen, C::Black, C::Green, C::White}),
             L(K::DarkFantasy, 1, {C::Black, C::Purple, C::DarkPink, C::Black, C::Purple, C::DarkGray})}),
        Cat("Cat_Bloom", "Bloom", K::RedBloom, 3200, 0.12f,
            {L(K::RedBloom, 1, {C::White, C::Red, C::Pink, C::Yellow, C::Red, C::White}),
             L(K::PinkishSneaker, 1, {C::White, C::Pink, C::LightRed, C::DarkPink, C::White, C::Pink}),
             L(K::Tiger, 1, {C::Brown, C::Cream, C::Orange, C::Black, C::DarkOrange, C::Black})}),
        Cat("Cat_Chunky", "Chunky", K::RedroxShoes, 4000, 0.12f,
            {L(K::RedroxShoes, 1,
               {C::Gray, C::Cream, C::Red, C::White, C::Maroon, C::DarkGray, C::Red, C::White}),
             L(K::SnailBack, 1, {C::Brown, C::Green, C::Orange, C::Yellow, C::Green, C::Brown}),
             L(K::Murica, 1, {C::White, C::White, C::Red, C::DarkBlue, C::Red})}),
        Cat("Cat_Stars", "Stars and Stripes", K::Murica, 4800, 0.15f,
            {L(K::Murica, 2, {C::DarkBlue, C::Red, C::White, C::Yellow, C::White}),
             L(K::StripeSimple, 2, {C::Black, C::Yellow, C::Black, C::Black, C::Yellow}),
             L(K::HeroShoes, 2, {C::Black, C::Gray, C::Yellow, C::Yellow, C::Black, C::Yellow})}),
        Cat("Cat_Night", "Night Run", K::DarkFantasy, 5600, 0.15f,
            {L(K::DarkFantasy, 2,
               {C::DarkGray, C::Black, C::LightGreen, C::DarkGray, C::Black, C::LightGreen}),
             L(K::AirBubble, 2,
               {C::DarkBlue, C::NavyBlue, C::Pink, C::DarkBlue, C::Purple, C::Pink, C::NavyBlue}),
             L(K::HoopAirClassic, 2,
               {C::Black, C::DarkGray, C::Red, C::Black, C::Red, C::DarkGray, C::Red})}),
        Cat("Cat_Sunny", "Sunny Days", K::YellowSporty, 6500, 0.2f,
            {L(K::YellowSporty, 2,
               {C::White, C::Orange, C::LemonYellow, C::Orange, C::White, C::Orange, C::White}),
             L(K::CanvasClassic, 2, {C::Cream, C::White, C::Red, C::White, C::Yellow, C::Red}),
             L(K::SkateClassic, 2,
               {C::Black, C::White, C::LightBlue, C::White, C::Yellow, C::Blue, C::White})}),
    };
    cats[0].autoUnlock = true;
    // Rewards grow with the category: a later shoe pays more, the first time most of all.
    for (std::size_t i = 0; i < cats.size(); ++i)
        for (auto& l : cats[i].levels) {
            l.valueEarn = 100 + 25 * static_cast<int>(i);
            l.bonusForFirstComplete = 150 + 50 * static_cast<int>(i);
        }
    return cats;
}
} // namespace

const std::vector<CategoryDef>& Categories() {
    // Built on the first call and never changed after it, so references to its categories and
    // levels stay valid until the program shuts down.
    static const std::vector<CategoryDef> cats = Build();
    return cats;
}

std::string LevelKeyName(const LevelDef& level) {
    // No shoe kind's name ends in a digit, so name and number can be joined without a separator
    // and still not be confused.
    return std::string(ShoeKindName(level.kind)) + std::to_string(level.ID);
}

} // namespace content
