// What the interface shows, as lines a test or a person can read (--ui-dump FILE@FRAME): one line
// for each graphic that is drawn (active and enabled) and one for each button, in hierarchy
// order, tab separated, positions in screen pixels with the origin at the bottom left:
//
//   text    NAME  PARENT  X0 Y0 X1 Y1  ALPHA  R G B  TEXT
//   image   NAME  PARENT  X0 Y0 X1 Y1  ALPHA  R G B  SPRITE (its name, "-" for none or unnamed)
//   button  NAME  PARENT  X0 Y0 X1 Y1  PRESSABLE(0|1)
//
// ALPHA is the graphic's own alpha times every canvas group above it; R G B its drawn colour
// (0..1). Text runs are written as they stand, with tabs and line breaks as spaces.
#pragma once
#include <string>

namespace engine {

class World;

std::string DescribeUi(const World& world);
// Writes DescribeUi to path; false when the file cannot be written.
bool WriteUiDump(const World& world, const std::string& path);

} // namespace engine
