#pragma once

#include "game/events/races/ladder/ladder_race_screens.h"
#include "game/events/races/ladder/ladder_race_ui_controller.h"
#include "game/events/races/streak_race/streak_race.h"

class GiftArea;
class StreakIndicator;

class Animator;
class ParticleSystem;

namespace InGameEvents {

/// Explains the streak race; its win starts the race.
class StreakRacePanel : public LadderRaceEntryPanel {
public:
    void Describe(Fields& fields) override;
    Task Open(Action callback = {}) override;

protected:
    void Awake() override { FindEvent<StreakRace>(); }
    void OnInfoButtonClicked() override;

private:
    Ref<Animator> animator;
};

/// The streak race's page, with the strip of multipliers over the list.
class StreakRaceFullScreenPanel : public LadderRaceFullScreenPanel {
public:
    void Describe(Fields& fields) override;

    Task Open(Action callback = {}) override;
    void SetPanelStates() override;

protected:
    void Awake() override { FindEvent<StreakRace>(); }
    std::string PhrasePrefix() const override { return "InGameEvents/StreakRace/"; }
    CurrencyChangeSource Source() const override { return CurrencyChangeSource::StreakRace; }
    ObjectType RowType() const override { return ObjectType::StreakRaceRacerItemUI; }
    void OnInfoButtonClicked() override;
    void SetPrizeImage(const std::shared_ptr<Gifts::Gift>& gift) override;
    Task CollectGift(std::shared_ptr<Gifts::Gift> gift, Action end) override;

private:
    /// The circles behind the strip grow with the streak, and its stars spread wider.
    void SetAnimationState();

    Ref<StreakIndicator> streakIndicator;
    Ref<GiftArea> giftArea;
    /// Glows behind the list while the race runs.
    Ref<Node> animationMask;
    Ref<Animator> animator;
    Ref<ParticleSystem> stars;
    Ref<ParticleSystem> circles;
};

/// The streak multiplier of the coming win, shown as a level starts.
class StreakRacePin : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize(int multiplier) { SetBadge(multiplier); }
    void SetBadge(int multiplier);

private:
    Ref<Text> multiplierText;
    int cachedMultiplier = -1;
};

/// The streak race's menu button, with the player's place.
class StreakRaceEventButton : public LadderRaceEventButton {
public:
    void Describe(Fields& fields) override;
    void TryToOpenStreakRacePanel() { TryToOpenPanel(); }
};

/// Opens the streak race from its button: its introduction, its entry panel, its start or its page.
class StreakRaceUIController : public LadderRaceUIController {
public:
    void Describe(Fields& fields) override;

    void ShowPanel() override;

    Ref<StreakRace> GetStreakRace() const { return inGameEvent.As<StreakRace>(); }
    Ref<StreakRacePanel> StreakRacePanel();
    Ref<StreakRaceFullScreenPanel> StreakRaceFullScreenPanel();
    Ref<Panel> StreakRaceInfoPanel();
    /// The information first, then the panel that it came from.
    void ShowInfoPanel(Ref<Panel> sourcePanel);

protected:
    void OnEnable() override { AttachTo<StreakRace>(); }

private:
    Prefab infoPanelPrefab;
    Ref<Panel> infoPanel;
};

} // namespace InGameEvents
