/*
 * Plays the bar shown after a win: it slides in from above, throws coins from its icons into the
 * safe, shows the new total and slides out below. Open runs Move, PlayAnimation and Close in turn,
 * and Closing finishes the command that showed the bar. The waits share cancellationToken, so
 * SetCancellationToken has to come before Open for a cancel to reach them. On a cancel,
 * CloseImmediately hides the bar and takes over from the normal closing. turningCoins holds the
 * pooled coins that have not landed yet.
 */
#include "game/events/offer_path_team/piggy_bank/piggy_bank_gameplay_animation_bar.h"

#include "engine/animation/tween.h"
#include "engine/particles/particle_system.h"
#include "engine/text/text.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/offer_path_team/piggy_bank/piggy_bank.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/extensions/paths.h"
#include "game/foundation/signals.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level_ui/game_ui_controller.h"

REGISTER_TYPE(GameUI::PiggyBankGameplayAnimationBar);

namespace GameUI {

namespace {

constexpr float SLIDE_SECONDS = 0.55f;
constexpr float SQUASH_SECONDS = 0.1f;
constexpr float FLIGHT_SECONDS = 0.32f;
// Three quarters of the squash: 0.1 s times 750 is 75 ms, so a coin leaves while its icon is still
// being squashed. With the 50 ms gap, launches are 125 ms apart, and flights of 320 ms overlap.
constexpr int SQUASH_WAIT_MILLISECONDS = static_cast<int>(SQUASH_SECONDS * 750);
constexpr int LAUNCH_GAP_MILLISECONDS = 50;
constexpr float SHRINK_SECONDS = 0.5f;
constexpr int BEFORE_TOTAL_MILLISECONDS = 250;
constexpr float TOTAL_POP_SECONDS = 0.25f;
constexpr int AFTER_TOTAL_MILLISECONDS = 750;
constexpr int AFTER_SLIDE_MILLISECONDS = 250;
constexpr float COIN_LIFT = 0.45f;
constexpr float COIN_TURN_DEGREES = 240;
constexpr float START_TURN_DEGREES = 90;
constexpr float BANK_HOP_SECONDS = 0.1f;
const Vec2 SQUASHED_ICON{0.8f, 1.1f};
const Vec2 SQUASHED_BANK{1.03f, 0.97f};

// The tweens are stopped first, or they would go on moving the node after the pool has handed it
// to someone else.
void ReturnToPool(const Ref<Node>& coin) {
    Tween::KillTarget(coin);
    ObjectPoolController::Instance()->ResetObject(coin);
}

} // namespace

void PiggyBankGameplayAnimationBar::Describe(Fields& fields) {
    StylizedPanel::Describe(fields);
    fields.Required("safeIcon", safeIcon);
    fields("coinIcons", coinIcons);
    fields.Required("coinAmountText", coinAmountText);
    fields.Required("targetCoinPosition", targetCoinPosition);
    fields("coinPathCurve", coinPathCurve);
    fields.Required("totalCoinIndicator", totalCoinIndicator);
    fields.Required("totalCoinAmountText", totalCoinAmountText);
    fields("particles", particles);
}

void PiggyBankGameplayAnimationBar::Awake() {
    turningCoins.reserve(coinIcons.size());
}

void PiggyBankGameplayAnimationBar::SetCancellationToken(CancellationToken cancellation) {
    cancellationToken = cancellation;
    WatchCancellation(cancellation, watcher.Renew());
}

Task PiggyBankGameplayAnimationBar::WatchCancellation(CancellationToken cancellation, CancellationToken watching) {
    // If the watch itself is ended, the wait leaves by an exception and the bar is not closed.
    co_await WaitUntil([cancellation] { return cancellation.IsCancelled(); }, watching);
    CloseImmediately();
}

Task PiggyBankGameplayAnimationBar::Open(Action callback) {
    // The bar is first shown before it wakes.
    piggyBank = InGameEvents::InGameEventSystem::Instance()->GetInGameEvent<InGameEvents::PiggyBank>();
    CommonSignals::SetInputState(false);
    Initialize(GameManager::Instance()->menuController);
    // The bar is reset and filled while still hidden, so the texts and positions of the last win
    // do not flash up. SetUI reads piggyBank, which must be set by then.
    ResetUI();
    SetUI();
    Tween::KillTarget(Root());
    Root()->SetActive(true);
    try {
        co_await Move(true);
    } catch (const Cancelled&) {
        // The animation below ends at its first wait.
    }
    bool isCancelled = false;
    try {
        co_await PlayAnimation();
    } catch (const Cancelled&) {
        isCancelled = true;
    }
    // After a cancel neither the callback nor Close runs, as CloseImmediately does the hiding and
    // completes the command.
    if (!isCancelled) {
        if (callback) {
            callback();
        }
        Close();
    }
}

void PiggyBankGameplayAnimationBar::Close(Action, bool ignoreCommand) {
    Tween::KillTarget(Root());
    Closing(ignoreCommand);
}

// With ignoreCommand the command is removed and the mask closed here, instead of the command being
// completed. Input comes back at the very end, once the bar is hidden.
Task PiggyBankGameplayAnimationBar::Closing(bool ignoreCommand) {
    try {
        co_await Move(false);
    } catch (const Cancelled&) {
        // A cancelled win has hidden the bar already; the wait below ends the closing.
    }
    co_await Delay(AFTER_SLIDE_MILLISECONDS, cancellationToken);
    if (ignoreCommand) {
        if (command) {
            CommandManager::RemoveCommandDirectly(command);
        }
        GameManager::Instance()->gameUIController->CloseMask();
    } else if (command) {
        command->Complete();
    }
    Root()->SetActive(false);
    CommonSignals::SetInputState(true);
}

void PiggyBankGameplayAnimationBar::CloseImmediately() {
    Tween::KillTarget(Root());
    ResetUI();
    // Coins still in flight go back to the pool here, since their landing will not happen any
    // more.
    ResetTurningCoins();
    if (command) {
        command->Complete();
    }
    Root()->SetActive(false);
}

// Undoes what one showing changes: hidden and squashed icons, the amount shrunk to 0 and the total
// grown to 1. Without it a second showing would start from the end of the first.
void PiggyBankGameplayAnimationBar::ResetUI() {
    Root()->SetLocalPosition({0, ABOVE_Y});
    for (const Ref<Node>& icon : coinIcons) {
        icon->SetActive(true);
        icon->SetLocalScale(1);
    }
    safeIcon->SetLocalScale(1);
    coinAmountText->node->SetLocalScale(1);
    totalCoinIndicator->SetLocalScale(0);
}

void PiggyBankGameplayAnimationBar::ResetTurningCoins() {
    for (const Ref<Node>& coin : turningCoins) {
        if (coin) {
            ReturnToPool(coin);
        }
    }
    turningCoins.clear();
}

Task PiggyBankGameplayAnimationBar::Move(bool display) {
    // The bar enters from above and leaves below, so it does not return to its start by itself;
    // ResetUI puts it back above.
    const float from = display ? ABOVE_Y : SHOWN_Y;
    const float to = display ? SHOWN_Y : BELOW_Y;
    co_await Tween::LocalMoveY(Root(), to, SLIDE_SECONDS)
        .From(from)
        .SetEase(Ease::InOutBack)
        .Unscaled()
        .Await(cancellationToken);
}

void PiggyBankGameplayAnimationBar::SetUI() {
    // The level's coins are in the bank by now, so they are told by what it was credited.
    coinAmountText->SetText("+" + std::to_string(piggyBank->LastEarnedCoinAmount()));
    totalCoinAmountText->SetText(std::to_string(piggyBank->CoinAmount()));
}

Task PiggyBankGameplayAnimationBar::PlayAnimation() {
    PrepareTurningCoins();
    try {
        co_await PlayTurningCoinsJumpAnimation();
    } catch (const Cancelled&) {
        // The steps below end at once on the same token.
    }
    // The last coin is still flying when this begins. The shrink and the delay take 750 ms against
    // a flight of 320 ms, so the total appears after the last landing.
    co_await Tween::Scale(coinAmountText->node, 0, SHRINK_SECONDS).SetEase(Ease::InBack).Await(cancellationToken);
    co_await Delay(BEFORE_TOTAL_MILLISECONDS, cancellationToken);
    co_await Tween::Scale(totalCoinIndicator, 1, TOTAL_POP_SECONDS).SetEase(Ease::OutBack).Await(cancellationToken);
    co_await Delay(AFTER_TOTAL_MILLISECONDS, cancellationToken);
}

// Coins are stored in the order of the icons, because the jump pairs them by index. The parent is
// set before scale, position and rotation, which are then applied under the new parent.
void PiggyBankGameplayAnimationBar::PrepareTurningCoins() {
    for (const Ref<Node>& icon : coinIcons) {
        const Ref<Node> coin = ObjectPoolController::Instance()->GetObject(ObjectType::TurningCoinUI);
        coin->SetActive(false);
        coin->SetParent(coinIcons.front()->Parent(), false);
        coin->SetLocalScale(1);
        coin->SetPosition(icon->Position() + Vec2(0, COIN_LIFT));
        coin->SetLocalRotation(START_TURN_DEGREES);
        if (coin->ChildCount() > 0) {
            coin->Child(0)->SetActive(false);
        }
        turningCoins.push_back(coin);
    }
}

Task PiggyBankGameplayAnimationBar::PlayTurningCoinsJumpAnimation() {
    // Runs from the last icon to the first because Land erases coins from turningCoins meanwhile.
    // With four icons, losing coin 3 leaves indices 0 to 2 valid; in rising order, losing coin 0
    // would shift the rest.
    for (int i = static_cast<int>(coinIcons.size()) - 1; i >= 0; --i) {
        const Ref<Node> icon = coinIcons[i];
        Tween::Scale(icon, SQUASHED_ICON, SQUASH_SECONDS);
        co_await Delay(SQUASH_WAIT_MILLISECONDS, cancellationToken);
        const Ref<Node> coin = turningCoins.at(i);
        coin->SetActive(true);
        icon->SetActive(false);
        const Vec2 start = coin->Position();
        std::vector<Vec2> path = Extensions::GetCurvedPath(start, start + Vec2(0, 1), targetCoinPosition->Position());
        Tween::Path(coin, std::move(path), FLIGHT_SECONDS, PathType::CatmullRom)
            .SetEase(coinPathCurve)
            .OnComplete(this, [this, coin] { Land(coin); });
        // The turn shares the flight's duration and curve, so both end together, going from 90 to
        // 330 degrees.
        Tween::LocalRotate(coin, coin->LocalRotation() + COIN_TURN_DEGREES, FLIGHT_SECONDS, RotateMode::Beyond360)
            .SetEase(coinPathCurve);
        if (i > 0) {
            co_await Delay(LAUNCH_GAP_MILLISECONDS, cancellationToken);
        }
    }
}

// The child hidden in PrepareTurningCoins is shown again before the coin is pooled. Erasing the
// coin keeps ResetTurningCoins from returning it a second time.
void PiggyBankGameplayAnimationBar::Land(const Ref<Node>& coin) {
    coin->SetActive(false);
    if (coin->ChildCount() > 0) {
        coin->Child(0)->SetActive(true);
    }
    PlayPiggyBankIncreaseAnimation();
    ReturnToPool(coin);
    std::erase(turningCoins, coin);
}

void PiggyBankGameplayAnimationBar::PlayPiggyBankIncreaseAnimation() {
    // A hop takes 200 ms out and back while coins land about 125 ms apart, so the previous hop is
    // ended before a new one scales the same icon.
    Tween::KillTarget(safeIcon, true);
    Tween::Scale(safeIcon, SQUASHED_BANK, BANK_HOP_SECONDS).SetLoops(2, LoopType::Yoyo);
    // Takes the first idle effect, so close landings can overlap; when none is idle, the landing
    // goes without one.
    const auto idle = std::ranges::find_if(particles, [](const auto& each) { return each && !each->IsPlaying(); });
    if (idle != particles.end()) {
        (*idle)->Play();
    }
}

} // namespace GameUI
