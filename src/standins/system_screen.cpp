/*
 * Makes its node persistent and has UI events kept on for it.
 */
#include "standins/system_screen.h"

#include "engine/scene/node.h"
#include "engine/ui/ui_events.h"

void SystemScreen::Awake() {
    node->MakePersistent();
    UiEvents::KeepOnWhileActive(node);
}
