// The widgets demo scene (--scene widgets): every UI widget of the engine on one screen in the
// game's look, with a spinning shoe drawn over a panel by an overlay camera on layer 13.
#pragma once

// Builds the scene into the current world (call inside a scene builder).
void BuildWidgetsScene();
