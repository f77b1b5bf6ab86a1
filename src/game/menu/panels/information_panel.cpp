/*
 * Fills a panel with a title and a text, and holds back its button for a while after opening. Open
 * leaves the texts alone, so one of the two initializers has to run first, or the panel shows what
 * it held before.
 */
#include "game/menu/panels/information_panel.h"

#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "game/foundation/extensions/tweens.h"

REGISTER_TYPE(InformationPanel);

namespace {

// In milliseconds, so the button starts to appear after one and a half seconds.
constexpr int READING_MS = 1500;

}

void InformationPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("title", title);
    fields.Required("description", description);
}

void InformationPanel::InitializeWithKeys(const std::string& titleKey, const std::string& descriptionKey) {
    InitializeWithValues(Phrases::Get(titleKey), Phrases::Get(descriptionKey));
}

void InformationPanel::InitializeWithValues(const std::string& titleText, const std::string& descriptionText) {
    title->SetText(titleText);
    description->SetText(descriptionText);
}

Task InformationPanel::Open(Action callback) {
    Panel::Open(std::move(callback));
    // The routine is started and not awaited, so Open returns while the button is still hidden.
    DisplayActionButton();
    return {};
}

Routine InformationPanel::DisplayActionButton() {
    // A scale animation left from an earlier opening would go on changing the size, so it is ended
    // before the scale is set to zero.
    Tween::KillTarget(actionButton->node);
    actionButton->node->SetLocalScale(0);
    co_await Delay(READING_MS);
    Extensions::DOJellyScale(actionButton);
}
