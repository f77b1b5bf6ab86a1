#pragma once

#include "game/level_ui/continue/custom_fields.h"

class ProgressionTargetIndicator;
class StreakIndicator;
namespace InGameEvents::MenuButton {
class RadialBar;
}
namespace Gifts::UI {
class GiftChestUI;
}

// The warnings of the single features; their prefabs are under level_ui/warnings/. The streak path's has nothing to
// fill, and is a plain `ContinuePanelCustomField`.

class GoldenStreakCustomField : public ContinuePanelCustomField {
public:
    void Describe(Fields& fields) override;
    void Initialize() override;

private:
    Ref<Text> countText;
    Ref<Image> filledImage;
    /// Gets a piece for each level of the streak, by repeating those that it has.
    Ref<Node> pieceLayout;
};

class SurvivalRoadCustomField : public ContinuePanelCustomField {
public:
    void Describe(Fields& fields) override;
    void Initialize() override;

private:
    Ref<InGameEvents::MenuButton::RadialBar> radialBar;
    Ref<Text> currentStepIndexText;
};

class TeamJourneyCustomField : public ContinuePanelCustomField {
public:
    void Describe(Fields& fields) override;
    void Initialize() override;

private:
    Ref<Text> descriptionText;
    Ref<Text> progressBarText;
    Ref<Gifts::UI::GiftChestUI> chest;
};

class ZudOrivCustomField : public ContinuePanelCustomField {
public:
    void Describe(Fields& fields) override;
    void Initialize() override;

protected:
    void OnDisable() override;

private:
    Ref<Text> descriptionText;
    Ref<Text> progressRateText;
    Ref<ProgressionTargetIndicator> targetIndicator;
};

class StreakRaceCustomField : public ContinuePanelCustomField {
public:
    void Describe(Fields& fields) override;
    void Initialize() override;

private:
    Ref<Text> multiplierText;
    Ref<StreakIndicator> streakIndicator;
};
