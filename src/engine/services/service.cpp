/*
 * Keeps a registry from each fault's name to its object, through which `Set`, `ClearAll` and
 * `Names` reach faults declared elsewhere.
 */
#include "engine/services/service.h"

#include <map>

#include <fmt/format.h>

namespace {

// A static inside a function exists from its first call, so faults at file scope in other sources
// can register whatever the order of initialisation.
std::map<std::string, Fault*>& Faults() {
    static std::map<std::string, Fault*> faults;
    return faults;
}

} // namespace

Fault::Fault(std::string name) {
    Faults()[std::move(name)] = this;
}

void Fault::Set(const std::string& name, bool on) {
    const auto fault = Faults().find(name);
    if (fault == Faults().end()) {
        throw std::invalid_argument(
            fmt::format("No fault is called '{}'; there are: {}", name, fmt::join(Names(), ", ")));
    }
    fault->second->isOn = on;
}

void Fault::ClearAll() {
    for (const auto& [name, fault] : Faults()) {
        fault->isOn = false;
    }
}

std::vector<std::string> Fault::Names() {
    std::vector<std::string> names;
    for (const auto& [name, fault] : Faults()) {
        names.push_back(name);
    }
    return names;
}
