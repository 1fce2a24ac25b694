#include "core/TypeOfShoes.h"

std::string TypeOfShoesName(TypeOfShoes value) {
    const auto name = content::ShoeKindName(value);
    if (name.empty()) return std::to_string(static_cast<int>(value));
    return std::string(name);
}
