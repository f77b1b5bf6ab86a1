/*
 * Stands in for an ad network with screens of its own. `LocalAdMediation` holds one channel for
 * interstitials and one for rewarded videos; each must load an ad before it can show one, and
 * showing uses it up. A channel reports through its signals a frame after the call, and while an
 * `AdScreen` plays, it waits for the result to decide on the reward.
 */
#include "engine/assets/prefab.h"
#include "engine/core/fields.h"
#include "engine/core/frame_loop.h"
#include "engine/platform/device.h"
#include "engine/services/ad_mediation.h"
#include "engine/text/text.h"
#include "engine/ui/slider.h"
#include "standins/system_screen.h"

namespace {

Fault noFill("ads-load");
Fault displayFailure("ads-display");

constexpr char NETWORK_NAME[] = "LocalAds";
constexpr double REVENUE_PER_AD = 0.01;

/// Plays an ad while the game's time stands still. It can be closed at any moment, and goes by itself in the end.
class AdScreen : public SystemScreen {
public:
    void Describe(Fields& fields) override {
        fields.Required("progress", progress);
        fields.Required("note", note);
        fields("seconds", seconds);
        fields("lingerSeconds", lingerSeconds);
        fields.Operation("Close", [this] { isClosed = true; });
    }

    /// Whether it was watched to its end.
    TaskOf<bool> Play(bool isRewarded) {
        note->SetPhrase(isRewarded ? "LocalAd/WatchToTheEnd" : "LocalAd/BackSoon");
        float gameTimeScale = Time::Scale();
        float played = 0;
        while (!isClosed && played < seconds + lingerSeconds) {
            // The game may set its own scale meanwhile.
            gameTimeScale = Time::Scale() > 0 ? Time::Scale() : gameTimeScale;
            Time::SetScale(0);
            progress->SetValue(played / seconds);
            if (isRewarded && played >= seconds) {
                note->SetPhrase("LocalAd/Earned");
            }
            co_await NextFrame(Lifetime());
            // Unscaled time, since the scaled clock stands still here and the ad would never end.
            played += Time::UnscaledDelta();
        }
        Time::SetScale(gameTimeScale);
        Destroy(node);
        // With 5 seconds and 3 to linger, closing after 6 counts as watched and after 4 does not;
        // left alone, the ad goes after about 8.
        co_return played >= seconds;
    }

private:
    Ref<Slider> progress;
    Ref<Text> note;
    float seconds = 0;
    float lingerSeconds = 0;
    bool isClosed = false;
};

/// The developer's view of the service: its network and whether each format has an ad loaded.
class MediationScreen : public SystemScreen {
public:
    void Describe(Fields& fields) override {
        fields.Required("report", report);
        fields.Operation("Close", [this] { Destroy(node); });
    }

    void Show(const std::string& network, bool isInterstitialReady, bool isRewardedReady) {
        const auto state = [](bool ready) { return ready ? "loaded" : "not loaded"; };
        report->SetText(fmt::format("Network: {}\nInterstitial: {}\nRewarded: {}\nNetwork reachable: {}", network,
                                    state(isInterstitialReady), state(isRewardedReady),
                                    Device::IsNetworkReachable() ? "yes" : "no"));
    }

private:
    Ref<Text> report;
};

// One ad slot for a whole format: the ad unit is ignored when loading and asking, and is only
// passed on with the revenue.
class LocalAdChannel : public AdChannel {
public:
    explicit LocalAdChannel(bool isRewarded) : isRewarded(isRewarded) {}

    void Load(const std::string&) override { Fetch(); }
    bool IsReady(const std::string&) const override { return isLoaded; }
    void Show(const std::string& adUnit) override { Play(adUnit); }

private:
    Task Fetch() {
        // Lets `Load` return before either signal is sent, so the caller can finish its own work
        // first.
        co_await NextFrame();
        // An ad that is already loaded stays so, even when the network has gone since.
        isLoaded = isLoaded || (!noFill.IsOn() && Device::IsNetworkReachable());
        isLoaded ? OnLoaded() : OnLoadFailed();
    }

    // The ad unit is taken by value, because the caller's string may be gone once the first wait
    // is over.
    Task Play(std::string adUnit) {
        // Taken before the first wait, so a second `Show` in the same frame finds nothing loaded.
        // A display failure uses up the ad too.
        const bool wasLoaded = std::exchange(isLoaded, false);
        co_await NextFrame();
        if (!wasLoaded || displayFailure.IsOn()) {
            OnDisplayFailed();
            co_return;
        }
        // Started but not yet awaited, so the signals below go out while the ad is on screen.
        const TaskOf<bool> watching = Instantiate<AdScreen>("standins/ad_screen")->Play(isRewarded);
        OnDisplayed();
        OnRevenuePaid({REVENUE_PER_AD, NETWORK_NAME, adUnit, "default", isRewarded ? "REWARDED" : "INTER"});
        // The wait stands on the left so that interstitials are waited for as well; with the
        // operands swapped, `OnHidden` would come while one still played. The reward goes out
        // before `OnHidden`.
        if (co_await watching && isRewarded) {
            OnRewardReceived();
        }
        OnHidden();
    }

    bool isRewarded;
    bool isLoaded = false;
};

class LocalAdMediation : public AdMediation {
public:
    std::string Name() const override { return NETWORK_NAME; }
    Task Initialize(std::string) override { return NextFrame(); }
    AdChannel& Interstitials() override { return interstitials; }
    AdChannel& RewardedVideos() override { return rewardedVideos; }
    void ShowMediationDebugger() override {
        // The empty ad unit does no harm, as these channels do not look at it.
        Instantiate<MediationScreen>("standins/mediation_screen")
            ->Show(NETWORK_NAME, interstitials.IsReady({}), rewardedVideos.IsReady({}));
    }

private:
    LocalAdChannel interstitials{false};
    LocalAdChannel rewardedVideos{true};
};

const Provide<AdMediation, LocalAdMediation> mediation;

} // namespace

REGISTER_TYPE(AdScreen);
REGISTER_TYPE(MediationScreen);
