/*
 * Picks names from a text asset with one name to a line, by shuffling them all and keeping the
 * first that qualify.
 */
#include "game/ui/names/nickname_parser.h"

#include "engine/assets/assets.h"
#include "engine/core/strings.h"
#include "game/foundation/extensions/collections.h"

std::vector<std::string> NicknameParser::GetNicknames(const std::string& currentNickname, int count) {
    std::vector<std::string> candidates = Strings::SplitNonEmpty(Assets::Text("config/Nicknames.txt"), '\n');
    Extensions::ShuffleWithoutSeed(candidates);
    std::vector<std::string> names;
    for (const std::string& name : candidates) {
        // The size is signed, so a count of 0 or less gives no names.
        if (std::ssize(names) < count && name != currentNickname && Extensions::IndexOf(names, name) < 0) {
            names.push_back(name);
        }
    }
    return names;
}
