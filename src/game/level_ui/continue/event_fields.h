#pragma once

#include "game/level_ui/continue/custom_fields.h"

class GoldenStreak;
class ProgressionTargetIndicator;
class StreakIndicator;
class WinStreakBase;
enum class StreakType;
namespace InGameEvents {
class CollectAndWin;
class FirstTryCollection;
class InGameEvent;
class StreakRace;
class SurvivalRoad;
class TeamJourney;
class ZudOriv;
enum class InGameEventType;
namespace MenuButton {
class RadialBar;
}
} // namespace InGameEvents
namespace Gifts::UI {
class GiftChestUI;
}

// The warnings of the single features; their prefabs are under level_ui/warnings/, and each names the event or streak
// that it belongs to. The panel never asks the album or collect-and-win for theirs.

/// A warning of a live event.
class InGameEventCustomField : public ContinuePanelCustomField {
public:
    void Describe(Fields& fields) override;

    /// Looked up on first use, and kept; empty while there is no such event.
    const Ref<InGameEvents::InGameEvent>& InGameEvent();

private:
    InGameEvents::InGameEventType inGameEventType{};
    Ref<InGameEvents::InGameEvent> inGameEvent;
};

/// A warning of a win streak.
class WinStreakCustomField : public ContinuePanelCustomField {
public:
    void Describe(Fields& fields) override;

    /// Looked up on first use, and kept.
    const Ref<::WinStreakBase>& WinStreakBase();

private:
    StreakType streakType{};
    Ref<::WinStreakBase> winStreak;
};

class GoldenStreakCustomField : public WinStreakCustomField {
public:
    void Describe(Fields& fields) override;
    void Initialize() override;
    /// Empty when the field is bound to another kind of streak.
    Ref<::GoldenStreak> GoldenStreak();

protected:
    void Start() override;

private:
    Ref<Text> countText;
    Ref<Image> filledImage;
    /// Gets a piece for each level of the streak, by repeating those that it has.
    Ref<Node> pieceLayout;
};

class SurvivalRoadCustomField : public InGameEventCustomField {
public:
    void Describe(Fields& fields) override;
    void Initialize() override;
    /// Empty when the field is bound to another kind of event.
    Ref<InGameEvents::SurvivalRoad> SurvivalRoad();

private:
    Ref<InGameEvents::MenuButton::RadialBar> radialBar;
    Ref<Text> currentStepIndexText;
};

class TeamJourneyCustomField : public InGameEventCustomField {
public:
    void Describe(Fields& fields) override;
    void Initialize() override;
    /// Empty when the field is bound to another kind of event.
    Ref<InGameEvents::TeamJourney> TeamJourney();

private:
    Ref<Text> descriptionText;
    Ref<Text> progressBarText;
    Ref<Gifts::UI::GiftChestUI> chest;
};

class ZudOrivCustomField : public InGameEventCustomField {
public:
    void Describe(Fields& fields) override;
    void Initialize() override;
    /// Empty when the field is bound to another kind of event.
    Ref<InGameEvents::ZudOriv> ZudOriv();

protected:
    void OnDisable() override;

private:
    Ref<Text> descriptionText;
    Ref<Text> progressRateText;
    Ref<ProgressionTargetIndicator> targetIndicator;
};

class StreakRaceCustomField : public InGameEventCustomField {
public:
    void Describe(Fields& fields) override;
    void Initialize() override;
    /// Empty when the field is bound to another kind of event.
    Ref<InGameEvents::StreakRace> StreakRace();

private:
    Ref<Text> multiplierText;
    Ref<StreakIndicator> streakIndicator;
};

/// The streak path's page, whose message is all in its prefab.
class StreakPathCustomField : public InGameEventCustomField {};

/// The album's page: the cat that giving up the level leaves hidden.
class FirstTryCollectionCustomField : public InGameEventCustomField {
public:
    void Describe(Fields& fields) override;
    void Initialize() override;
    /// Empty when the field is bound to another kind of event.
    Ref<InGameEvents::FirstTryCollection> FirstTryCollection();

private:
    Ref<Text> descriptionText;
    Ref<Image> collectedObjectIcon;
};

/// Collect-and-win's page: the gathered pieces, the stage's progress and its gift. Its parts are set in its prefab,
/// and it fills none of them.
class CollectAndWinCustomField : public InGameEventCustomField {
public:
    /// The gift as a page shows it: packed or not, its picture, its amount's text and its count.
    struct GiftGraphics {
        void Describe(Fields& fields);

        bool isPacked = false;
        Sprite sprite;
        std::string amountText;
        int count = 0;
    };

    void Describe(Fields& fields) override;
    /// Empty when the field is bound to another kind of event.
    Ref<InGameEvents::CollectAndWin> CollectAndWin();

private:
    Ref<Image> giftImage;
    Ref<Image> chestImage;
    Ref<Image> collectedObjectImage;
    Ref<Text> countText;
    Ref<Text> progressRateText;
    GiftGraphics giftGraphics;
};
