/*
 * Drops a banner from 1500 above its resting place, holds it for 1.5 seconds, runs the callback
 * and drops it on to 1500 below. Input is off from Open until Leave has finished. Close ends the
 * hold through `showing` and starts Leave without waiting for it.
 */
#include "game/level_ui/bars/out_of_moves_bar.h"

#include "game/foundation/signals.h"

REGISTER_TYPE(OutOfMovesBar);

namespace {

constexpr float OFF_SCREEN = 1500;
constexpr float DROP_SECONDS = 0.55f;
constexpr int HOLD_MILLISECONDS = 1500;

} // namespace

Task OutOfMovesBar::Open(Action callback) {
    const CancellationToken cancellation = showing.Renew();
    CommonSignals::SetInputState(false);
    Root()->SetActive(true);
    co_await Drop(OFF_SCREEN, 0);
    co_await Delay(HOLD_MILLISECONDS, cancellation);
    if (callback) {
        callback();
    }
    Close();
}

void OutOfMovesBar::Close(Action, bool ignoreCommand) {
    showing.Cancel();
    Leave(ignoreCommand);
}

Task OutOfMovesBar::Leave(bool ignoreCommand) {
    co_await Drop(0, -OFF_SCREEN);
    // The bar may have been destroyed while the tween was awaited.
    if (!IsAlive()) {
        co_return;
    }
    Root()->SetActive(false);
    EndCommand(ignoreCommand);
    CommonSignals::SetInputState(true);
}

void OutOfMovesBar::Reset() {
    Park(OFF_SCREEN);
}

Tween OutOfMovesBar::Drop(float from, float to) {
    Park(from);
    return Tween::LocalMoveY(Root(), to, DROP_SECONDS).SetEase(Ease::InOutBack).Unscaled();
}
