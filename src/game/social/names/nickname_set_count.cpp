/*
 * Keeps a stored count of name changes, zero when none is saved, and words what remains.
 */
#include "game/social/names/nickname_set_count.h"

#include "engine/assets/phrases.h"
#include "engine/core/strings.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"

#include <limits>

namespace NicknameSetCount {

int Get() {
    return QZPlayerPrefs::GetInt(PlayerprefKeys::nicknameSetCount, 0);
}

void Increase() {
    const int changes = Get();
    QZPlayerPrefs::SetInt(PlayerprefKeys::nicknameSetCount,
                          changes == std::numeric_limits<int>::max() ? changes : changes + 1);
}

std::string LeftText(int maxChanges) {
    std::string text = Phrases::Get("Avatar/UsernameChangeCount");
    if (Strings::Contains(text, "*")) {
        // The number replaces the star and a new star goes in front: with 5 allowed and 2 used, "*
        // left" becomes "*3 left".
        text = "*" + Strings::Replace(text, "*", std::to_string(maxChanges - Get()));
    }
    return text;
}

} // namespace NicknameSetCount
