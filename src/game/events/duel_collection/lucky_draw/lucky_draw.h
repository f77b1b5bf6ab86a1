#pragma once

#include "game/economy/gifts/gift.h"
#include "game/event_face/in_game_event.h"

namespace InGameEvents {

namespace LuckDrawEvent {
class LuckyDrawUIController;
}

/// One card of a step: a gift with its weight, or the empty card, the thief, which has no item.
struct LuckyDrawGift {
    void Describe(Fields& fields);
    /// "Thief", or such as "Gold : %25".
    std::string ToString() const;
    bool IsEmpty() const { return !consumableItem; }

    /// Relative to the others of its pack; a percentage once they are scaled.
    float chanceCoefficient = 0;
    std::shared_ptr<Gifts::ConsumableItem> consumableItem;
};

/// What the cards of one step hold. Three gifts leave room for the thief as the fourth card.
struct LuckyDrawGiftPack {
    void Describe(Fields& fields);

    /// The thief's chance at this step, in percent.
    float emptyGiftChanceCoefficient = 0;
    std::vector<LuckyDrawGift> gifts;
};

/// A table of four cards, played from the menu. Each won card caches its gift and moves the run a step on; the thief
/// fails the run, which is left with nothing or continued for gold. The last step adds the grand prize. What is cached
/// is granted when the player collects it, or at the next start if the game closed in mid-run.
class LuckyDraw : public InGameEvent, public Interfaces::IDebuggable {
public:
    static constexpr int TABLE_CARDS = 4;
    static constexpr int REENTRY_COST = 1500;

    /// The event's own part of its saved record.
    struct LuckyDrawData {
        void Describe(Fields& fields);

        int restartInPeriod = 0;
        int step = 0;
        std::shared_ptr<Gifts::Gift> cachedGift;
        bool failed = false;
        bool grandPrizeCollected = false;
        std::vector<int> claimedAvatars;
        int unplayedEntry = 0;
        int unplayedOpening = 0;
    };

    LuckyDraw();
    void Describe(Fields& fields) override;

    /// It has no kind of its own among the events, so reports name it.
    std::string ActiveEventStr() const override { return "LuckyDraw"; }
    std::string ReportedName() const override { return "LuckyDraw"; }
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;
    void Initialize(const InGameEventData& record) override;
    void IncreaseEventScore(int value) override;
    /// Unless the developers have switched its tutorial off, the first run waits for it.
    bool HasActivationTutorial() const override;
    InGameEventActivationInfo IsReadyToActivateTutorial() override;
    void SetRemainingTime(float seconds) override;
    InGameEventData GetEventData() const override;
    void DisableEvent(bool saveEventDataToCloud) override;
    bool IsReadyToShow() override;
    void AddTestScore() override;

    Ref<LuckDrawEvent::LuckyDrawUIController> LuckyDrawUIController() const;
    /// Gold: the first entry of a period is free.
    int EnterCost() const { return restartInPeriod == 0 ? 0 : REENTRY_COST; }
    int StepCount() const { return static_cast<int>(giftPacks.size()); }
    /// For the fail just drawn; the very first of a player's first draw is free.
    int ContinueCost() const;

    void IncreaseRestartCountInPeriod(int value);
    /// The entry just made, paid with so much gold or free, is owed back if the game ends before a card is drawn on
    /// the table that it opens.
    void KeepUnplayedEntry(int cost);
    /// A card has been drawn, or the table was left by the player's own choice: what its entry bought is gone, and
    /// stored as gone.
    void ForgetUnplayedEntry();
    void CacheGift(const Gifts::GiftItems& items);
    void ClearCachedGifts() { cachedGift->Reset(); }
    const LuckyDrawGiftPack& GetCurrentGiftPack() const;
    /// Without an avatar that has been won already.
    std::shared_ptr<Gifts::Gift> GetGrandPrize();
    void SetFailState(bool isActive);
    void ResetProgression();
    /// Records the cached avatar as won; with `executeAvatarService` also claims it from the server.
    void TryToClaimAvatarReward(bool executeAvatarService);
    /// Grants what a run cut off by the game's closing had cached, unless it ended on the thief.
    Task TryToCollectCachedEventsOnStart();
    /// Gives back an entry that the game's end cut off before any card was drawn on it: its gold, and its place among
    /// the period's openings, so that a free entry is free again.
    Task TryToRefundUnplayedEntryOnStart();
    bool HasCachedItems() const { return !cachedGift->AllItems().empty(); }
    /// No avatar has been won from this event yet.
    bool WithAvatar() const { return claimedAvatars.empty(); }
    /// ":avatar" or ":default", for the reports.
    std::string ReportSuffix() const { return WithAvatar() ? ":avatar" : ":default"; }

    int step = 0;
    int restartInPeriod = 0;
    bool failed = false;
    int failCount = 0;
    bool grandPrizeCollected = false;
    int lastFailedStep = 0;
    std::vector<int> claimedAvatars;
    std::shared_ptr<Gifts::Gift> cachedGift = std::make_shared<Gifts::Gift>();
    /// Gold paid for the table's present opening while no card has been decided on it.
    int unplayedEntry = 0;
    /// Which of the period's openings, counted from 1, that entry made; 0 while no entry is unplayed, free or paid.
    int unplayedOpening = 0;

private:
    /// A period that ends while the player is away from the table ends the run left open there: what it won is the
    /// player's, as a start hands over the gifts of a run that the game's end cut off.
    void HandOverTheRunLeftOpen();
    /// The avatar claimed, the items added to the counters.
    void Grant(const Gifts::Gift& gift);
    void ClaimAvatarOf(const Gifts::Gift& gift, bool executeAvatarService);
    void SaveAll() const;

    std::shared_ptr<Gifts::Gift> grandPrize;
    std::vector<LuckyDrawGiftPack> giftPacks;
    /// The gifts of a run cut off by the game's end, from the start that restores them until it has granted them.
    std::shared_ptr<Gifts::Gift> handedOverOnStart;
};

} // namespace InGameEvents
