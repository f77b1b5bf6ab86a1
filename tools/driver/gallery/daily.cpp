/*
 * Photographs the daily bonus and the daily spin in states that a player reaches over several
 * days. Each launch begins on a new device and server, so the scenes within a tour do not build on
 * each other's progress. What a scene needs is set up either in prepare, before the game's first
 * scene, or by writing to the running game's storage before the panel in question is opened. From
 * there the tours go by taps, and wait for a node or a text before each picture that depends on
 * it.
 */
#include "driver/gallery.h"
#include "engine/assets/assets.h"
#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/render/screen.h"
#include "engine/services/service.h"
#include "game/daily/bonus/daily_bonus_system.h"
#include "game/daily/spin/daily_spin_controller.h"
#include "game/daily/spin/daily_spin_panel.h"
#include "game/daily/spin/rewarded_ad_streak.h"
#include "game/foundation/storage/qz_player_prefs.h"

namespace {

constexpr char ADS_ON[] = R"({"adRemoteData": [{"tier": 7, "isAdsActive": true, "isRewardedAdActive": true,
    "rewardedAdTypeDataList": [{"rewardedAdType": 104, "watchableAdLimit": 5}]}]})";

// Three scenes: claiming and then missing days, a month's gift that interrupts the pop-up, and the
// look without its download. The bonus is switched on in each launch, because the driver leaves it
// out by default.
void TourBonus(Gallery& gallery) {
    gallery.Launch({.level = 20, .dailyBonus = true, .prepare = [] {
                        // The configuration maps names to strings, so each value is itself a JSON
                        // document written as text.
                        Files::Write(Paths::Data() / "remote_config.json",
                                     Json::Write(std::map<std::string, std::string>{{"AdRemoteData", ADS_ON}}));
                    }});
    gallery.WaitFor("DailyBonusPanel/Day1/Shine");
    gallery.Save("first-day", 1);
    gallery.Tap("DailyBonusPanel/Claim");
    gallery.WaitFor("DailyBonusPanel/Day1/Tick");
    gallery.Save("claimed", 1);
    gallery.WaitUntilGone("DailyBonusPanel");
    // The claim was on day 1, so three days on it is day 4, and days 2 and 3 have been missed. The
    // picture waits for day 3's ad button.
    gallery.Restart(TimeSpan::FromDays(3));
    gallery.WaitFor("DailyBonusPanel/Day3/Ad");
    gallery.Save("missed-days", 1);

    // A claim that completes the month's first stage while a missed day can be won back: the pop-up makes way for the
    // month's gift and comes back.
    gallery.Launch({.level = 20, .dailyBonus = true, .prepare = [] {
                        auto settings = Json::FromValue<DailyBonus::DailyBonusRemoteInfo>(
                            Assets::Document("config/remote/DailyBonusRemoteData.yaml"));
                        // With a score of 2, the second claim completes the stage. The claims fall
                        // on days 1 and 3, which leaves day 2 as the missed day that can still be
                        // won back.
                        settings.monthlyProgressStages->items.front().requiredScore = 2;
                        // These settings are written here in full, and the driver leaves them
                        // alone: it adds its own for the bonus only when a preparation has written
                        // none.
                        Files::Write(Paths::Data() / "remote_config.json",
                                     Json::Write(std::map<std::string, std::string>{
                                         {"AdRemoteData", ADS_ON}, {"DailyBonusRemoteData", Json::Write(settings)}}));
                    }});
    gallery.Tap("DailyBonusPanel/Claim");
    gallery.WaitUntilGone("DailyBonusPanel");
    gallery.Restart(TimeSpan::FromDays(2));
    gallery.Tap("DailyBonusPanel/Claim");
    gallery.WaitUntilGone("DailyBonusPanel");
    gallery.WaitFor("TapToClaim");
    gallery.Save("month-gift", 1);
    // The tap in the middle takes the gift, after which the bonus pop-up comes back with day 2
    // still on offer.
    gallery.TapAt(Screen::Size() / 2.0f);
    gallery.WaitFor("DailyBonusPanel/Day2/Ad");
    gallery.Save("month-gift-reopened", 1);

    // Without the download of the named look, the shipped one.
    gallery.Launch({.level = 20, .dailyBonus = true, .prepare = [] { Fault::Set("assets-connection", true); }});
    gallery.WaitFor("DailyBonusPanel/Day1/Shine");
    gallery.Save("shipped-look", 1);
}

// Three scenes: a day's free spin up to the offer of an ad spin, a jackpot, and the golden wheel
// for sale. The panel's one button changes its text with the state, so the tour reads that text to
// know how far the wheel has got.
void TourSpin(Gallery& gallery) {
    constexpr char AD_SPINS[] = R"({"adRemoteData": [{"tier": 7, "isAdsActive": true, "isRewardedAdActive": true,
        "rewardedAdTypeDataList": [{"rewardedAdType": 4, "watchableAdLimit": 3}]}]})";
    gallery.Launch({.level = 50, .prepare = [&] {
                        Files::Write(Paths::Data() / "remote_config.json",
                                     Json::Write(std::map<std::string, std::string>{{"AdRemoteData", AD_SPINS}}));
                    }});
    gallery.DismissPopUps();
    gallery.Tap("StoreTab");
    // The section's button brings the whole tile, with its badge, above the tab bar.
    gallery.Tap("DailyButton");
    gallery.WaitFor("DailySpinTile");
    gallery.Save("tile");
    gallery.Tap("DailySpinTile/Spin");
    gallery.WaitFor("DailySpinPanel/Spin");
    gallery.Save("wheel");
    gallery.Tap("DailySpinPanel/Spin");
    // The wait is set to catch the wheel in motion, so this picture depends on its length.
    gallery.Save("turning", 1.5f);
    gallery.WaitUntilTrue("the prize", [&] { return gallery.TextOf("DailySpinPanel/Spin") == "Claim"; });
    gallery.Save("prize");
    // The same button now claims the prize; once that is done it offers the next spin for an ad.
    gallery.Tap("DailySpinPanel/Spin");
    gallery.WaitUntilTrue("the ad spin", [&] { return gallery.TextOf("DailySpinPanel/Spin") == "Watch"; });
    gallery.Save("watch");
    // The day's ad streak, which nothing shows yet.
    gallery.WaitFor("DailySpinPanel")->Find("AdStreak")->Get<DailySpin::RewardedAdStreak>()->SetActive(true);
    gallery.Save("ad-streak");
    // Hidden again, so that the panel goes on as the player would have it.
    gallery.WaitFor("DailySpinPanel")->Find("AdStreak")->Get<DailySpin::RewardedAdStreak>()->SetActive(false);
    gallery.Tap("DailySpinPanel/Close");
    gallery.WaitUntilGone("DailySpinPanel");
    gallery.Save("tile-after");

    // A jackpot that is due: the chest bursts open onto its gifts.
    gallery.Launch({.level = 50});
    // The date is stored after the launch, which starts a new device, and before the wheel is
    // opened.
    QZPlayerPrefs::SetDateTime(DailySpinPanel::JACKPOT_DATE_KEY, DateTime::Utc(2026, 3, 1));
    gallery.DismissPopUps();
    gallery.Tap("StoreTab");
    gallery.Tap("DailyButton");
    gallery.Tap("DailySpinTile/Spin");
    gallery.Tap("DailySpinPanel/Spin");
    // The chest's contents leave the turning wheel once it has stopped.
    const Ref<Node> chest = gallery.WaitFor("DailySpinPanel/Main/Wheel/Inner/Jackpot/Contents");
    // Both nodes are held from here on. Once the chest has moved up to the wheel, the long path
    // above no longer leads to its contents, but the reference still shows who its parent is.
    const Ref<Node> wheel = gallery.WaitFor("DailySpinPanel/Main/Wheel");
    gallery.WaitUntilTrue("the chest on the wheel", [&] { return chest->Parent() == wheel; });
    gallery.Save("jackpot-squash", 1.3f);
    gallery.WaitUntilTrue("the prize", [&] { return gallery.TextOf("DailySpinPanel/Spin") == "Claim"; });
    gallery.Save("jackpot");

    // The day's one ad spin landed on the golden slice: the golden wheel is for sale.
    constexpr char ONE_AD_SPIN[] = R"({"adRemoteData": [{"tier": 7, "isAdsActive": true, "isRewardedAdActive": true,
        "rewardedAdTypeDataList": [{"rewardedAdType": 4, "watchableAdLimit": 1}]}]})";
    gallery.Launch({.level = 50, .prepare = [&] {
                        Files::Write(Paths::Data() / "remote_config.json",
                                     Json::Write(std::map<std::string, std::string>{{"AdRemoteData", ONE_AD_SPIN}}));
                    }});
    gallery.DismissPopUps();
    // The day's spins are written straight into the history instead of being played, since where a
    // wheel stops is not the tour's to choose. Both are dated now, so they count for today.
    DailySpin::DailySpinDatas& history = DailySpinController::SpinDatas();
    const Gifts::ConsumableItems prize = {Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Gold, 25)};
    // The free spin is marked as collected, so no prize is left waiting to be claimed.
    history.AddSpinData(DailySpin::DailySpinData{
        .type = DailySpin::SpinType::Free, .date = Clock::UtcNow(), .gifts = prize, .isGiftsCollected = true});
    DailySpin::RewardedAdSpinData landed;
    landed.type = DailySpin::SpinType::RewardedAd;
    landed.date = Clock::UtcNow();
    // With a limit of one ad spin, this entry also uses up the day's ads.
    landed.goldenSpinRewarded = true;
    history.AddSpinData(std::move(landed));
    gallery.Tap("StoreTab");
    gallery.Tap("DailyButton");
    gallery.Tap("DailySpinTile/Spin");
    // The label has no text until the price is known, and a picture before that would show it
    // blank.
    gallery.WaitUntilTrue("the price", [&] { return !gallery.TextOf("DailySpinPanel/GoldenSpin/Label").empty(); });
    gallery.Save("golden", 1);
}

// Constructing these enters the tours in the registry. The name also begins each picture's file
// name, as in daily-bonus-claimed.png, and asking for "daily" runs both.
const GalleryTour bonus("daily-bonus", TourBonus);
const GalleryTour spin("daily-spin", TourSpin);

} // namespace
