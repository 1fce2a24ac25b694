// Shared helpers of the content tests: generated shoes cached per kind (generation is the slow
// step under the sanitizers) and a GL context for the tests that look at pictures.
#pragma once
#include <map>

#include "content/shoes/ShoeGenerator.h"
#include "content/shoes/ShoeKinds.h"

namespace smtest {

inline const content::GeneratedShoe& Shoe(content::ShoeKind kind) {
    static std::map<content::ShoeKind, content::GeneratedShoe> cache;
    auto it = cache.find(kind);
    if (it == cache.end()) it = cache.emplace(kind, content::GenerateShoe(content::ShoeDefFor(kind))).first;
    return it->second;
}

} // namespace smtest
