/*
 * Puts a purchase question on screen and waits frame by frame until one of the two operations
 * fills in the answer, or until the sheet is gone, which counts as a refusal.
 */
#include "standins/store_sheet.h"

#include "engine/assets/prefab.h"
#include "engine/text/text.h"
#include "engine/ui/ui_events.h"

REGISTER_TYPE(StoreSheet);

void StoreSheet::Describe(Fields& fields) {
    fields.Required("titleText", titleText);
    fields.Required("priceText", priceText);
    fields.Operation("Buy", [this] { answer = true; });
    fields.Operation("Cancel", [this] { answer = false; });
}

TaskOf<bool> StoreSheet::Ask(std::string title, std::string priceText) {
    const Ref<StoreSheet> sheet = Instantiate<StoreSheet>(Prefab("standins/store_sheet"));
    sheet->node->MakePersistent();
    sheet->titleText->SetText(title);
    sheet->priceText->SetText(priceText);

    // Like a system dialog, it takes touches whatever the game has switched off.
    const bool isGameInputOn = UiEvents::IsEnabled();
    while (sheet && !sheet->answer) {
        // Set anew each frame, so that a game switching its input off during the wait can't leave
        // the sheet deaf.
        UiEvents::SetEnabled(true);
        co_await NextFrame();
    }
    UiEvents::SetEnabled(isGameInputOn);
    if (!sheet) {
        co_return false;
    }
    Destroy(sheet);
    co_return *sheet->answer;
}
