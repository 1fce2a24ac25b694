// The five-pot scene (`--scene five-pot`): the older painting mode with a start button and five
// ink pots, a game of its own. Its restart and next-shoe buttons load scene 0, so a run that
// plays it registers it as scene 0.
#pragma once

// Builds the five-pot scene into the current world (call inside a scene builder).
void BuildFivePotScene();
