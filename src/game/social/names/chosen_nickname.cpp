/*
 * Derives its answer from two stored flags: a name must have been set, and the mark that a random
 * name leaves must be gone again.
 */
#include "game/social/names/chosen_nickname.h"

#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"

namespace ChosenNickname {

bool IsChosen() {
    return QZPlayerPrefs::GetBool(PlayerprefKeys::isUserNameChanged) &&
           !QZPlayerPrefs::GetBool(PlayerprefKeys::nicknameAwaitsConfirmation);
}

void MarkGiven() {
    QZPlayerPrefs::SetBool(PlayerprefKeys::nicknameAwaitsConfirmation, true);
}

void MarkChosen() {
    QZPlayerPrefs::DeleteKey(PlayerprefKeys::nicknameAwaitsConfirmation);
}

} // namespace ChosenNickname
