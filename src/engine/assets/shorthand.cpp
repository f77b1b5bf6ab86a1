/*
 * Collects the address of every Shorthand constructed, for lookup by key.
 */
#include "engine/assets/shorthand.h"

namespace {

std::vector<const Shorthand*>& All() {
    // Made on first use, since static Shorthands in other files may be constructed before this
    // file's own statics.
    static std::vector<const Shorthand*> all;
    return all;
}

} // namespace

Shorthand::Shorthand(std::string_view key, const std::type_info& type, Caster cast, std::string_view field)
    : key(key), type(type), cast(cast), field(field) {
    All().push_back(this);
}

std::vector<const Shorthand*> Shorthand::WithKey(std::string_view key) {
    std::vector<const Shorthand*> found;
    std::ranges::copy_if(All(), std::back_inserter(found), [key](const Shorthand* each) { return each->key == key; });
    return found;
}
