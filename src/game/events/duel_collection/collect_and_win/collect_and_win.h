#pragma once

#include "game/economy/gifts/display_in_collected_objects_field.h"
#include "game/events/framework/stages/multi_stage_event.h"
#include "game/level_ui/continue/custom_fields.h"

enum class PopResource;

namespace InGameEvents {

namespace CollectAndWinEvent {
class CollectAndWinUIController;
}

/// The player gathers one kind of piece in levels, to fill a row of stages. A full stage pays its gift, or doubles the
/// score for a while. Levels only pile the score up: the stages move on, and pay, while the menu button shows a win's
/// gain (`CollectAndWinUIController::IncreaseEventScore`).
class CollectAndWin : public MultiStageEvent,
                      public Interfaces::ICollectable,
                      public Interfaces::IEventScoreLevelBasedMultiplier,
                      public Interfaces::IEventScoreTimeBasedMultiplier,
                      public Interfaces::IRelatedGameUnit,
                      public Interfaces::IDisplayInCollectIndicator,
                      public IDisplayInCollectedObjectsField,
                      public IDisplayInCustomField {
public:
    /// A multiplier stage doubles what a level brings.
    static constexpr int MULTIPLIER = 2;

    /// What it saves. The two keys of the multiplier are crossed in the stored form, and stay so: "Multiplier" holds
    /// the seconds left, and "MultiplierRemainingSeconds" the multiplier.
    struct CollectAndWinData {
        void Describe(Fields& fields);

        std::string ID;
        int currentStage = 0;
        int eventScore = 0;
        int multiplierRemainingSeconds = 0;
        int multiplier = MULTIPLIER;
    };

    void Describe(Fields& fields) override;

    /// A first run that has collected anything is kept, although the player has not looked at it yet.
    bool IsInGameEventDataUsable(const InGameEventData& record) const override;
    bool IsReadyToInteract() const override { return true; }
    Task LogEventCompleteWithDelay(float completeRatio) override;
    void Initialize(const InGameEventData& record) override;
    void CheckUIController() override;
    bool ChangeEventState(InGameEventState state) override;
    void IncreaseEventScore(int value) override;
    void SetRemainingTime(float seconds) override;
    InGameEventData GetEventData() const override;
    void CompleteEvent() override;
    void DisableEvent(bool saveEventDataToCloud) override;
    bool IsReadyToShow() override;
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;
    /// Its gain flies to its own button, in its own step of the menu.
    bool CountsInWinAnimation() const override { return false; }
    void OnCachedScoreCollected() override { LogCollectedEventScore(); }
    bool PinsLast() const override { return true; }

    void GetRelatedEventInfo(const std::string& eventID) override;
    void SetEventInfo(std::shared_ptr<MultiStageEventInfo> info) override;
    /// Counts one collected piece for this level.
    void CacheInGameEventItem(bool readyToCacheItem) override;
    /// Counts so many at once, with no other condition than a running event.
    void ForceCacheInGameEventItem(int count);
    void LogCollectedEventScore() const;
    /// The score before this level's gain.
    int GetLastSeenEventScore() const;
    bool IsCollectAnimationCompleted() const;
    Ref<CollectAndWinEvent::CollectAndWinUIController> CollectAndWinUIController() const;

    Sprite TokenIcon() const override;
    bool CanBeCollectedAsGift() const override { return CanScoreBeIncreased(); }
    bool IsEventScoreLevelBasedMultiplierActive() const override { return eventState == InGameEventState::Active; }
    int GetFinalScore(int value) const override;
    bool IsEventScoreTimeBasedMultiplierActive() const override { return multiplierRemainingSeconds > 0; }
    int MultiplierRemainingSeconds() const override { return multiplierRemainingSeconds; }
    /// A second activation lengthens a running one.
    void ActivateMultiplier(int seconds) override;
    void SetMultiplierRemainingSeconds(float seconds) override;
    std::shared_ptr<GameUnit> RelatedGameUnit() const override { return relatedGameUnit; }
    Sprite CollectIndicatorIcon() const override;
    bool IsReadyToShownInCollectedObjectsField() const override { return true; }
    Sprite ContinuePanelCollectedObjectsFieldIcon() const override { return TokenIcon(); }
    /// Its page of the continue panel is never shown: a lost level costs this event only what the collected pieces
    /// list tells.
    bool IsReadyToShowCustomFieldInContinuePanel() const override { return false; }

    /// A win's gain waits to be shown on the menu button.
    bool isReadyToIncreaseAnimation = false;

private:
    /// The menu's step after a win: the gain flies to the button, and full stages pay.
    Task ShowProgress(Ref<CollectAndWinEvent::CollectAndWinUIController> controller);
    void RefreshCollectActionListeners();
    void RefreshCachedScoreForAnimation(Vec2 referencePosition, PopResource popResource);
    void AnimateInGameIncreaseAnimation();
    int PendingAmount() const;

    /// Where on the board the latest collect action began.
    Vec2 animationReferencePosition;
    /// How much of this level's gain the board has shown already.
    int cachedScoreForAnimation = 0;
    int multiplierRemainingSeconds = 0;
    std::shared_ptr<GameUnit> relatedGameUnit;
};

} // namespace InGameEvents
