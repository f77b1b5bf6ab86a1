/*
 * Turns objects into Value maps and back by letting each class list its own fields. A reader or a
 * writer is passed to Describe, and its Visit decides by the field's rule and the coding what
 * happens to each listed field. The CodecDetail functions choose the class, build the object and
 * run the reader or writer over it. In clones, catalogs and references travel boxed inside the
 * Value, so reading must expect the same types that writing boxed.
 */
#include "engine/core/fields.h"

#include "engine/assets/assets.h"

#include <strings.h>

namespace {

constexpr const char* TYPE_KEY = "$type";
constexpr const char* ASSET_TYPE_KEY = "type";

/// Fills the listed fields from the members of a map.
class FieldReader final : public Fields {
public:
    /// `typeMember` is the member that chose the class, if one did.
    FieldReader(const Value& map, const Coding& coding, const Value* typeMember = nullptr)
        : map(map), members(map.Members()), coding(coding), typeMember(typeMember) {}

    bool IsReading() const override { return true; }

    // Call it after Describe, when the fields have taken their keys. Equal counts end it without a
    // search. Of two keys that match one field only one is taken, so a duplicate is reported here
    // as well.
    void RejectUnknownKeys() const {
        if (!coding.IsAsset() || takenCount + (typeMember ? 1 : 0) == members.size()) {
            return;
        }
        for (std::size_t index = 0; index < members.size(); ++index) {
            if (&members[index] != typeMember && (isTaken.empty() || !isTaken[index])) {
                members[index].Fail(fmt::format("unknown key \"{}\"", members[index].Key()));
            }
        }
    }

private:
    void Visit(const Field& field) override {
        if (field.rule == Rule::AssetOnly && coding.format == Coding::Format::Json) {
            return;
        }
        const Value* member = Take(field.name);
        // The original of a clone may hold null in a required field, and the copy has to accept
        // it.
        if (field.rule == Rule::Required && !coding.IsClone() && (!member || member->IsNull())) {
            map.Fail(fmt::format("\"{}\" is required", field.name));
        }
        if (member) {
            field.type.ReadMember(field.member, *member, coding);
        }
    }

    /// The last member with this name; one in another case only when none is exact.
    const Value* Take(std::string_view name) {
        const Value* found = nullptr;
        const Value* const end = members.data() + members.size();
        for (const Value* member = members.data(); member != end; ++member) {
            const std::string& key = member->Key();
            // For the name "Speed" and the keys "speed", "Speed" and "SPEED" the second is found:
            // being exact it replaces the first, and the third may not replace it. The member that
            // chose the class is passed over.
            if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0 &&
                member != typeMember && (!found || key == name || found->Key() != name)) {
                found = member;
            }
        }
        if (found && coding.IsAsset()) {
            isTaken.resize(members.size());
            // Two fields may find the same key; the old flag keeps it from being counted twice,
            // which would upset the comparison in RejectUnknownKeys.
            takenCount += std::exchange(isTaken[found - members.data()], 1) == 0;
        }
        return found;
    }

    const Value& map;
    std::span<const Value> members;
    const Coding& coding;
    const Value* typeMember;
    std::string isTaken;
    std::size_t takenCount = 0;
};

/// Makes a map of the listed fields.
class FieldWriter final : public Fields {
public:
    explicit FieldWriter(const Coding& coding) : coding(coding) {}

    Value map = Value::Map();

private:
    void Visit(const Field& field) override {
        // A clone carries the field whatever its rule, even as a default or null, so that the copy
        // does not fall back on an initial value.
        if (coding.IsClone()) {
            map.Add(std::string(field.name), field.type.write(field.member, coding));
            return;
        }
        if (field.rule == Rule::AssetOnly || (field.isDefault && coding.mode == JsonMode::OmitDefaults)) {
            return;
        }
        Coding fieldCoding = coding;
        // Set anew for each field, so a record inside a ByName field goes by the rules of its own
        // fields.
        fieldCoding.namesEnums = field.rule == Rule::ByName;
        Value member = field.type.write(field.member, fieldCoding);
        if (!member.IsNull() || coding.mode == JsonMode::WriteNulls || coding.mode == JsonMode::Plain) {
            map.Add(std::string(field.name), std::move(member));
        }
    }

    const Coding& coding;
};

// The Value gets a heap copy and the function that deletes it. It hands back an untyped pointer,
// so the reader must cast to exactly this T.
template <class T>
Value Boxed(T content) {
    return Value::Box(new T(std::move(content)), [](void* boxed) { delete static_cast<T*>(boxed); });
}

/// The class that a map asks for, and the member that does. An asset's "type" that names no class is left to be an
/// ordinary field.
std::pair<const RegisteredType*, const Value*> ChosenClass(const Value& map, const std::type_info& declared,
                                                           Caster cast, const Coding& coding) {
    if (const Value* name = map.Find(TYPE_KEY)) {
        const RegisteredType* type = RegisteredType::Find(*name, cast);
        if (!type) {
            name->FailExpecting("a registered kind of " + TypeName(declared));
        }
        return {type, name};
    }
    const Value* name = coding.IsAsset() ? map.Find(ASSET_TYPE_KEY) : nullptr;
    const RegisteredType* type = name && name->IsText() ? RegisteredType::Find(*name, cast) : nullptr;
    return {type, type ? name : nullptr};
}

} // namespace

void CodecDetail::ReadRecord(void* record, Describer describe, const Value& value, const Coding& coding) {
    // Null leaves the record as it is, except in an asset, where the reader still runs and checks
    // the required fields.
    if (value.IsNull() && !coding.IsAsset()) {
        return;
    }
    FieldReader reader(value, coding);
    describe(record, reader);
    reader.RejectUnknownKeys();
}

Value CodecDetail::WriteRecord(const void* record, Describer describe, const Coding& coding) {
    FieldWriter writer(coding);
    describe(const_cast<void*>(record), writer);
    return std::move(writer.map);
}

std::shared_ptr<Object> CodecDetail::ReadObject(const std::type_info& declared, Caster cast, Object* (*construct)(),
                                                const Value& value, const Coding& coding) {
    if (value.Boxed()) {
        return *static_cast<const std::shared_ptr<Object>*>(value.Boxed());
    }
    if (value.IsText() && coding.IsAsset()) {
        return Assets::LoadCatalog(value.AsText(), declared, cast);
    }
    const auto [type, typeMember] = ChosenClass(value, declared, cast, coding);
    // Without a construct function the declared class cannot be made here, so the map has to name
    // one.
    if (!type && !construct) {
        const Value* name = value.Find(ASSET_TYPE_KEY);
        (name ? *name : value).FailExpecting("the \"type\" of a registered kind of " + TypeName(declared));
    }
    const std::shared_ptr<Object> object(type ? type->construct() : construct());
    // The member that chose the class is handed over so that it counts neither as a field nor as
    // an unknown key.
    FieldReader reader(value, coding, typeMember);
    object->Describe(reader);
    reader.RejectUnknownKeys();
    return object;
}

Value CodecDetail::WriteObject(Object* object, const std::type_info& declared, const Coding& coding) {
    if (!object) {
        return {};
    }
    if (coding.IsClone() && Assets::IsCatalog(object)) {
        return Boxed(object->shared_from_this());
    }
    FieldWriter writer(coding);
    // The name is needed only where the class differs from the declared one, which ReadObject
    // builds when no class is named. A clone refuses an unregistered subclass, since its copy
    // would be built as the declared class.
    if (typeid(*object) != declared) {
        if (const RegisteredType* type = RegisteredType::Of(typeid(*object))) {
            writer.map.Add(TYPE_KEY, std::string(type->name));
        } else if (coding.IsClone()) {
            throw std::logic_error(TypeName(typeid(*object)) + " must be registered to be cloned");
        }
    }
    object->Describe(writer);
    return std::move(writer.map);
}

Object* CodecDetail::ReadReference(const std::type_info& type, Caster cast, const Value& value, const Coding& coding) {
    // The boxed reference still points at the original's target, so Links is asked for the copy of
    // it.
    if (value.Boxed()) {
        return coding.Links().CopyOf(static_cast<const Ref<Object>*>(value.Boxed())->Get());
    }
    return value.IsNull() ? nullptr : coding.Links().FindObject(value, cast, type);
}

Value CodecDetail::WriteReference(Object* object, const Coding& coding) {
    // Outside cloning the result is a null Value, which FieldWriter drops unless the mode keeps
    // nulls.
    return object && coding.IsClone() ? Boxed(Ref<Object>(object)) : Value();
}
