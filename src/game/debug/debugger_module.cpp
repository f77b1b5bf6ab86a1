/*
 * Ties one toggle to one module's state in the debugger singleton, which is read on waking and
 * again at each click, so no copy is kept here.
 */
#include "game/debug/debugger_module.h"

#include "engine/core/fields.h"
#include "game/ui/controls/custom_toggle.h"

REGISTER_TYPE(DebuggerModule);

void DebuggerModule::Describe(Fields& fields) {
    fields.Required("moduleType", moduleType);
    fields.Required("toggle", toggle);
}

void DebuggerModule::Awake() {
    toggle->SetIsOnWithoutNotify(Debugger::Debugger::Instance()->GetModuleState(moduleType));
    toggle->SetOnClick(this, [this] { OnClick(); });
}

void DebuggerModule::OnClick() {
    const Ref<Debugger::Debugger>& debugger = Debugger::Debugger::Instance();
    // Shows what `SetModuleState` returns, not the value asked for.
    toggle->SetIsOnWithoutNotify(debugger->SetModuleState(moduleType, !debugger->GetModuleState(moduleType)));
}
