#pragma once

#include "engine/scene/component.h"
#include "game/debug/debugger.h"

class CustomToggle;

/// A row of the modules tab: its toggle shows one module's switch and flips it.
class DebuggerModule : public Component {
public:
    void Describe(Fields& fields) override;
    void OnClick();

protected:
    void Awake() override;

private:
    Debugger::ModuleType moduleType = Debugger::ModuleType::EngineLogger;
    Ref<CustomToggle> toggle;
};
