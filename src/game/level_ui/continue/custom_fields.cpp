/*
 * Makes a feature's page from its prefab and puts it first among its siblings when it is shown.
 */
#include "game/level_ui/continue/custom_fields.h"

REGISTER_TYPE(ContinuePanelCustomField);

void ContinuePanelCustomField::Initialize() {
    node->SetAsFirstSibling();
    DisplayField();
}

std::string ContinuePanelCustomField::Progress(int count, int target) {
    return fmt::format("{}/{}", count, target);
}

Ref<ContinuePanelCustomField> IDisplayInCustomField::GetCustomField(const AnyNode& parent) {
    // Once the page is made, the parent of later calls is ignored.
    if (!continuePanelCustomField) {
        continuePanelCustomField = Instantiate<ContinuePanelCustomField>(continuePanelCustomFieldPrefab, parent);
    }
    return continuePanelCustomField;
}
