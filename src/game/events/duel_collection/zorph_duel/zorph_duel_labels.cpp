/*
 * Plays the versus intro at a level's start, and holds the part of ZorphDuel that creates it. The
 * controller fills one label for each racer, then starts the two slides, the versus picture and
 * the input block together and waits only for the length of the slides. Labels and controller hide
 * themselves afterwards and the labels return to their places, so one instance can play again.
 */
#include "game/events/duel_collection/zorph_duel/zorph_duel_labels.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/core/numbers.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/foundation/extensions/texts.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/server/transport/local_data.h"
#include "game/social/avatars/avatar_image.h"

REGISTER_TYPE(InGameEvents::ZorphDuelEvent::ZorphDuelLabel);
REGISTER_TYPE(InGameEvents::ZorphDuelEvent::ZorphDuelLabelAnimationController);

namespace InGameEvents {

namespace ZorphDuelEvent {

namespace {

constexpr int NAME_LENGTH = 9;
constexpr float BLOCKER_FADE = 0.15f;

} // namespace

void ZorphDuelLabel::Describe(Fields& fields) {
    fields.Required("usernameText", usernameText);
    fields.Required("countText", countText);
    fields.Required("userAvatarImage", userAvatarImage);
    fields("animationCurve", animationCurve);
    fields("usernameShineEffect", usernameShineEffect);
}

void ZorphDuelLabel::Awake() {
    // Move returns the label to this place; without it the next intro would start from the far
    // side.
    initialPosition = node->LocalPosition();
}

void ZorphDuelLabel::Initialize(int avatarId, int currentScore, const std::string& username, bool isCurrentPlayer,
                                bool hasZudOriv) {
    // Avatar 0 stands for no avatar and is passed on as an empty optional.
    userAvatarImage->Initialize(avatarId != 0 ? std::optional(avatarId) : std::nullopt);
    countText->SetText(std::to_string(currentScore));
    // The player's name is read from local data, whatever nickname was passed in; only an opponent
    // uses the argument.
    std::string name = isCurrentPlayer ? LocalData::NickName() : username;
    if (isCurrentPlayer && name.empty()) {
        name = Phrases::Get("Player");
    }
    usernameText->SetText(Extensions::Shorten(name, NAME_LENGTH));
    SetPlayerNameTextStyle(isCurrentPlayer, hasZudOriv);
    node->SetActive(true);
}

void ZorphDuelLabel::SetPlayerNameTextStyle(bool isCurrentPlayer, bool hasZudOriv) {
    // A temporary racer carries the two marks that the style depends on, so the label needs no
    // real one.
    Racer racer;
    racer.SetCurrentPlayer(isCurrentPlayer);
    racer.hasZudOriv = hasZudOriv;
    nameStyle.Apply(*usernameText, usernameShineEffect, racer);
}

void ZorphDuelLabel::Move(float duration) {
    // The target is the mirrored x, so a label at -600 ends at 600 while one at 600 ends at -600.
    const Vec2 start = node->LocalPosition();
    const Ref<ZorphDuelLabel> self(this);
    Tween::LocalMoveX(node, -start.x, duration).SetEase(animationCurve).OnComplete([self] {
        if (self) {
            self->node->SetActive(false);
            self->node->SetLocalPosition(self->initialPosition);
        }
    });
}

void ZorphDuelLabelAnimationController::Describe(Fields& fields) {
    fields.Required("currentUserLabel", currentUserLabel);
    fields.Required("opponentLabel", opponentLabel);
    fields.Required("versusImage", versusImage);
    fields("animationDuration", animationDuration);
}

// Labels are filled before the node is shown. The picture, the slides and the input block are
// started without being awaited; the returned task ends after animationDuration, 2500 ms by
// default.
Task ZorphDuelLabelAnimationController::Initialize() {
    const Ref<ZorphDuel> duel = InGameEventSystem::Instance()->GetInGameEvent<ZorphDuel>();
    const Racer& player = duel->currentPlayer;
    currentUserLabel->Initialize(QZPlayerPrefs::GetInt(PlayerprefKeys::selectedAvatar, 0), player.score,
                                 player.nickname, true, player.hasZudOriv);
    const Racer& opponent = duel->opponent;
    opponentLabel->Initialize(opponent.avatar, opponent.score, opponent.nickname, false, opponent.hasZudOriv);
    node->SetActive(true);
    VersusImageAnimation();
    currentUserLabel->Move(animationDuration);
    opponentLabel->Move(animationDuration);
    DisableInputDuringAnimation(animationDuration);
    co_await Delay(static_cast<int>(animationDuration * 1000), Lifetime());
}

Task ZorphDuelLabelAnimationController::VersusImageAnimation() {
    const Ref<Node> picture = versusImage->node;
    // Halfway between the two labels in height: with labels at y 500 and 300 the picture goes to
    // 400.
    const float between = (currentUserLabel->node->Position().y + opponentLabel->node->Position().y) / 2;
    picture->SetPosition({picture->Position().x, between});
    picture->SetLocalScale(Vec2(1));
    versusImage->SetAlpha(0);
    Tween::Scale(picture, 1.75f, 0.225f);
    Tween::Fade(versusImage, 1, 0.3f);
    // Counted from the start of the growth, so the picture stands still for about 0.7 seconds
    // before it is stretched and faded out.
    co_await Delay(1000, Lifetime());
    Tween::ScaleY(picture, 1.85f, 0.175f);
    Tween::ScaleX(picture, 3.75f, 0.2f);
    Tween::Fade(versusImage, 0, 0.225f);
}

Task ZorphDuelLabelAnimationController::DisableInputDuringAnimation(float delay) {
    // The level may close during the wait, and take the controller with it.
    const Ref<ZorphDuelLabelAnimationController> self(this);
    const Ref<GameManager> game = GameManager::Instance();
    const Ref<GameUIController> hud = game ? game->gameUIController : nullptr;
    if (hud) {
        hud->SetActiveInputDisabler(true, BLOCKER_FADE);
    }
    // Not tied to the controller's lifetime, because input has to be given back even when the
    // controller has gone.
    co_await Delay(Numbers::RoundToInt(delay * 1000));
    if (hud) {
        hud->SetActiveInputDisabler(false, BLOCKER_FADE);
    }
    if (self) {
        self->node->SetActive(false);
    }
}

} // namespace ZorphDuelEvent

Ref<ZorphDuelEvent::ZorphDuelLabelAnimationController> ZorphDuel::ZorphDuelLabelAnimationController() {
    if (!zorphDuelLabelAnimationController) {
        const Ref<GameUIController> hud = GameManager::Instance()->gameUIController;
        zorphDuelLabelAnimationController =
            Instantiate<ZorphDuelEvent::ZorphDuelLabelAnimationController>(labelsPrefab, hud->mainCanvas);
        // Stays hidden until Initialize has filled the labels.
        zorphDuelLabelAnimationController->node->SetActive(false);
    }
    return zorphDuelLabelAnimationController;
}

Task ZorphDuel::PlayLabelAnimation() {
    return ZorphDuelLabelAnimationController()->Initialize();
}

} // namespace InGameEvents
