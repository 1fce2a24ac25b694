// UTF-8, the encoding of every text the engine draws or stores: the text labels decode it and
// the UI builders encode icon code points of the fallback font with it.
#pragma once
#include <cstddef>
#include <string>

namespace engine {

// Appends the UTF-8 form of cp (any code point up to U+10FFFF).
void AppendUtf8(std::string& out, char32_t cp);

// The UTF-8 form of one code point, e.g. an icon of the icon font in a label.
inline std::string Utf8(char32_t cp) {
    std::string s;
    AppendUtf8(s, cp);
    return s;
}

// Decodes the sequence at s[i] and moves i past it. Malformed bytes give U+FFFD and advance by
// one, so a broken text still shows everything around the damage.
char32_t DecodeUtf8(const std::string& s, std::size_t& i);

} // namespace engine
