// The theme demo scene (--scene widgets): every UI widget of the engine on one screen, in the
// colours of a palette the player picks. Picking a palette runs its applier, which recolours
// every element tagged with a colour role; the widget relays size the lists and carry slider
// and toggle values to their labels. A spinning shoe is drawn over a card by an overlay camera
// on layer 13.
#pragma once

// Builds the scene into the current world (call inside a scene builder).
void BuildWidgetsScene();
