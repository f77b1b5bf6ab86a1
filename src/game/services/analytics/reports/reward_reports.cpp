/*
 * Reports what the player gains and spends: currency changes, coin purchases, rewarded ads and
 * daily or monthly bonuses. Each public method returns when muted, before it sends or changes
 * anything. Currency changes come in batches, either from the live controller or from a stored
 * record, and both take the same path through ReportChanges before the controller is reset. The
 * rewarded ad events are tied together by a running number in the player prefs, which the offer
 * raises and the impression and completion just read, so the offer has to be logged first.
 */
#include "game/economy/currency_change_controller.h"
#include "game/foundation/storage/stored_record.h"
#include "game/services/analytics/reports/reporting.h"

using namespace Reporting;
using EventTrackingService::LogBusinessEvent;

namespace {

void ReportChanges(const CurrencyChangesData& log) {
    const std::string source = EnumName(log.source);
    for (const CurrencyChangeInfo& change : log.currencyChanges) {
        // Design events go out one per change, while tracking gets the whole list in one event:
        // three changes make three design events and one tracking event.
        Design(Id("CurrencyChange", change.LogString(source)));
    }
    // With no changes the loop sends nothing, and this check holds back the tracking event too.
    if (!log.currencyChanges.empty()) {
        Track(EventType::CurrencyChangeEvent, "CurrencyChange",
              {{"source", source}, {"currencyChanges", log.currencyChanges}});
    }
}

/// The kind of ad, and the running number of its offer.
Parameters AdOffer(const ReportedEnum& type) {
    // The ad type goes out as its number, not its name. The id is read from the prefs at the time
    // of the call, so it belongs to the latest offer.
    return {{"rewardedAdType", type.number},
            {"userRewardedAdId", QZPlayerPrefs::GetInt(PlayerprefKeys::userRewardedAdId)}};
}

} // namespace

void EventLogger::LogCurrencyChanges() {
    const auto changes = CurrencyChangeController::Instance();
    if (IsMuted() || !changes) {
        return;
    }
    ReportChanges(changes->CurrencyChangesData());
    // The reset has to follow the report, which still reads the changes. The muted path returns
    // earlier and leaves them in the controller.
    changes->Reset();
}

void EventLogger::LogCachedCurrencyChange() {
    const auto changes = CurrencyChangeController::Instance();
    const auto stored = QZPlayerPrefs::GetRecord<CurrencyChangesData>(PlayerprefKeys::currencyChanges);
    // The controller is required although the data comes from the record, because it is what gets
    // reset afterwards. A record without changes ends the call before that reset.
    if (IsMuted() || !changes || !stored || stored->currencyChanges.empty()) {
        return;
    }
    ReportChanges(*stored);
    changes->Reset();
}

void EventLogger::LogInventoryLifeChanges(int changeAmount, int currentAmount) {
    if (IsMuted()) {
        return;
    }
    Track(EventType::CurrencyChangeEvent, "InventoryLifeChanges",
          {{"changeAmount", changeAmount}, {"currentAmount", currentAmount}});
    // The amounts are written into the id itself: a change of -1 that leaves 4 gives
    // "InventoryLifeChanges:Life:-1_4".
    Design(fmt::format("InventoryLifeChanges:Life:{}_{}", changeAmount, currentAmount));
}

void EventLogger::LogPurchaseWithCoin(const std::string& type) {
    if (IsMuted()) {
        return;
    }
    Product("PurchaseWithCoin", {{"Type", type}});
    Track(EventType::CurrencyChangeEvent, "PurchaseWithCoin", {{"type", type}});
    History("PurchaseWithCoin", type);
}

void EventLogger::LogRewardedAdOffered(const ReportedEnum& rewardedAdType) {
    if (IsMuted()) {
        return;
    }
    // The number is raised before AdOffer reads it. If this brings it to 8, the offer carries 8,
    // and so do the impression and completion that follow, until the next offer.
    QZPlayerPrefs::Increase(PlayerprefKeys::userRewardedAdId);
    LogBusinessEvent("RewardedAdOffered", AdOffer(rewardedAdType));
}

void EventLogger::LogRewardedAdImpression(const ReportedEnum& rewardedAdType) {
    if (IsMuted()) {
        return;
    }
    LogBusinessEvent("RewardedAdImpression", AdOffer(rewardedAdType));
}

void EventLogger::LogRewardedAdNotFound(const ReportedEnum& rewardedAdType) {
    if (IsMuted()) {
        return;
    }
    // Sent without the running number, which would still be that of the last offer.
    LogBusinessEvent("RewardedAdNotFound", {{"rewardedAdType", rewardedAdType.number}});
}

void EventLogger::LogRewardedAdCompleted(const ReportedEnum& rewardedAdType,
                                         const std::optional<std::vector<RewardedAdRewardInfo>>& rewards) {
    if (IsMuted()) {
        return;
    }
    Parameters parameters = AdOffer(rewardedAdType);
    // The key is added even when the optional holds no rewards, so the event has the same set of
    // keys either way.
    parameters.emplace_back("rewardedAdReward", rewards);
    LogBusinessEvent("RewardedAdCompleted", parameters);
}

void EventLogger::LogRewardedVideo(const std::string& rewardType, RewardedAdActionType actionType) {
    if (IsMuted()) {
        return;
    }
    const std::string action = EnumName(actionType);
    // Here the action is fused into the event's name, while the design id keeps it as a part of
    // its own between colons.
    Product("RewardedVideo" + action, {{"Reward", rewardType}});
    Design(Id("RewardedVideo", action, rewardType));
    History("RewardedVideo" + action, rewardType);
}

void EventLogger::LogDailySpinRewardedVideo(int index) {
    if (IsMuted()) {
        return;
    }
    // The index is text for product analytics, but the numeric value of the design event below.
    Product("DailySpinRewardedVideo", {{"StreakIndex", std::to_string(index)}});
    Design("DailySpinRewardedVideo", index);
}

void EventLogger::LogDailyBonusClaim(const std::vector<DailyBonusRewardInfo>& rewardInfos, int dayNumber,
                                     bool isRewardedAdWatch) {
    if (IsMuted()) {
        return;
    }
    Track(EventType::LiveOpsEvent, "DailyBonusClaim",
          {{"prize", rewardInfos}, {"dayCount", dayNumber}, {"isRewardedAdWatch", isRewardedAdWatch}});
}

void EventLogger::LogMonthlyBonusClaim(const std::vector<DailyBonusRewardInfo>& rewardInfos, int prizeIndex,
                                       int dayCount) {
    if (IsMuted()) {
        return;
    }
    Track(EventType::LiveOpsEvent, "MonthlyBonusClaim",
          {{"prize", rewardInfos}, {"prizeIndex", prizeIndex}, {"dayCount", dayCount}});
}

void EventLogger::LogDailySpinGiftCollect() {
    if (IsMuted()) {
        return;
    }
    // These are three separate calls rather than ReportName, which would add the event to the
    // history as well.
    Product("DailySpinGiftCollected");
    Track(EventType::DailyGiftEvent, "DailySpinGiftCollected");
    Design("DailySpinGiftCollected");
}

void EventLogger::LogClickedTimeBasedOffer(const std::string& offerType) {
    if (IsMuted()) {
        return;
    }
    Product("ClickedTimeBasedOffer", {{"OfferType", offerType}});
    Track(EventType::DailyGiftEvent, "ClickedTimeBasedOffer", {{"offerType", offerType}});
    Design(Id("ClickedTimeBasedOffer", offerType));
}
