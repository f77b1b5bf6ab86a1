#pragma once

#include "engine/animation/curve.h"
#include "engine/assets/prefab.h"
#include "engine/render/sprite.h"
#include "game/foundation/audio/sound_effect_type.h"

namespace InGameEvents {
class InGameEvent;
}

/// After a won level, makes the scores that it earned pop up beside their buttons and jump onto them.
class MenuMiniIconAnimator : public Component {
public:
    struct Flight {
        Ref<Node> target;
        Sprite sprite;
        int itemCount = 1;
        int itemCountMultiplier = 1;
        SoundEffectType sound = SoundEffectType::AddDice;
        /// How far below the target it appears, in world units.
        float drop = 0;
    };

    void Describe(Fields& fields) override;

    /// The icons of the events, the golden win streak and the bonus levels.
    Task AnimateEventIcons();
    /// Does nothing for a hidden target.
    Task SetIconAnimation(Flight flight);

private:
    Task SetEventIconAnimation(Ref<InGameEvents::InGameEvent> event, int amount, int multiplier);
    Task AnimateGoldenWinStreakIcon();
    Task AnimateBonusLevelTrophy();
    Ref<Node> GetMiniIcon(const Flight& flight);
    Task Jump(Ref<Node> icon, Vec2 destination);
    Task PutAway(Ref<Node> icon);

    /// An image with a text and a particle effect below it.
    Prefab iconTemplate;
    std::string defaultItemCountTextMaterial = "counter";
    std::string itemCountTextMaterialWithRewardMultiplier = "gold";
    Curve jumpAnimation;

    /// Those that are free.
    std::vector<Ref<Node>> inGameEventMiniIcons;
};
