/*
 * Draws two-word names from a pair of word lists within a length limit, and tells whether a given
 * name is made of their words.
 */
#include "game/ui/names/random_user_names_data.h"

#include "engine/core/fields.h"
#include "engine/core/strings.h"
#include "game/foundation/extensions/collections.h"

REGISTER_TYPE(RandomUserNamesData);

namespace {

std::string RandomWord(std::vector<std::string> words, int longest) {
    // The list came by value, so the catalog keeps its long words.
    std::erase_if(words, [longest](const std::string& word) { return Strings::Length(word) > longest; });
    return words.empty() ? "" : Extensions::GetRandomElement(words);
}

} // namespace

void RandomUserNamesData::Describe(Fields& fields) {
    fields.Required("adjectiveList", adjectiveList);
    fields.Required("nounList", nounList);
}

std::string RandomUserNamesData::GetRandomValidName() const {
    // One letter is held back for the space, and the noun gets the rest: "Brave " takes 6 of 15
    // and leaves 9.
    const std::string start = RandomWord(adjectiveList, USERNAME_MAX_LENGTH - 1) + " ";
    return start + GetRandomNoun(USERNAME_MAX_LENGTH - Strings::Length(start));
}

std::string RandomUserNamesData::GetRandomNoun(int limit) const {
    return RandomWord(nounList, limit);
}

bool RandomUserNamesData::IsNameCanGeneratedRandom(std::string_view name) const {
    const std::vector<std::string> words = Strings::Split(name, ' ');
    // The size is tested first, as the other tests index into the words.
    return words.size() == 2 && Extensions::IndexOf(adjectiveList, words[0]) >= 0 &&
           Extensions::IndexOf(nounList, words[1]) >= 0;
}
