/*
 * Shows or hides one section of the pass screen by changing its canvas group, tab button and top
 * bar, and queues the section's info panel through the command manager. The pass is reached
 * through the full screen panel, and the info panel through the pass's controller. The derived
 * class's SectionType decides which info panel is used and which section is selected when the
 * screen returns.
 */
#include "game/events/season_pass/ui/section.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/events/season_pass/ui/zud_oriv_ui_controller.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/foundation/commands/command_manager.h"
#include "game/ui/controls/custom_button.h"

namespace ZudOrivScreens {

void Section::Describe(Fields& fields) {
    fields.Required("fullScreenPanel", fullScreenPanel);
    fields("sectionButton", sectionButton);
    fields("topBarBackgroundImage", topBarBackgroundImage);
    fields("topBarBackgroundSprite", topBarBackgroundSprite);
    fields("backgroundImage", backgroundImage);
    fields("backgroundColor", backgroundColor);
    fields("topBarParent", topBarParent);
    fields.Required("sectionParent", sectionParent);
    fields.Required("canvasGroup", canvasGroup);
}

Ref<InGameEvents::ZudOriv> Section::ZudOriv() const {
    return fullScreenPanel->ZudOriv();
}

// Both conditions matter: SetActive changes only the canvas group, so a section left interactable
// under a switched-off parent still counts as inactive.
bool Section::IsActive() const {
    return canvasGroup->Interactable() && sectionParent->IsActiveSelf();
}

// Null when there is no pass or no controller, which makes ShowInfoPanel do nothing.
Ref<Panel> Section::InfoPanel() const {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    const Ref<ZudOrivUIController> controller = pass ? pass->ZudOrivUIController() : nullptr;
    if (!controller) {
        return nullptr;
    }
    switch (SectionType()) {
    case ZudOrivFullScreenPanel::Section::Default:
        return controller->ZudOrivInfoPanel();
    case ZudOrivFullScreenPanel::Section::MastersLeague:
        return controller->MastersLeagueInfoPanel();
    }
    return nullptr;
}

void Section::SetSectionButtonActive(bool isActive) {
    if (sectionButton) {
        sectionButton->node->SetActive(isActive);
    }
}

void Section::SetActive(bool isActive) {
    if (sectionButton) {
        // The tab of the section on show cannot be pressed again; hiding the section frees it.
        sectionButton->SetInteractable(!isActive);
    }
    if (topBarParent) {
        topBarParent->SetActive(isActive);
    }
    // Alpha alone would only make the content invisible; the other two flags stop it from taking
    // input and from blocking touches meant for what lies beneath.
    canvasGroup->SetAlpha(isActive ? 1 : 0);
    canvasGroup->SetInteractable(isActive);
    canvasGroup->SetBlocksRaycasts(isActive);
    // A section being hidden leaves the backgrounds alone, so where sections share an image,
    // hiding one after showing another does not undo the new look.
    if (!isActive) {
        return;
    }
    if (backgroundImage) {
        backgroundImage->SetColor(backgroundColor);
    }
    if (topBarBackgroundImage && topBarBackgroundSprite) {
        topBarBackgroundImage->SetSprite(topBarBackgroundSprite);
    }
}

void Section::ShowInfoPanel() {
    const Ref<Panel> info = InfoPanel();
    if (!info) {
        return;
    }
    const Ref<ZudOrivFullScreenPanel> panel = fullScreenPanel;
    // The panel and type are copied into locals because the callback runs later from the queue; it
    // captures these instead of the section itself, and checks that the panel still exists.
    const ZudOrivFullScreenPanel::Section type = SectionType();
    // The interrupt closes an open pass screen; it comes back on this section once the info has closed.
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(Ref<Panel>(panel),
                                                                         [panel, type] {
                                                                             if (panel) {
                                                                                 panel->SetSectionActive(type, false);
                                                                             }
                                                                             return Task();
                                                                         }),
                                          false, true);
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(info), true, true);
}

} // namespace ZudOrivScreens
