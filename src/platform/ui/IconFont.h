// Code points of the icon font (Font Awesome 4.7) that the default text font falls back to, so
// a label draws an icon from engine::Utf8(icons::kPlay) in its own size and colour.
#pragma once

namespace engine::icons {

// Gives names to glyph numbers so that UI code can put an icon into a text string like any other
// character. The values all lie in Unicode's private use area (U+E000 to U+F8FF), so they mean
// nothing outside this font, and another font shows a different glyph or none. Being inline
// constexpr, they can be included from many source files without duplicate definitions.
inline constexpr char32_t kMusic = 0xf001;
inline constexpr char32_t kHeart = 0xf004;
inline constexpr char32_t kStar = 0xf005;
inline constexpr char32_t kFilm = 0xf008;
inline constexpr char32_t kGrid = 0xf009;
inline constexpr char32_t kCheck = 0xf00c;
inline constexpr char32_t kClose = 0xf00d;
inline constexpr char32_t kClock = 0xf017;
inline constexpr char32_t kRetry = 0xf01e;
inline constexpr char32_t kLock = 0xf023;
inline constexpr char32_t kFlag = 0xf024;
inline constexpr char32_t kVolume = 0xf028;
inline constexpr char32_t kBookmark = 0xf02e;
inline constexpr char32_t kVideo = 0xf03d;
inline constexpr char32_t kPicture = 0xf03e;
inline constexpr char32_t kTint = 0xf043;
// Each value here takes three bytes in UTF-8: 0xf04b becomes EF 81 8B, so a string's byte length
// is not its icon count.
inline constexpr char32_t kPlay = 0xf04b;
inline constexpr char32_t kPlus = 0xf067;
inline constexpr char32_t kGift = 0xf06b;
inline constexpr char32_t kLeaf = 0xf06c;
inline constexpr char32_t kEye = 0xf06e;
inline constexpr char32_t kRandom = 0xf074;
inline constexpr char32_t kChevronDown = 0xf078;
inline constexpr char32_t kCart = 0xf07a;
inline constexpr char32_t kKey = 0xf084;
inline constexpr char32_t kTrophy = 0xf091;
inline constexpr char32_t kWrench = 0xf0ad;
inline constexpr char32_t kCloud = 0xf0c2;
inline constexpr char32_t kSquare = 0xf0c8;
inline constexpr char32_t kMoney = 0xf0d6;
inline constexpr char32_t kBolt = 0xf0e7;
inline constexpr char32_t kBell = 0xf0f3;
// This and the next are the font's thin angle glyphs, lighter in stroke than the chevron-down
// glyph used for kChevronDown.
inline constexpr char32_t kChevronLeft = 0xf104;
inline constexpr char32_t kChevronRight = 0xf105;
inline constexpr char32_t kMobile = 0xf10b;
inline constexpr char32_t kCircle = 0xf111;
inline constexpr char32_t kAnchor = 0xf13d;
inline constexpr char32_t kPlayCircle = 0xf144;
inline constexpr char32_t kMoon = 0xf186;
inline constexpr char32_t kPaw = 0xf1b0;
inline constexpr char32_t kTree = 0xf1bb;
inline constexpr char32_t kTrash = 0xf1f8;
inline constexpr char32_t kBrush = 0xf1fc;
inline constexpr char32_t kDiamond = 0xf219;
inline constexpr char32_t kHandPointer = 0xf25a;

} // namespace engine::icons
