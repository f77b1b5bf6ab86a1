#pragma once

#include "engine/core/date_time.h"
#include "game/economy/gifts/gift.h"
#include "game/economy/gifts/gift_items.h"
#include "game/events/season_pass/masters_league/masters_league_data.h"
#include "game/foundation/stages/stage_based.h"

namespace InGameEvents {

/// A stage's gift, which may also build items of the menu's environment.
class ZudOrivGift : public Gifts::Gift {
public:
    void Describe(Fields& fields) override;

    /// The consumables, avatars, tokens and multipliers, then the builders. Made once, and kept.
    Gifts::GiftItems AllItems() const override;
    bool HasItemBuilders() const { return !itemBuilders.empty(); }
    /// A gift of the given items without their builders: what flies to the counters, as the scenery shows the rest.
    static std::shared_ptr<Gifts::Gift> WithoutBuilders(const Gifts::GiftItems& items);
    bool IsEmpty() const { return AllItems().empty(); }
    /// After its lists have changed, `AllItems` is made anew.
    void ForgetAllItems() { allItems.reset(); }

    std::vector<std::shared_ptr<Gifts::EnvironmentItemBuilder>> itemBuilders;

private:
    mutable std::optional<Gifts::GiftItems> allItems;
};

struct ZudOrivStageGifts {
    void Describe(Fields& fields);

    /// For every player.
    std::shared_ptr<ZudOrivGift> free = std::make_shared<ZudOrivGift>();
    /// Once the pass is bought.
    std::shared_ptr<ZudOrivGift> premium = std::make_shared<ZudOrivGift>();
};

struct ZudOrivStageInfo : StageInfo {
    void Describe(Fields& fields);

    ZudOrivStageGifts gifts;
};

/// What the shop knows the pass's product by.
struct ZudOrivProductRecord {
    void Describe(Fields& fields);

    std::string name;
};

/// The stages of a pass, with the template that gives it its look. A calendar window carries the same record.
class Stages : public Collection<ZudOrivStageInfo> {
public:
    void Describe(Fields& fields) override;

    std::vector<std::shared_ptr<Gifts::Gift>> mastersLeagueRewards;
    std::string templateID;
    ZudOrivProductRecord inAppProduct;
};

/// The claimed flags of one stage.
struct GiftCollectData {
    void Describe(Fields& fields);

    /// 0, 1 or 2.
    int GetCollectableGiftCount(bool isPurchased) const;

    bool isFreeGiftCollected = false;
    bool isPremiumGiftCollected = false;
};

/// When the detailed offer was last seen.
struct ZudOrivDetailedOfferPanelData {
    void Describe(Fields& fields);
    void UpdateData(std::optional<DateTime> date, std::optional<int> level, std::optional<int> stageIndex);

    std::optional<DateTime> lastSeenDate;
    std::optional<int> lastSeenLevel;
    std::optional<int> lastSeenStageIndex;
};

/// The whole progress of a pass. Empty lists and defaults are left out of the stored text.
struct ZudOrivData : StageBasedData {
    ZudOrivData() = default;
    explicit ZudOrivData(std::shared_ptr<Stages> stages) : stages(std::move(stages)) {}
    void Describe(Fields& fields);

    std::shared_ptr<Stages> stages = std::make_shared<Stages>();
    int impressionCount = 0;
    bool zudOrivPurchased = false;
    /// Of the introductory pass's score, the keys that the reward multiplier added to what the levels themselves
    /// bring; the levels played cannot tell them. None in a record stored before the pass kept them.
    std::optional<int> multipliedScore;
    std::vector<GiftCollectData> giftCollectDatas;
    /// Of passes that have ended, whose downloaded files may go.
    std::vector<std::string> outdatedTemplates;
    ZudOrivDetailedOfferPanelData detailedOfferPanelData;
    /// None until the player's first league.
    std::shared_ptr<MastersLeagueData> mastersLeagueData;
};

struct StageData {
    void Describe(Fields& fields);

    int multiplier = 1;
    bool alternateStages = true;
};

struct DetailedPanelDisplayConditions {
    void Describe(Fields& fields);

    /// The first listed stage above the one last shown; none past the end.
    std::optional<int> GetNextStageIndex(std::optional<int> lastShownIndex) const;

    std::vector<int> stageIndexes{17};
    int levelFrequencyForMastersLeague = 10;
};

/// The pass's remote tuning. The defaults below are those of a missing remote value; a remote record gives its members
/// itself, and one that it leaves out is empty or 0, but for the stage tuning's members and a part left out whole.
struct ZudOrivRemoteData {
    void Describe(Fields& fields);

    /// Read from the remote text, or the defaults for an empty or unreadable one.
    static ZudOrivRemoteData Parse(const std::string& text);

    std::string starterPassId;
    StageData stageData;
    int tutorialProperty = 1;
    DetailedPanelDisplayConditions detailedPanelDisplayConditions;
};

/// Stage arithmetic on a stage list of its own, at a given multiplier.
namespace StagesAdditions {

int GetRequiredScore(const Stages& stages, int stageIndex, float multiplier);
int GetCumulativeRequiredScore(const Stages& stages, int stageIndex);
int GetStageIndex(const Stages& stages, int score);

} // namespace StagesAdditions

} // namespace InGameEvents
