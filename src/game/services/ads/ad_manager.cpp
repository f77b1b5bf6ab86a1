/*
 * Answers, from the remote settings, what `BaseAdManager` asks before it loads or shows an ad, and
 * passes on the revenue of ads. Loading opens one level earlier than showing, which gives an ad
 * time to arrive.
 */
#include "game/services/ads/ad_manager.h"

#include "engine/services/ad_mediation.h"
#include "engine/services/analytics.h"
#include "game/foundation/diagnostics/game_activity_history.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/transport/local_data.h"

REGISTER_TYPE(Ads::AdManager);

namespace Ads {

namespace {

constexpr char CURRENCY[] = "USD";

} // namespace

// Adds level spacing to the base class's time limits. It refuses while no interstitial has ever
// been shown, and `TryToShowInterstitialAd` has a separate path for that first one.
bool AdManager::CanShowInterstitialAd() const {
    const int lastShownLevel = QZPlayerPrefs::GetInt(PlayerprefKeys::lastInterstitialShownLevel);
    if (!BaseAdManager::CanShowInterstitialAd() || lastShownLevel == 0) {
        return false;
    }
    const int playedLevels = UserDataController::Instance()->TotalPlayedLevelsCount();
    // Either enough time or enough levels will do. The interval is the one for the current level
    // count: with "0,5,40,2" and a last ad at 38, level 39 needs a gap of 5 and has 1, while level
    // 40 needs 2 and has 2.
    return interstitialTimer >= RemoteArgs().maxSecondsBetweenInterstitialAds ||
           playedLevels - lastShownLevel >= RemoteArgs().GetInterstitialInterval(playedLevels);
}

void AdManager::TrackRevenue(const AdRevenueInfo& info) {
    // An ad that paid nothing is kept from both services, but the activity history below still
    // records it.
    if (info.revenue > 0) {
        const std::string platform = Service<AdMediation>().Name();
        Service<Attribution>().LogAdRevenue({info.networkName, platform, CURRENCY, info.revenue},
                                            {{"country", LocalData::CountryCode()},
                                             {"ad_unit", info.adUnitIdentifier},
                                             {"ad_type", info.adFormat},
                                             {"placement", info.placement}});
        Service<ProductAnalytics>().LogEvent("ad_impression", {{"ad_platform", platform},
                                                               {"ad_source", info.networkName},
                                                               {"ad_unit_name", info.adUnitIdentifier},
                                                               {"ad_format", info.adFormat},
                                                               {"value", info.revenue},
                                                               {"currency", CURRENCY}});
    }
    GameActivityHistory::Add("Add Revenue", info.networkName, info.adUnitIdentifier, info.placement,
                             fmt::format("{} {}", info.revenue, CURRENCY));
}

float AdManager::MinSecondsBetweenInterstitialAds() const {
    return RemoteArgs().minSecondsBetweenInterstitialAds;
}

float AdManager::InterstitialFirstShowSecondsOnSession() const {
    return RemoteArgs().interstitialFirstShowSecondsOnSession;
}

bool AdManager::IsInterstitialActive() const {
    return IsAdsActive() && RemoteArgs().isInterstitialAdActive;
}

// With a first level of 10, loading may begin once level 9 is submitted, as 9 + 1 reaches 10.
// `IsInterstitialCanBeShown` waits for level 10 itself.
bool AdManager::IsInterstitialCanBeLoaded() const {
    return IsInterstitialActive() && IsNearLevel(RemoteArgs().interstitialAdFirstLevel);
}

bool AdManager::IsInterstitialCanBeShown() const {
    return IsInterstitialActive() && HasReachedLevel(RemoteArgs().interstitialAdFirstLevel);
}

bool AdManager::IsRewardedActive() const {
    return IsAdsActive() && RemoteArgs().isRewardedAdActive;
}

bool AdManager::IsRewardedCanBeLoaded() const {
    return IsRewardedActive() && IsNearLevel(RemoteArgs().rewardedAdFirstLevel);
}

bool AdManager::IsRewardedCanBeShown() const {
    return IsRewardedActive() && HasReachedLevel(RemoteArgs().rewardedAdFirstLevel);
}

} // namespace Ads
