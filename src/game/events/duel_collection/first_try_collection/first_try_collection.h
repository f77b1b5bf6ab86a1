#pragma once

#include "engine/assets/prefab.h"
#include "game/economy/gifts/gift.h"
#include "game/event_face/interfaces.h"
#include "game/events/framework/lifecycle/stage_track_event.h"
#include "game/level_ui/continue/custom_fields.h"

class Image;
class Text;

namespace InGameEvents {

class FirstTryCollectionUIController;

namespace FirstTryCollectionEvent {

/// One picture of the album.
struct CollectionItem {
    void Describe(Fields& fields);

    /// Unique; the saved runs hold it.
    std::string id;
    Sprite icon;
    /// Shown as it is.
    std::string name;
    std::string descriptionKey;
};

/// Every picture that a run can deal out.
struct CollectionCatalog {
    void Describe(Fields& fields);
    /// Null for an id that the catalog does not hold.
    const CollectionItem* GetCollectionItem(std::string_view id) const;

    std::vector<CollectionItem> catalog;
};

/// A picture dealt to a stage.
struct ItemData {
    void Describe(Fields& fields);

    std::string id;
    /// Set when the album shows it newly found, cleared once seen.
    bool cachedNewBadgeState = false;
};

/// A stage of the album: as many pictures as it requires, and the chest that filling them opens.
struct FirstTryCollectionStageInfo : StageInfo {
    void Describe(Fields& fields);

    std::shared_ptr<Gifts::Gift> gift;
    std::vector<ItemData> itemsData;
    bool isGiftCollected = false;
};

using Stages = Collection<FirstTryCollectionStageInfo>;

} // namespace FirstTryCollectionEvent

/// The run's progress and its own deal of the album.
struct FirstTryCollectionData : StageBasedData {
    void Describe(Fields& fields);

    std::shared_ptr<FirstTryCollectionEvent::Stages> stages;
    /// The level's failed tries at activation, which the next credit forgets.
    int tryCountOffset = 0;
};

/// An album filled stage by stage: each level won at its first try uncovers the next picture of the present stage. A
/// full stage opens its chest, and claiming the chest opens the next stage. A retried win uncovers nothing.
class FirstTryCollection
    : public StageTrackEvent<FirstTryCollectionEvent::FirstTryCollectionStageInfo, FirstTryCollectionData>,
      public IDisplayInCustomField,
      public Interfaces::IGameplayPin {
public:
    static constexpr int EMPTIED_GIFT_GOLD = 100;

    void Describe(Fields& fields) override;

    bool IsReadyToInteract() const override;
    void PrepareForInitialize() override;
    void Initialize(const InGameEventData& record) override;
    bool CanScoreBeIncreased() const override;
    void IncreaseEventScore(int value) override;
    void ActivateEvent(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                       bool checkUIController) override;
    bool IsReadyToShow() override;
    std::string GetTimerText(int seconds, bool shortenText) const override;
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;

    void AddTestScore() override;
    bool TryToShowGameplayPin() override;
    /// Its page of the continue panel is never shown: the collected pieces list the cat that a loss gives up.
    bool IsReadyToShowCustomFieldInContinuePanel() const override { return false; }

    const FirstTryCollectionData& CollectionData() const { return data; }
    const FirstTryCollectionEvent::CollectionItem* GetItem(std::string_view id) const;
    const FirstTryCollectionEvent::FirstTryCollectionStageInfo* CurrentStageInfo() const;
    FirstTryCollectionEvent::FirstTryCollectionStageInfo* GetStageData(int stageIndex);
    int CurrentStageIndex() const { return data.currentStage; }
    /// The pictures found in the present stage.
    int FoundInCurrentStage() const;
    bool IsCurrentStageFull() const;
    int ClaimableGiftCount() const;
    bool IsReadyToClaimReward() const { return ClaimableGiftCount() > 0; }
    bool AllItemsCollected() const;
    bool NewCollectionItemExists() const;
    /// Failed tries at the present level since the run began.
    int TryCount() const;
    bool IsFirstTry() const { return TryCount() < 1; }
    /// The share of the stages passed.
    float GetEventCompleteRatio() const override;
    /// The next picture that a first-try win would uncover; null when the stage is full.
    const FirstTryCollectionEvent::CollectionItem* GetNextMissingItem() const;

    void CollectItem();
    /// After the present stage's chest is claimed.
    void IncreaseStageIndex();
    void ResetNewBadgeStates();
    void SetNewBadgeState(int stageIndex, int itemIndex, bool isNew);

    Ref<InGameEvents::FirstTryCollectionUIController> FirstTryCollectionUIController() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CacheEventScore();
    void ResetData() override;
    /// Deals the shuffled catalog to the stages, in album order.
    void DealItems();

    FirstTryCollectionEvent::CollectionCatalog collectionCatalog;
    Prefab pinTemplate;
    Ref<Node> pin;
};

} // namespace InGameEvents
