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
// fill, and is a plain `ContinuePanelCustomField`. The panel never asks the album or collect-and-win for theirs.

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

/// The album's page: the cat that giving up the level leaves hidden.
class FirstTryCollectionCustomField : public ContinuePanelCustomField {
public:
    void Describe(Fields& fields) override;
    void Initialize() override;

private:
    Ref<Text> descriptionText;
    Ref<Image> collectedObjectIcon;
};

/// Collect-and-win's page: the gathered pieces, the stage's progress and its gift. Its parts are set in its prefab,
/// and it fills none of them.
class CollectAndWinCustomField : public ContinuePanelCustomField {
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

private:
    Ref<Image> giftImage;
    Ref<Image> chestImage;
    Ref<Image> collectedObjectImage;
    Ref<Text> countText;
    Ref<Text> progressRateText;
    GiftGraphics giftGraphics;
};
