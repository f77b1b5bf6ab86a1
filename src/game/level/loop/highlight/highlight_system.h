#pragma once

#include "engine/render/sprite_renderer.h"

class Booster;
class Bubble;
class HighlightMask;
class PowerUp;
class Unit;

/// Shows which pieces belong together: the hint, the group under a long press, a booster's area, and what a power-up or
/// a tutorial may target. Masks in the shape of the pieces let a light through and cut them out of a shadow.
class HighlightSystem : public Component {
public:
    using Units = std::vector<Ref<Unit>>;

    static constexpr float DEFAULT_SHADOW_OPACITY = 0.8f;

    /// The booster, whether it is going off, the seconds of the fade and those of the delay.
    static inline Signal<Ref<Booster>, bool, float, float> HighlightBoosterArea;

    void Describe(Fields& fields) override;

    /// The hint: the best booster, or else the largest group. With neither, the board is shuffled.
    Units GetHighlightedUnits();
    /// A bubble's group, or any other piece alone.
    Units GetHighlightedUnits(const Ref<Unit>& unit);
    Units GetHighlightedUnits(const PowerUp& powerUp);
    /// What the booster would hit.
    Units GetHighlightedUnits(Booster& booster);
    /// Whether the piece was in the last answer of `GetHighlightedUnits`.
    bool IsHighlightedObject(const Ref<Unit>& unit) const;

    /// Without `forceMode`, a single piece shows only when it is a trigger piece.
    void ShowHighlightUnits(const Units& units, bool useLight, bool withShadow,
                            float shadowMaskOpacity = DEFAULT_SHADOW_OPACITY, bool forceMode = false);
    /// Pulses until it is hidden.
    void ShowHighlightUnits(Ref<Bubble> bubble, float fadeDuration);
    /// Flashes once `duringPop`, and otherwise pulses until it is hidden.
    void ShowHighlightUnits(Ref<Booster> booster, bool duringPop, float fadeDuration, float delay);
    void SetHighlightMask(const Units& units);
    void HighlightUnit(const Ref<Unit>& unit);
    void HideHighlightUnits(bool hideShadowMask = true);
    /// Forgets the masks without giving them back, for when the pools have taken them.
    void ResetActiveMaskList() { activeHighlightMasks.clear(); }
    bool IsShowing() const { return !activeHighlightMasks.empty(); }

    void SetShadowMask(bool active, float opacity = DEFAULT_SHADOW_OPACITY);
    void SetShadowMaskSortingOrder(int order);

    void UpdateAutoHighlightTime();
    /// The idle seconds before a hint, from pairs of a level and its seconds: "1,7,20,4".
    static int GetAutoHighlightInterval(std::string_view levelsAndIntervals, int playedLevels);

    bool isShadowMaskActive = false;
    /// While it is off, nothing is found to highlight.
    bool isActive = true;

protected:
    void Awake() override;

private:
    Units Remember(Units units);
    void FlashBoosterArea(const Ref<Booster>& booster, float fadeDuration);
    void PulseBoosterArea(const Ref<Booster>& booster, float fadeDuration);
    void PulseLight(float fadeDuration, Action onComplete);

    Ref<SpriteRenderer> shadowMask;
    Ref<SpriteRenderer> defaultLightRenderer;
    Ref<SpriteRenderer> boosterLightRenderer;
    float highlightAlpha = 0.3f;

    Units unitsToHighlight;
    std::vector<Ref<HighlightMask>> activeHighlightMasks;
};
