/*
 * Flattens the YAML maps of all the phrase files into one table and answers lookups from it. Find
 * reads the table again when the version of the asset roots changes, and logs its errors at that
 * moment rather than at each lookup. For a missing key, Get logs and falls back on the key, while
 * Require throws.
 */
#include "engine/assets/phrases.h"

#include "engine/assets/asset_check.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"

namespace {

struct Table {
    // Points into the documents that Assets holds, so these must outlive the table. The
    // transparent comparison lets a string_view search without making a string.
    std::map<std::string, const Value*, std::less<>> phrases;
    std::vector<ValueError> errors;

    /// A map within a map puts its key and a "/" before those of its members.
    void Add(const Value& map, const std::string& prefix) {
        for (const Value& member : map.Members()) {
            // `menu: {start: Play}` under an empty prefix gives the key "menu/start".
            const std::string key = prefix + member.Key();
            if (member.IsMap()) {
                Add(member, key + "/");
            } else if (member.IsList() || member.IsNull()) {
                errors.emplace_back(member.Place(), fmt::format("the phrase \"{}\" is not a text", key));
            } else if (const auto [entry, isNew] = phrases.emplace(key, &member); !isNew) {
                errors.emplace_back(member.Place(),
                                    fmt::format("the phrase \"{}\" is already at {}", key, entry->second->Place()));
            }
        }
    }
};

/// A broken file costs only its own phrases.
Table ReadTable() {
    Table table;
    for (const std::string& file : Assets::List("phrases", ".yaml")) {
        try {
            table.Add(Assets::Document(file), "");
        } catch (const ValueError& error) {
            table.errors.push_back(error);
        }
    }
    return table;
}

const Value* Find(std::string_view key) {
    // Read again when the roots change, as when a folder of fixtures comes or goes.
    static std::optional<int> readFromRoots;
    static Table table;
    // The empty optional equals no version, so the first call always reads.
    if (readFromRoots != Assets::RootsVersion()) {
        readFromRoots = Assets::RootsVersion();
        table = ReadTable();
        for (const ValueError& error : table.errors) {
            Log::Exception(std::make_exception_ptr(error), "Phrases");
        }
    }
    const auto found = table.phrases.find(key);
    return found != table.phrases.end() ? found->second : nullptr;
}

std::invalid_argument Missing(std::string_view key) {
    return std::invalid_argument(fmt::format("there is no phrase \"{}\"", key));
}

const AssetCheck::Step checkPhrases([](AssetCheck& check) {
    // Reads a table of its own, so the errors are reported here even if Find has already logged
    // them.
    for (const ValueError& error : ReadTable().errors) {
        check.Error(error.what());
    }
});

/// The phrases are written in English only.
const std::vector<std::string> LANGUAGES{"English"};

} // namespace

const std::vector<std::string>& Phrases::Languages() {
    return LANGUAGES;
}

const std::string& Phrases::CurrentLanguage() {
    return LANGUAGES.front();
}

void Phrases::SetCurrentLanguage(const std::string& language) {
    // Nothing is stored, as there is only one language to choose; any other just logs a warning.
    if (std::ranges::find(LANGUAGES, language) == LANGUAGES.end()) {
        Log::Warning("The phrases are not written in {}", language);
    }
}

bool Phrases::Has(std::string_view key) {
    return Find(key) != nullptr;
}

std::string Phrases::Get(std::string_view key) {
    if (const Value* phrase = Find(key)) {
        return phrase->AsText();
    }
    Log::Exception(std::make_exception_ptr(Missing(key)), "Phrases");
    return std::string(key);
}

void Phrases::Require(std::string_view key) {
    if (!Has(key)) {
        throw Missing(key);
    }
}
