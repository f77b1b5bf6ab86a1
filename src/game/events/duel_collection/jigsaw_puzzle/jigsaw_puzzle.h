#pragma once

#include "game/economy/gifts/display_in_collected_objects_field.h"
#include "game/economy/gifts/gift.h"
#include "game/event_face/in_game_event.h"

namespace InGameEvents {

namespace JigsawPuzzleEvent {
class JigsawPuzzleUIController;
}

/// One picture of the run: the pieces found so far, and whether its gift has been claimed.
struct PuzzleData {
    void Describe(Fields& fields);

    bool isGiftCollected = false;
    /// Piece indexes in the order in which they were found; at most nine, none twice.
    std::vector<int> collectedPieces;
    /// As the panel last showed them.
    std::vector<int> lastSeenPieces;
};

/// Puzzle pieces drop into levels among the other pieces. Those popped in a won level join the present picture; a
/// picture of nine pieces pays a gold gift, claimed in the panel. When every picture is whole, no more pieces come.
class JigsawPuzzle : public InGameEvent,
                     public Interfaces::ICollectable,
                     public Interfaces::ISpawner,
                     public Interfaces::IDisplayInCollectIndicator,
                     public IDisplayInCollectedObjectsField {
public:
    static constexpr int PIECE_COUNT_EACH_PUZZLE = 9;

    /// What it saves.
    struct JigsawPuzzleData {
        void Describe(Fields& fields);

        std::vector<PuzzleData> puzzlesData;
    };

    void Describe(Fields& fields) override;

    /// A first run that has found pieces is kept, although the player has not opened its panel yet.
    bool IsInGameEventDataUsable(const InGameEventData& record) const override;
    bool IsReadyToInteract() const override { return ClaimableGiftCount() > 0; }
    void Initialize(const InGameEventData& record) override;
    void IncreaseEventScore(int value) override;
    InGameEventData GetEventData() const override;
    void DisableEvent(bool saveEventDataToCloud) override;
    bool IsReadyToShow() override;
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;
    SoundEffectType TokenArrivalSound() const override { return SoundEffectType::AddPuzzle; }

    Sprite TokenIcon() const override;
    bool CanBeCollectedAsGift() const override { return CanScoreBeIncreased(); }
    /// One draw; none once every missing piece is found or on the field already.
    bool ReadyToSpawnObject() override;
    std::shared_ptr<GameUnit> RelatedGameUnit() const override { return relatedGameUnit; }
    Sprite CollectIndicatorIcon() const override { return collectIndicatorIcon; }
    bool IsReadyToShownInCollectedObjectsField() const override { return true; }
    Sprite ContinuePanelCollectedObjectsFieldIcon() const override { return TokenIcon(); }

    /// Adds so many pieces to the first picture that lacks some, and goes on with the next pictures.
    void CollectJigsawPart(int collectedCount);
    void CollectPuzzleGift(int puzzleIndex);
    void RefreshLastSeenParts(int puzzleIndex);
    Ref<JigsawPuzzleEvent::JigsawPuzzleUIController> jigsawPuzzleUIController() const;

    int TotalPuzzleCount() const { return static_cast<int>(puzzlesSprites.size()); }
    int CurrentPuzzleIndex() const { return puzzlesData.empty() ? 0 : static_cast<int>(puzzlesData.size()) - 1; }
    int CollectedGiftCount() const;
    int CollectedPiecesCount() const;
    int ClaimableGiftCount() const;
    int LastSeenClaimableGiftCount() const;
    int DeservedGiftCount() const { return CollectedGiftCount() + ClaimableGiftCount(); }
    float GetEventCompleteRatio() const;
    bool IsPuzzleCompleted(int index) const;
    bool IsPuzzleGiftCollected(int index) const;
    int GetPuzzlePieceCount(int index) const;
    float GetPuzzleCompleteRatio(int index) const;
    float GetCurrentPuzzleCompleteRatio(std::optional<int> count = {}) const;
    /// That picture, or by default the one of this run.
    Sprite GetSprite(std::optional<int> index = {}) const;
    const PuzzleData* Puzzle(int index) const;
    /// The gold of the gift claimed in that order: the first, second and third.
    static std::shared_ptr<Gifts::Gift> GetGift(int index);

    std::vector<PuzzleData> puzzlesData;

private:
    void SaveEventData() const;

    Sprite collectIndicatorIcon;
    std::shared_ptr<GameUnit> relatedGameUnit;
    std::vector<Sprite> puzzlesSprites;
};

} // namespace InGameEvents
