#pragma once

#include "game/foundation/singleton.h"
#include "game/level/pieces/power_ups/power_up.h"

/// Runs the choosing of a power-up: it dims the board around the targets, lets the chosen one aim, and offers a pack to
/// a player who has none.
class PowerUpController : public Singleton<PowerUpController> {
public:
    void Describe(Fields& fields) override;

    /// Locks and unlocks the buttons for a level.
    void Initialize();
    /// Deselects whatever is selected.
    void ResetSystem();

    void OnPowerButtonClick(const Ref<PowerUp>& powerUp);
    void HideTargets(const Ref<PowerUp>& powerUp);
    /// Lifts the button over the masks, or puts it back.
    void HighlightPowerUpButton(bool isHighlighted, const Ref<PowerUp>& powerUp);
    /// The field takes no taps meanwhile.
    bool IsPowerInUse() const { return bool(powerInUse); }

    /// Whether the selected power-up may be used on the piece.
    bool IsExistOnHighlightedObjects(const Ref<Unit>& unit) const;
    /// Makes the piece the only target.
    void ResetHighlightedObjectsForTutorial(const Ref<Unit>& unit) { highlightedObjects = {unit}; }

    /// Empty for an item without a button.
    Ref<PowerUp> GetPowerUp(InventoryItemType type) const;
    bool AnyPingedPowerUp() const { return bool(GetPingedPowerUp()); }
    Ref<PowerUp> GetPingedPowerUp() const;
    void ResetPowerUpsPingedInfo();

    /// The pack that was offered last.
    PowerUpPack offeredPowerPack;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void RefreshBadges();
    bool IsSystemAvailable() const;
    void OfferPack(const PowerUp& powerUp);
    void ShowTargets(const Ref<PowerUp>& powerUp);
    void HighlightTargets(const PowerUp& powerUp);
    void SetSelected(const Ref<PowerUp>& powerUp, bool isSelected);

    std::vector<Ref<PowerUp>> powerUps;
    Ref<Button> settingsButton;
    /// Both lie at the same place.
    Ref<Node> powerUpButtonsParentObject;
    Ref<Node> powerUpButtonsHighlightParentObject;

    std::vector<Ref<Unit>> highlightedObjects;
    Ref<PowerUp> powerInUse;
};
