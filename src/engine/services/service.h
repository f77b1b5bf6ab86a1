#pragma once

#include "engine/core/per_run.h"
#include "engine/core/task.h"

#include <stdexcept>
#include <string>
#include <vector>

template <class Interface>
inline std::shared_ptr<Interface> (*serviceFactory)() = nullptr;

/// The outside service behind an interface of this folder: `Service<Haptics>().Impact(...)`. It is made on first use
/// and lasts for the run.
template <class Interface>
Interface& Service() {
    static PerRun<std::shared_ptr<Interface>> service;
    if (!*service) {
        if (!serviceFactory<Interface>) {
            throw std::logic_error("Nothing provides " + TypeName(typeid(Interface)));
        }
        service = serviceFactory<Interface>();
    }
    return **service;
}

/// Says which class serves an interface: `const Provide<Haptics, SilentHaptics> haptics;` at file scope.
template <class Interface, class Implementation>
struct Provide {
    Provide() {
        serviceFactory<Interface> = []() -> std::shared_ptr<Interface> { return std::make_shared<Implementation>(); };
    }
};

/// A named way in which a stand-in can be told to go wrong, by a test or by the driver's `fail NAME on`. Declared at
/// file scope. Like a real outage it lasts across restarts of the game.
class Fault {
public:
    explicit Fault(std::string name);
    Fault(const Fault&) = delete;

    bool IsOn() const { return isOn; }

    /// Throws std::invalid_argument for an unknown name.
    static void Set(const std::string& name, bool on);
    static void ClearAll();
    /// In alphabetical order.
    static std::vector<std::string> Names();

private:
    bool isOn = false;
};
