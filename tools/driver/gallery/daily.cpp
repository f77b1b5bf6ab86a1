#include "driver/gallery.h"
#include "engine/core/json.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"

namespace {

constexpr char ADS_ON[] = R"({"adRemoteData": [{"tier": 7, "isAdsActive": true, "isRewardedAdActive": true,
    "rewardedAdTypeDataList": [{"rewardedAdType": 104, "watchableAdLimit": 5}]}]})";

void TourBonus(Gallery& gallery) {
    gallery.Launch({.level = 20, .dailyBonus = true, .prepare = [] {
                        Files::Write(Paths::Data() / "remote_config.json",
                                     Json::Write(std::map<std::string, std::string>{{"AdRemoteData", ADS_ON}}));
                    }});
    gallery.WaitFor("DailyBonusPanel/Day1/Shine");
    gallery.Save("first-day", 1);
    gallery.Tap("DailyBonusPanel/Claim");
    gallery.WaitFor("DailyBonusPanel/Day1/Tick");
    gallery.Save("claimed", 1);
    gallery.WaitUntilGone("DailyBonusPanel");
    gallery.Restart(TimeSpan::FromDays(3));
    gallery.WaitFor("DailyBonusPanel/Day3/Ad");
    gallery.Save("missed-days", 1);
}

const GalleryTour bonus("daily-bonus", TourBonus);

} // namespace
