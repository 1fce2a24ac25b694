// The banner: every loaded banner displays itself with a request then a show event; the
// handlers' lines; banner control through the coordinator logs nothing.
#include "AdsKitFixture.h"

namespace smtest {
namespace {

using BannerTest = AdsKitTest;

// Six events produce six log lines but just three ad events. A load reports a request and then a
// show, and a click reports a click; the load failure, the two screen events and leaving the
// application are logged and nothing more.
TEST_F(BannerTest, EveryHandlerLogsItsLineAndReportsItsAdEvent) {
    // Both records are emptied first because the comparisons below are on whole lists, so anything
    // logged earlier would fail them.
    ClearLog();
    ClearAdEvents();
    auto& s = sdk();
    s.onBannerAdLoadedEvent.Invoke();
    s.onBannerAdLoadFailedEvent.Invoke({509, "no fill"});
    s.onBannerAdClickedEvent.Invoke();
    s.onBannerAdScreenPresentedEvent.Invoke();
    s.onBannerAdScreenDismissedEvent.Invoke();
    s.onBannerAdLeftApplicationEvent.Invoke();
    EXPECT_EQ(KitLines(), (std::vector<std::string>{
                              "BannerManager::BannerAdLoadedEvent",
                              "BannerManager::BannerAdLoadFailedEvent, code: 509, description : no fill",
                              "BannerManager::BannerAdClickedEvent",
                              "BannerManager::BannerAdScreenPresentedEvent",
                              "BannerManager::BannerAdScreenDismissedEvent",
                              "BannerManager::BannerAdLeftApplicationEvent",
                          }));
    EXPECT_EQ(AdEvents(),
              (std::vector<std::string>{"Request Banner IronSource default", "Show Banner IronSource default",
                                        "Clicked Banner IronSource default"}));
}

// Neither hiding nor destroying the banner cancels the handler's reaction to a later load: each
// loaded event still adds one request and show pair.
TEST_F(BannerTest, EachLoadedBannerShowsItselfEvenAfterAHide) {
    ClearLog();
    ClearAdEvents();
    // The two start-up loads (the coordinator's and the game controller's) both arrive.
    sdk().onBannerAdLoadedEvent.Invoke();
    ads().HideBanner();
    ads().DestroyBanner(true);
    sdk().onBannerAdLoadedEvent.Invoke();
    ads().DestroyBanner(false);
    ads().LoadBanner();
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{
                              "Request Banner IronSource default", "Show Banner IronSource default",
                              "Request Banner IronSource default", "Show Banner IronSource default"}));
    EXPECT_EQ(KitLines(), (std::vector<std::string>{"BannerManager::BannerAdLoadedEvent",
                                                    "BannerManager::BannerAdLoadedEvent"}));
    // Emptied again so that the single entry below proves a direct display reports a show without
    // a request before it.
    ClearAdEvents();
    ads().DisplayBanner();
    EXPECT_EQ(AdEvents(), std::vector<std::string>{"Show Banner IronSource default"});
}

} // namespace
} // namespace smtest
