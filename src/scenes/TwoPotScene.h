// The two-pot scene (`--scene two-pot`): the older painting mode with a left and a right ink
// pot, where holding the pointer zooms the camera in, a game of its own. Its restart and
// next-shoe buttons load scene 0, so a run that plays it registers it as scene 0.
#pragma once

// Builds the two-pot scene into the current world (call inside a scene builder).
void BuildTwoPotScene();
