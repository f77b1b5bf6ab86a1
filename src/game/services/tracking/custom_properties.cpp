/*
 * Keeps a key-value map in memory and mirrors it in one preference. Every function goes through
 * Properties, which loads the stored list on first use, so callers need no set-up call.
 */
#include "game/services/tracking/custom_properties.h"

#include "engine/core/per_run.h"
#include "game/foundation/storage/stored_record.h"

namespace {

struct StoredProperty {
    void Describe(Fields& fields) {
        fields("key", key);
        fields("value", value);
    }

    std::string key;
    Value value;
};

using StoredProperties = std::vector<StoredProperty>;

const Preferences::TextRule propertiesRule(PlayerprefKeys::eventTrackingProperties,
                                           QZPlayerPrefs::ReadsAsRecord<StoredProperties>);

/// A map, loaded on first use.
Value& Properties() {
    static PerRun<Value> properties;
    // Null marks a map that is not loaded yet. It becomes an empty map before the preference is
    // read, so an absent record is not looked up again on each call.
    if (properties->IsNull()) {
        properties = Value::Map();
        const auto stored = QZPlayerPrefs::GetRecord<StoredProperties>(PlayerprefKeys::eventTrackingProperties);
        for (const StoredProperty& property : stored.value_or(StoredProperties())) {
            properties->Set(property.key, property.value);
        }
    }
    return *properties;
}

// Writes the whole map as a list of pairs, so a key removed earlier also leaves the record here. A
// network of "a" is stored as a pair with the key "network" and the value "a".
void Save() {
    StoredProperties stored;
    for (const Value& member : Properties().Members()) {
        stored.push_back({member.Key(), member});
    }
    QZPlayerPrefs::SetRecord(PlayerprefKeys::eventTrackingProperties, stored, JsonMode::OmitDefaults);
}

} // namespace

Value CustomProperties::GetProperty(std::string_view key) {
    return Properties()[key];
}

void CustomProperties::SetProperty(const std::string& key, const Value& value) {
    if (!value.IsNull()) {
        Properties().Set(key, value);
        Save();
    }
}

void CustomProperties::RemoveProperty(std::string_view key) {
    Properties().Remove(key);
}

bool CustomProperties::IsExist(std::string_view key) {
    return Properties().Find(key) != nullptr;
}
