/*
 * Turns a shoe kind into text, the spaced form being built from the key form.
 */
#include "core/TypeOfShoes.h"

#include <cctype>

std::string TypeOfShoesName(TypeOfShoes value) {
    const auto name = content::ShoeKindName(value);
    if (name.empty()) return std::to_string(static_cast<int>(value));
    return std::string(name);
}

std::string TypeOfShoesSpacedName(TypeOfShoes value) {
    const std::string name = TypeOfShoesName(value);
    std::string out;
    for (char ch : name) {
        // The first letter gets no space before it; neighbouring capitals are split too.
        if (!out.empty() && std::isupper(static_cast<unsigned char>(ch))) out += ' ';
        out += ch;
    }
    return out;
}
