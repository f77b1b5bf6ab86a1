/*
 * Registers the panel and the text that Initialize fills.
 */
#include "game/menu/widgets/tutorial_message_panel.h"

#include "engine/core/fields.h"

REGISTER_TYPE(TutorialMessagePanel);

void TutorialMessagePanel::Describe(Fields& fields) {
    fields.Required("messageText", messageText);
}
