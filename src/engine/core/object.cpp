#include "engine/core/object.h"

#include "engine/core/ref.h"

#include <cstdlib>
#include <cxxabi.h>

namespace {
std::uint64_t lastInstanceId = 0;
}

Object::Object() : anchor(new Anchor{.object = this, .id = ++lastInstanceId, .holders = 1}) {}

Object::~Object() {
    KillRefs();
    Anchor::Release(anchor);
}

std::string Object::DebugName() const {
    return TypeName(typeid(*this));
}

std::string TypeName(const std::type_info& type) {
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                     std::free);
    return name ? name.get() : type.name();
}

void RefBase::ThrowUnusable(const std::type_info& type) const {
    throw DeadReference("Used " + std::string(anchor ? "a destroyed " : "an empty reference to ") + TypeName(type));
}
