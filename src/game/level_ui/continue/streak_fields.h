#pragma once

#include "game/level_ui/continue/custom_fields.h"

class GoldenStreak;
class WinStreakBase;
enum class StreakType;

// The warnings of the win streaks; their prefabs are under level_ui/warnings/, and each names the streak that it
// belongs to. Those of the live events are in the events' folders.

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
