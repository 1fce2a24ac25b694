// The 23 paint colours. One enumeration serves the game and its content (the level tables and
// the target pictures), so a colour's value and its RGB live in one table.
#pragma once
#include "content/tables/PaintPalette.h"

using selectColors = content::PaintColor;
