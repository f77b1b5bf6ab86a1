/*
 * Slides and dims the power-up bar, keeps the scenery behind it in step with the environment, and
 * pulses a power-up that is worth using. The scenery is either a sprite on footerTransform itself
 * or a prefab made below it, and `footer` refers to the one in use, so that fading can treat both
 * alike. While enabled, the bar renews its reminder at each check of the game's status.
 */
#include "game/level_ui/bars/main_bottom_bar.h"

#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "game/foundation/extensions/rects.h"
#include "game/foundation/signals.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"
#include "game/level/pieces/power_ups/power_up.h"
#include "game/services/analytics/event_logger.h"
#include "game/ui/catalogs/game_ui_template_catalog.h"

REGISTER_TYPE(Footer);
REGISTER_TYPE(MainBottomBar);

namespace {

constexpr float FOOTER_DROP = 0.5f;
constexpr float FOOTER_DROP_ON_LONG_DEVICE = 1.5f;
constexpr float PING_GROWTH = 0.1f;
constexpr float PING_SECONDS = 0.5f;

} // namespace

void Footer::Describe(Fields& fields) {
    fields("spriteRenderers", spriteRenderers);
}

void Footer::FadeSprites(bool isFade, Color fadeColor) {
    for (const Ref<SpriteRenderer>& renderer : spriteRenderers) {
        renderer->SetColor(isFade ? fadeColor : Color());
    }
}

void MainBottomBar::Describe(Fields& fields) {
    SlidingBar::Describe(fields);
    fields("powerUps", powerUps);
    fields("staticImages", staticImages);
    fields.Required("fadeColor", fadeColor);
    fields.Required("footerTransform", footerTransform);
}

void MainBottomBar::OnEnable() {
    LevelSignals::OnGameStatusChecked.Subscribe(this, &MainBottomBar::TryToRemindPowerUp);
}

void MainBottomBar::OnDisable() {
    LevelSignals::OnGameStatusChecked.Unsubscribe(this, &MainBottomBar::TryToRemindPowerUp);
}

void MainBottomBar::Move(bool display) {
    Slide(display, BELOW_SCREEN);
    const float drop = Extensions::IsLongDevice() ? FOOTER_DROP_ON_LONG_DEVICE : FOOTER_DROP;
    // Measured from the stored default and not from the present height, so repeated calls don't
    // add up.
    MoveFooter(footerDefaultPosition.y - (display ? 0 : drop), SLIDE_SECONDS);
}

void MainBottomBar::MoveFooter(float yPos, float duration) {
    Tween::KillTarget(footerTransform);
    if (footerTransform->IsActiveSelf()) {
        // Unscaled, so the footer also moves while game time is stopped.
        Tween::MoveY(footerTransform, yPos, duration).Unscaled();
    }
}

void MainBottomBar::AlignFooter(Vec2 position) {
    // A slide still running would pull the footer away from its new place.
    Tween::KillTarget(footerTransform);
    footerDefaultPosition = position;
    footerTransform->SetPosition(position);
}

void MainBottomBar::SetActiveFooter(bool isActive) {
    const GameUiTemplate& look = GameUiTemplateCatalog::Instance()->CurrentTemplate();
    // Stores the new environment and compares the old one in one step. The old scenery has to go
    // immediately, because the child count further down decides whether a new prefab is made.
    if (std::exchange(lastEnvironmentType, look.environmentType) != look.environmentType) {
        for (const Ref<Node>& child : footerTransform->Children()) {
            DestroyImmediate(child);
        }
    }
    footerTransform->SetActive(isActive);
    // An empty sprite clears the plain picture where a prefab takes its place, so the two don't
    // show together.
    footerTransform->Get<SpriteRenderer>()->SetSprite(isActive && !look.footer ? look.footerSprite : Sprite());
    if (!isActive) {
        return;
    }
    if (!look.footer) {
        footer = footerTransform;
    } else if (footerTransform->ChildCount() == 0) {
        // Reached only with no child left, so showing the footer again in the same environment
        // reuses its scenery.
        footer = Instantiate(look.footer, footerTransform);
    }
}

void MainBottomBar::FadeBar(bool isFade) {
    const Color color = isFade ? fadeColor : Color();
    for (const Ref<PowerUp>& powerUp : powerUps) {
        // A highlighted power-up is left out both when dimming and when restoring.
        if (!powerUp->isHighlighted) {
            powerUp->SetUIColors(color);
            powerUp->SetActiveCountBackground(!isFade);
        }
    }
    for (const Ref<Image>& image : staticImages) {
        image->SetColor(color);
    }
    if (!footer) {
        return;
    }
    // A prefab may carry a renderer, a Footer, both or neither, so each is looked up on its own.
    if (const Ref<SpriteRenderer> renderer = footer->Get<SpriteRenderer>()) {
        renderer->SetColor(color);
    }
    if (const Ref<Footer> scenery = footer->Get<Footer>()) {
        scenery->FadeSprites(isFade, fadeColor);
    }
}

void MainBottomBar::TryToRemindPowerUp() {
    // Only one power-up is remembered, so the old pulse has to stop before another takes its
    // place.
    SetPowerUpPingAnimationState(false);
    const auto type = GameManager::Instance()->IsReadyToRemindPowerUpUsage(InputManager::Instance()->GetMovesLeft());
    for (const Ref<PowerUp>& powerUp : powerUps) {
        // With nothing to suggest, `type` is empty and equals no power-up's type, so it isn't
        // dereferenced below.
        if (powerUp->GetPowerUpType() == type) {
            powerUp->isPinged = true;
            highlightedPowerUp = powerUp;
            SetPowerUpPingAnimationState(true);
            EventLogger::LogPowerUpPing(std::string(EnumName(*type)));
        }
    }
}

void MainBottomBar::SetPowerUpPingAnimationState(bool isActive) {
    if (!highlightedPowerUp) {
        return;
    }
    Tween::KillTarget(highlightedPowerUp->node, true);
    // Back to normal size first, or a new pulse would start from wherever the last one stopped.
    highlightedPowerUp->node->SetLocalScale(1);
    highlightedPowerUp->SetActiveReminderParticles(isActive);
    if (isActive) {
        // Swings between 1 and 1.1, half a second each way, even while game time is stopped.
        Tween::Scale(highlightedPowerUp, 1 + PING_GROWTH, PING_SECONDS)
            .SetLoops(Tween::ENDLESS, LoopType::Yoyo)
            .Unscaled();
    } else {
        // Forgotten last, after the scale and particles are restored; a second stop then does
        // nothing.
        highlightedPowerUp = nullptr;
    }
}
