// The showroom (`--scene showroom`): every shoe kind in the colours of its first level, in a
// grid, each turning slowly, under a portrait camera. A place to look at the generated content.
#pragma once

namespace content {

// Builds the showroom into the current world's scene.
void BuildShowroomScene();

} // namespace content
