/*
 * Turns a UTF-8 string into glyph quads. Parse strips the tags and fills chars_, BreakLines cuts
 * that into index ranges, and PopulateMesh places the glyphs and emits them, shadows first.
 * Parsing is lazy: SetText and SetSupportRichText clear parsed_, and measuring, drawing or
 * parsedText runs Parse when needed. Glyph metrics are per unit of font size, so they are
 * multiplied by the size in use. The mesh depends on the shared atlas, so its version and the font
 * used are recorded for GeometryOutdated.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/base/Utf8.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

// Reads a colour tag's value, with or without quotes. On failure it returns false and leaves out
// untouched, and Parse then draws the tag as plain text. Names match in lower case only.
bool ParseColor(std::string v, Color32& out) {
    if (!v.empty() && (v.front() == '"' || v.front() == '\'')) v.erase(0, 1);
    if (!v.empty() && (v.back() == '"' || v.back() == '\'')) v.pop_back();
    if (!v.empty() && v[0] == '#') {
        if (v.size() != 7 && v.size() != 9) return false;
        // Every digit is checked before FromHex, so #12345G is refused rather than half read.
        for (std::size_t k = 1; k < v.size(); ++k)
            if (!std::isxdigit(static_cast<unsigned char>(v[k]))) return false;
        out = Color32::From(Color::FromHex(v.c_str()));
        return true;
    }
    static const struct {
        const char* name;
        Color32 c;
    } kNamed[] = {{"black", {0, 0, 0, 255}},      {"white", {255, 255, 255, 255}},
                  {"red", {255, 0, 0, 255}},      {"green", {0, 255, 0, 255}},
                  {"blue", {0, 0, 255, 255}},     {"yellow", {255, 255, 0, 255}},
                  {"orange", {255, 128, 0, 255}}, {"purple", {160, 32, 240, 255}}};
    for (const auto& n : kNamed)
        if (v == n.name) {
            out = n.c;
            return true;
        }
    return false;
}

bool IsStyleTag(const std::string& name) {
    static const char* kTags[] = {
        "b",     "i",      "u",      "s",        "size",        "material",  "quad",          "sup",
        "sub",   "mark",   "alpha",  "font",     "align",       "uppercase", "lowercase",     "smallcaps",
        "nobr",  "cspace", "mspace", "voffset",  "line-height", "indent",    "pos",           "margin",
        "width", "style",  "link",   "gradient", "rotate",      "allcaps",   "strikethrough", "underline"};
    for (const char* t : kTags)
        if (name == t) return true;
    return false;
}

} // namespace

Text::Text() { SetColor({0.196f, 0.196f, 0.196f, 1}); }

void Text::SetText(const std::string& t) {
    if (t == text_) return;
    text_ = t;
    parsed_ = false;
    SetVerticesDirty();
}
void Text::SetFont(FontPtr f) { SetShaping(font_, std::move(f)); }
void Text::SetFontSize(float s) { SetShaping(fontSize_, std::max(0.f, s)); }
void Text::SetAlignment(TextAnchor a) { SetShaping(alignment_, a); }
void Text::SetLineSpacing(float s) { SetShaping(lineSpacing_, s); }
void Text::SetHorizontalOverflow(HorizontalWrapMode m) { SetShaping(hWrap_, m); }
void Text::SetVerticalOverflow(VerticalWrapMode m) { SetShaping(vWrap_, m); }
void Text::SetSupportRichText(bool v) {
    richText_ = v;
    // The flag decides how tags are read, so chars_ must be rebuilt although the string is the
    // same.
    parsed_ = false;
    SetVerticesDirty();
}
void Text::SetResizeTextForBestFit(bool v) { SetShaping(bestFit_, v); }
void Text::SetResizeTextMinSize(float s) { SetShaping(bestFitMin_, std::max(1.f, s)); }
void Text::SetResizeTextMaxSize(float s) { SetShaping(bestFitMax_, std::max(1.f, s)); }
void Text::SetOutlineColor(Color c) { SetShaping(outlineColor_, c); }
void Text::SetOutlineWidth(float w) { SetShaping(outlineWidth_, std::max(0.f, w)); }
void Text::SetShadowColor(Color c) { SetShaping(shadowColor_, c); }
void Text::SetShadowOffset(Vec2 o) { SetShaping(shadowOffset_, o); }
void Text::SetShadowSoftness(float s) { SetShaping(shadowSoftness_, Clamp01(s)); }

// Null means there is no usable font yet: the measuring methods then return 0 and PopulateMesh
// adds nothing.
Font* Text::ResolvedFont() const {
    Font* f = font_ ? font_.get() : Font::Default().get();
    return (f && f->loaded()) ? f : nullptr;
}

bool Text::GeometryOutdated() const {
    return builtAtlasVersion_ != Font::AtlasVersion() || builtFont_ != ResolvedFont();
}

// Rebuilds chars_ with one entry per drawn code point. Open colour tags form a stack, so in
// <color=red>a<color=blue>b</color>c</color> the c is red again. A character outside any colour
// tag is stored white with ownColor false, which lets it take the label's colour later.
void Text::Parse() {
    chars_.clear();
    std::vector<Color32> colors;
    std::size_t i = 0;
    while (i < text_.size()) {
        if (richText_ && text_[i] == '<') {
            const std::size_t close = text_.find('>', i + 1);
            // A '<' without a '>' in the next 63 bytes is ordinary text.
            if (close != std::string::npos && close - i < 64) {
                std::string body = text_.substr(i + 1, close - i - 1);
                const bool closing = !body.empty() && body[0] == '/';
                if (closing) body.erase(0, 1);
                // Splits at the first '=' or space: size=20 gives the name size and the value 20.
                // With neither, the whole body is the name.
                const std::size_t eq = body.find_first_of("= ");
                std::string name = body.substr(0, eq);
                for (auto& ch : name)
                    ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                const std::string value = eq == std::string::npos ? std::string() : body.substr(eq + 1);
                // Stays false for unknown tags and unreadable colours, which then fall through and
                // are drawn character by character.
                bool consumed = false;
                if (name == "color") {
                    if (closing) {
                        // A closing tag with nothing open is still removed from the text.
                        if (!colors.empty()) colors.pop_back();
                        consumed = true;
                    } else if (Color32 c; ParseColor(value, c)) {
                        colors.push_back(c);
                        consumed = true;
                    }
                } else if (name == "br" && !closing) {
                    chars_.push_back({'\n', {255, 255, 255, 255}, false});
                    consumed = true;
                } else if (IsStyleTag(name)) {
                    consumed = true;
                }
                if (consumed) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // DecodeUtf8 also moves i past the character; nothing else here advances it.
        const std::uint32_t cp = DecodeUtf8(text_, i);
        // Dropped so that a CR LF pair breaks the line once.
        if (cp == '\r') continue;
        if (colors.empty())
            chars_.push_back({cp, {255, 255, 255, 255}, false});
        else
            chars_.push_back({cp, colors.back(), true});
    }
    parsed_ = true;
}

std::string Text::parsedText() const {
    Text& self = const_cast<Text&>(*this);
    if (!parsed_) self.Parse();
    std::string out;
    for (const auto& c : chars_)
        AppendUtf8(out, c.cp);
    return out;
}

// Width of character i at the given size, including the kerning against the character before it.
// The first character after a newline gets no kerning, and a tab is as wide as four spaces.
float Text::Advance(Font& font, std::size_t i, float size) {
    const std::uint32_t cp = chars_[i].cp;
    if (cp == '\t') return font.GetGlyph(' ').advance * size * 4;
    const Glyph& g = font.GetGlyph(cp);
    float a = g.advance;
    if (i > 0 && chars_[i - 1].cp != '\n')
        a += g.font ? g.font->Kerning(font.GetGlyph(chars_[i - 1].cp), g) : 0;
    return a * size;
}

// Greedy line breaking. With every advance 10 and maxWidth 40, "aa bb" overflows at the second b,
// returns to the space and gives "aa" with width 20, then "bb". Line ranges exclude the newline or
// space they were broken at.
void Text::BreakLines(Font& font, float size, float maxWidth, std::vector<Line>& lines) {
    lines.clear();
    const bool wrap = maxWidth >= 0;
    const int n = static_cast<int>(chars_.size());
    int start = 0, i = 0, lastSpace = -1;
    float pen = 0, penAtSpace = 0;
    while (i < n) {
        const std::uint32_t cp = chars_[i].cp;
        if (cp == '\n') {
            lines.push_back({start, i, pen});
            start = ++i;
            pen = 0;
            lastSpace = -1;
            continue;
        }
        const float a = Advance(font, static_cast<std::size_t>(i), size);
        // Requiring i > start keeps at least one character on each wrapped line, so a width
        // narrower than a glyph cannot loop forever. Spaces may hang over the edge without causing
        // a break.
        if (wrap && i > start && pen + a > maxWidth + 0.01f && cp != ' ') {
            if (lastSpace > start) {
                lines.push_back({start, lastSpace, penAtSpace});
                // Characters after the space are measured again as part of the new line.
                start = i = lastSpace + 1;
            } else {
                // The word has no usable space before it, so it is cut in the middle.
                lines.push_back({start, i, pen});
                start = i;
            }
            pen = 0;
            lastSpace = -1;
            continue;
        }
        if (cp == ' ') {
            lastSpace = i;
            penAtSpace = pen;
        }
        pen += a;
        ++i;
    }
    // Added even when empty, so there is at least one line and the count minus one used for
    // heights never goes negative.
    lines.push_back({start, n, pen});
}

float Text::preferredWidth() {
    Font* font = ResolvedFont();
    if (!font) return 0;
    if (!parsed_) Parse();
    std::vector<Line> lines;
    BreakLines(*font, fontSize_, -1, lines);
    float w = 0;
    for (const auto& l : lines)
        w = std::max(w, l.width);
    return w;
}

float Text::preferredHeight() {
    Font* font = ResolvedFont();
    if (!font) return 0;
    if (!parsed_) Parse();
    const RectTransform* rt = rectTransform();
    const float width = (hWrap_ == HorizontalWrapMode::Wrap && rt) ? rt->rect().width : -1.f;
    std::vector<Line> lines;
    BreakLines(*font, fontSize_, width, lines);
    const float lineH = font->lineHeight() * fontSize_ * lineSpacing_;
    // Line steps lie between baselines, so n lines take n - 1 of them plus one ascent-to-descent
    // span. With size 10, line height 1.2, ascent 0.9, descent -0.3 and spacing 1, three lines
    // need 24 + 12 = 36.
    return (static_cast<float>(lines.size()) - 1) * lineH + (font->ascent() - font->descent()) * fontSize_;
}

void Text::PopulateMesh(UiMeshBuilder& mb, const Rect& rect) {
    Font* font = ResolvedFont();
    builtFont_ = font;
    // Must be recorded before any glyph is requested, because the check at the end compares
    // against it to see whether the atlas changed meanwhile.
    builtAtlasVersion_ = Font::AtlasVersion();
    lineCount_ = 0;
    renderedSize_ = fontSize_;
    if (!font) return;
    if (!parsed_) Parse();

    const bool wrap = hWrap_ == HorizontalWrapMode::Wrap;
    std::vector<Line> lines;
    auto blockHeight = [&](float size, std::size_t count) {
        return (static_cast<float>(count) - 1) * font->lineHeight() * size * lineSpacing_ +
               (font->ascent() - font->descent()) * size;
    };
    float size = fontSize_;
    if (bestFit_) {
        // The largest whole size that fits; the smallest allowed when nothing fits.
        int lo = static_cast<int>(std::ceil(std::min(bestFitMin_, bestFitMax_)));
        int hi = static_cast<int>(std::floor(std::max(bestFitMin_, bestFitMax_)));
        int best = lo;
        // Binary search: with limits 10 and 60 it tries 35 first, then 48 if that fits or 22 if
        // not. It relies on a text that fits at one size also fitting at smaller ones.
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            BreakLines(*font, static_cast<float>(mid), wrap ? rect.width : -1.f, lines);
            float widest = 0;
            for (const auto& l : lines)
                widest = std::max(widest, l.width);
            // Width is tested even when wrapping, since a line holding a single wide glyph can
            // still exceed the rectangle.
            if (blockHeight(static_cast<float>(mid), lines.size()) <= rect.height + 0.01f &&
                widest <= rect.width + 0.01f) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = static_cast<float>(best);
    }
    renderedSize_ = size;
    // The last size tried need not be the best one, so the lines are built again.
    BreakLines(*font, size, wrap ? rect.width : -1.f, lines);

    const float lineH = font->lineHeight() * size * lineSpacing_;
    const float blockH = blockHeight(size, lines.size());
    // Depends on the order of TextAnchor: LowerCenter is 7, giving row 2 and column 1.
    const int row = static_cast<int>(alignment_) / 3; // 0 upper, 1 middle, 2 lower
    const int col = static_cast<int>(alignment_) % 3; // 0 left, 1 center, 2 right
    const float top = rect.y + rect.height;
    float topY = top;
    // y grows upwards: a block 40 high in a rect from 0 to 100 has its top at 70.
    if (row == 1) topY = rect.y + rect.height * 0.5f + blockH * 0.5f;
    if (row == 2) topY = rect.y + blockH;

    const float atlasHeight = static_cast<float>(Font::Atlas()->height());
    // Converts canvas units to distance-field pixels: width 2 at size 40 is a twentieth of
    // kSdfEmPixels. The cap keeps the outline inside the padding around a glyph, and the lower
    // bound on size avoids dividing by zero.
    const float outlinePx =
        std::min(outlineWidth_ * Font::kSdfEmPixels / std::max(size, 1.f), Font::kSdfPadding - 1.5f);
    const float outlineAlpha = outlinePx / Font::kSdfPixelsPerAlpha;

    struct Quad {
        Vec2 p0, p1, uv0, uv1;
        Color32 color;
        bool own;
    };
    // Collected before emitting, so that all shadows can go into the mesh ahead of all glyphs and
    // none covers a neighbouring letter.
    std::vector<Quad> quads;
    quads.reserve(chars_.size());
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        const float baseline = topY - font->ascent() * size - static_cast<float>(li) * lineH;
        // Drops the first line whose descent reaches more than half a unit below the rect, and all
        // lines after it. lineCount_ therefore counts only the lines laid out.
        if (vWrap_ == VerticalWrapMode::Truncate && baseline + font->descent() * size < rect.y - 0.5f) break;
        ++lineCount_;
        float pen = rect.x;
        if (col == 1) pen = rect.x + (rect.width - line.width) * 0.5f;
        if (col == 2) pen = rect.x + rect.width - line.width;
        for (int k = line.begin; k < line.end; ++k) {
            const float adv = Advance(*font, static_cast<std::size_t>(k), size);
            const Glyph& g = font->GetGlyph(chars_[k].cp);
            // The kerning part of adv moves this glyph, the rest moves the next one.
            const float kern = adv - g.advance * size;
            if (g.hasBitmap && chars_[k].cp != '\t') {
                const float x = pen + kern;
                quads.push_back({{x + g.x0 * size, baseline + g.y0 * size},
                                 {x + g.x1 * size, baseline + g.y1 * size},
                                 {g.u0, g.v0 / atlasHeight},
                                 {g.u1, g.v1 / atlasHeight},
                                 chars_[k].color,
                                 chars_[k].ownColor});
            }
            pen += adv;
        }
    }

    // Adds one quad and writes the same shading parameters to its four vertices, which start at
    // the index AddQuad returns.
    auto emit = [&](const Quad& q, Vec2 offset, Color32 color, Color32 outline, bool takesColor,
                    float softness) {
        const std::uint32_t base = mb.AddQuad(q.p0 + offset, q.p1 + offset, q.uv0, q.uv1, color);
        for (std::uint32_t v = base; v < base + 4; ++v) {
            UiVertex& vx = mb.vertices[v];
            vx.outline = outline;
            vx.params[0] = static_cast<float>(UiShade::Sdf);
            vx.params[1] = outlineAlpha;
            vx.params[2] = softness;
            vx.params[3] = takesColor ? kUiTakesGraphicColor : 0.f;
        }
    };
    const Color32 outline32 = outlineWidth_ > 0 ? Color32::From(outlineColor_) : Color32{0, 0, 0, 0};
    if (shadowOffset_ != Vec2{0, 0} && shadowColor_.a > 0) {
        const Color32 sc = Color32::From(shadowColor_);
        // Fill and outline share the shadow colour, so the shadow is one flat silhouette. It never
        // takes the label's colour.
        for (const Quad& q : quads)
            emit(q, shadowOffset_, sc, sc, false, shadowSoftness_ * 0.3f);
    }
    for (const Quad& q : quads)
        emit(q, {0, 0}, q.color, outline32, !q.own, 0.f);

    // Rasterising new glyphs can grow the atlas under the coordinates just computed.
    if (builtAtlasVersion_ != Font::AtlasVersion()) {
        // The v coordinates were divided by the old atlas height. The mesh is emptied first, or
        // the glyphs would be there twice, and the new pass records the new version before it
        // starts.
        mb.Clear();
        PopulateMesh(mb, rect);
    }
}

} // namespace engine
