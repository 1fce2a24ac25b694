// The look of every shoe kind: one parametric definition per `TypeOfShoes` value but None.
#pragma once
#include <vector>

#include "content/shoes/ShoeDef.h"
#include "content/tables/ShoeKind.h"

namespace content {

// The definition of a kind; None (and any value out of range) gives the plain white shoe.
const ShoeDef& ShoeDefFor(ShoeKind kind);
// Every kind that has a shoe, in enumeration order (None excluded).
const std::vector<ShoeKind>& ShoeKinds();

} // namespace content
