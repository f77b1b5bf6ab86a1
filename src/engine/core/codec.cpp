/*
 * Supplies the defaults and the error handling around the codecs' plain functions. Read turns any
 * standard exception into a ValueError at the value's place, and ReadItem and ReadMember add their
 * step to the path as the error passes outward through nested values.
 */
#include "engine/core/codec.h"

Object* Linker::FindObject(const Value& name, Caster, const std::type_info&) const {
    name.Fail("only a prefab or a scene can refer to a node");
}

Object* Linker::FindOperator(const Value& binding) const {
    binding.Fail("only a prefab or a scene can bind an operation");
}

const Linker& Coding::Links() const {
    // Stateless and shared, so callers of Links need no null check.
    static const struct : Linker {
    } NO_LINKS{};
    return linker ? *linker : NO_LINKS;
}

void FieldType::Read(void* target, const Value& value, const Coding& coding) const {
    try {
        read(target, value, coding);
    } catch (const ValueError&) {
        // Such an error has its place already, from a value further in, and must not be placed
        // again.
        throw;
    } catch (const std::exception& error) {
        value.Fail(error.what());
    }
}

void FieldType::ReadItem(void* target, const Value& list, std::size_t index, const Coding& coding) const {
    try {
        Read(target, list.Items()[index], coding);
    } catch (const ValueError& error) {
        throw error.Within(fmt::format("[{}]", index));
    }
}

void FieldType::ReadMember(void* target, const Value& member, const Coding& coding) const {
    try {
        Read(target, member, coding);
    } catch (const ValueError& error) {
        throw error.Within(member.Key());
    }
}
