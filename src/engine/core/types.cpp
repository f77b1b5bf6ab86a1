/*
 * Keeps the classes that assets can name and finds them by name or by C++ type. Each
 * RegisteredType enters its own address in the registry when constructed, so it must stay where it
 * is. Find looks up the last part of a name, then filters with IsNamed and Is.
 */
#include "engine/core/types.h"

#include "engine/core/value.h"

#include <typeindex>

namespace {

struct Registry {
    std::multimap<std::string_view, const RegisteredType*> byLastName;
    std::map<std::type_index, const RegisteredType*> byType;
    std::map<std::pair<const RegisteredType*, Caster>, bool> knownCasts;
};

Registry& TheRegistry() {
    // Built on first use, because registrations are statics of several .cpp files, whose order of
    // construction is not fixed.
    static Registry registry;
    return registry;
}

std::string_view LastName(std::string_view name) {
    return name.substr(name.rfind(':') + 1);
}

} // namespace

RegisteredType::RegisteredType(std::string_view name, const std::type_info& type, Object* (*construct)(), Caster cast)
    : name(name), type(type), construct(construct), cast(cast) {
    TheRegistry().byLastName.emplace(LastName(name), this);
    TheRegistry().byType.emplace(type, this);
}

std::shared_ptr<Object> RegisteredType::Create() const {
    return std::shared_ptr<Object>(construct());
}

bool RegisteredType::Is(Caster base) const {
    const auto [known, isNew] = TheRegistry().knownCasts.try_emplace({this, base}, true);
    if (isNew && base != cast) {
        // The answer comes from casting a sample object, so the class's constructor runs for it.
        // The result is cached for each pair of class and cast.
        known->second = base(Create().get()) != nullptr;
    }
    return known->second;
}

bool RegisteredType::IsNamed(std::string_view text) const {
    // For "Game::Door", "Door" fits because a ':' stands before it, while "oor" does not. Equality
    // is tested first, so the index cannot fall below zero.
    return name == text || (name.ends_with(text) && name[name.size() - text.size() - 1] == ':');
}

const RegisteredType* RegisteredType::Of(const std::type_info& type) {
    const auto found = TheRegistry().byType.find(type);
    return found != TheRegistry().byType.end() ? found->second : nullptr;
}

const RegisteredType* RegisteredType::Find(const Value& name, Caster base) {
    std::vector<const RegisteredType*> fitting;
    const auto [first, last] = TheRegistry().byLastName.equal_range(LastName(name.AsText()));
    for (auto entry = first; entry != last; ++entry) {
        const RegisteredType* candidate = entry->second;
        if (candidate->IsNamed(name.AsText()) && candidate->Is(base)) {
            // A full match wins at once, even when longer names end the same way.
            if (candidate->name == name.AsText()) {
                return candidate;
            }
            fitting.push_back(candidate);
        }
    }
    if (fitting.size() > 1) {
        name.Fail(fmt::format("\"{}\" may mean {} or {}", name.AsText(), fitting[0]->name, fitting[1]->name));
    }
    return fitting.empty() ? nullptr : fitting.front();
}
