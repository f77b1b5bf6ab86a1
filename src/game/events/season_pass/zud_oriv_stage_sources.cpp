/*
 * Reads the stage lists of a pass from the calendar and adjusts such lists: gifts are swapped for
 * filtered copies, or alternate contents are written over them index by index. No state is kept
 * between calls. The adjusting functions change the list that they are given, so a caller that
 * still needs the list as it was makes a CopyOf first.
 */
#include "game/events/season_pass/zud_oriv_stage_sources.h"

#include "engine/core/json.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/events/framework/calendar/in_game_event_calendar.h"

namespace InGameEvents::ZudOrivStageSources {

std::shared_ptr<Stages> CopyOf(const Stages& stages) {
    // The gifts hang on shared pointers, so a plain copy of the list would share them with the
    // original. Writing to JSON and reading back creates new objects, which hold only what the
    // JSON carries.
    return Json::Read<std::shared_ptr<Stages>>(Json::Write(stages));
}

void VerifyStageGifts(Stages& stages) {
    const auto verified = [](const std::shared_ptr<ZudOrivGift>& gift) {
        auto copy = std::dynamic_pointer_cast<ZudOrivGift>(::Extensions::RemoveUnavailableItems(gift));
        // A null result, or one that is no ZudOrivGift, leaves the stage with the gift it had.
        if (!copy) {
            return gift;
        }
        copy->ForgetAllItems();
        return copy;
    };
    for (ZudOrivStageInfo& stage : stages.items) {
        stage.gifts.free = verified(stage.gifts.free);
        stage.gifts.premium = verified(stage.gifts.premium);
    }
}

void ReplaceWithAlternateStages(Stages& targetStages, const Stages& alternateCollection) {
    // Whatever the assignments below copy as a pointer then points into this private copy, not
    // into the caller's collection.
    const std::shared_ptr<Stages> alternate = CopyOf(alternateCollection);
    const auto take = [](ZudOrivGift& target, const ZudOrivGift& source) {
        target.consumableItems = source.consumableItems;
        target.itemBuilders = source.itemBuilders;
        target.inGameEventTokens = source.inGameEventTokens;
        target.inGameEventTokenMultipliers = source.inGameEventTokenMultipliers;
        target.collectionInfo = source.collectionInfo;
    };
    // Entries past the alternate list stay as the calendar sent them.
    for (std::size_t i = 0; i < targetStages.items.size() && i < alternate->items.size(); ++i) {
        ZudOrivStageInfo& stage = targetStages.items[i];
        const ZudOrivStageInfo& source = alternate->items[i];
        stage.requiredScore = source.requiredScore;
        // The gift objects stay and only the listed members change, so other holders of the same
        // gift see the new contents. Both gifts must be non-null in both lists.
        take(*stage.gifts.free, *source.gifts.free);
        take(*stage.gifts.premium, *source.gifts.premium);
    }
    for (std::size_t i = 0; i < targetStages.mastersLeagueRewards.size() && i < alternate->mastersLeagueRewards.size();
         ++i) {
        Gifts::Gift& reward = *targetStages.mastersLeagueRewards[i];
        const Gifts::Gift& source = *alternate->mastersLeagueRewards[i];
        reward.consumableItems = source.consumableItems;
        reward.inGameEventTokens = source.inGameEventTokens;
        reward.inGameEventTokenMultipliers = source.inGameEventTokenMultipliers;
        reward.collectionInfo = source.collectionInfo;
    }
    // The product is replaced whatever the lengths of the lists, even when no stage was.
    targetStages.inAppProduct = alternate->inAppProduct;
}

std::vector<std::shared_ptr<Stages>> ReadCalendarStages(const InGameEventCalendar& calendar,
                                                        const std::string& templateID) {
    std::vector<std::shared_ptr<Stages>> found;
    const InGameEventCloudData* entry = calendar.Find(InGameEventType::ZudOriv);
    if (!entry) {
        return found;
    }
    // These point into the calendar's entry, which must stay unchanged until the loop below is
    // done.
    std::vector<const DateInfo*> windows;
    for (const DateInfoPeriod& period : entry->dateInfoPeriods) {
        for (const DateInfo& window : period.dateInfos) {
            windows.push_back(&window);
        }
    }
    for (const DateInfo& window : entry->dateInfos) {
        windows.push_back(&window);
    }
    for (const DateInfo* window : windows) {
        const auto stages = Json::TryRead<std::shared_ptr<Stages>>(window->eventSpecificData);
        // Data that cannot be read, a null list and another template's list are skipped without an
        // error. Two windows with the same template give two results.
        if (stages && *stages && (*stages)->templateID == templateID) {
            found.push_back(*stages);
        }
    }
    return found;
}

} // namespace InGameEvents::ZudOrivStageSources
