// The shoe kinds. One enumeration serves the game and its content: the names form saved keys
// ("Solemark_Cat_" + name, "Solemark_Level_" + name + ID), so the table lives in one place.
#pragma once
#include <string>

#include "content/tables/ShoeKind.h"

using TypeOfShoes = content::ShoeKind;

// The declared name of the value, as the saved keys use it. A value outside the enumeration
// (only bad content can make one) is written as its number, so it still forms a key of its own.
std::string TypeOfShoesName(TypeOfShoes value);
// The name for people: "HoopAirClassic" reads "Hoop Air Classic".
std::string TypeOfShoesSpacedName(TypeOfShoes value);
