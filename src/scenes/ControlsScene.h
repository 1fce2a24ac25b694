// The controls playground (`--scene controls`): the game's drag, swipe and spin controls on one
// shoe (MoveObject, RotateSceneObjects, RotateObject), the physics brush with its fake gravity,
// heading, follower and paint spot (BrushHandler, ForceController, RotateTheBrush, MoveBrush,
// FollowBrush) and the snapshot (SneekerRenderTexture), one mode live at a time
// (ControlsPlayground). A place to try the controls the game scene does not place.
#pragma once

namespace scenes {

// Builds the playground into the current world's scene.
void BuildControlsScene();

} // namespace scenes
