// The hidden developer panel and the debug stand-ins for full-screen ads, on a canvas of their
// own drawn over the game's UI, its model cameras and its coin camera, and under the ad SDK's
// test ads (kDebugCanvasDepth). Call inside a scene builder, after the ads kit.
//
// The developer panel (hidden; the key "d" or a long press in the top-left corner opens it, see
// DeveloperPanelToggle) is a card of buttons, each named for scripts and tests:
//   "DevRewardedDebug"      the debug rewarded panel; its verdict is logged as
//                           "DeveloperPanel: debug reward True" / "... False"
//   "DevInterstitialDebug"  the debug interstitial panel
//   "DevInterstitial"       the coordinator's ShowInterstitial (shows only once the pacing gate
//                           is open)
//   "DevGiveMoney"          the controller's GiveMoney, then UpdateGold (+1000 coins, shown)
//   "DevClearSaved"         the controller's ClearSavedSettings
//   "DevReloadScene"        the controller's ReloadScene
//   "DevClose"              hides the panel
// A button whose target is not in the scene does nothing.
//
// The debug ad panels ("DebugRewardedPanel", "DebugInterstitialPanel") cover the screen and
// take every press while they show: a countdown label, a skip button "DebugSkip" and, on the
// rewarded one, a finish button "DebugFinish". Both start hidden; the "AdsDebugManager" object
// holds them.
#pragma once

namespace engine {
class RectTransform;
}

// Above the game's canvas (50), the models shown on it (60) and the coin camera (70); below the
// ad SDK's overlay (1000).
inline constexpr float kDebugCanvasDepth = 900;

// canvasRoot is the game canvas's root: the debug canvas scales as it does, so both measure in
// the same canvas units on every screen.
void BuildDeveloperPanel(engine::RectTransform* canvasRoot);
