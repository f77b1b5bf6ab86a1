/*
 * Shows the icon and description of a power-up and slides them in from above; without a power-up,
 * Initialize leaves the last ones in place.
 */
#include "game/level_ui/bars/power_top_bar.h"

#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/level/pieces/power_ups/power_up.h"

REGISTER_TYPE(PowerTopBar);

void PowerTopBar::Describe(Fields& fields) {
    SlidingBar::Describe(fields);
    fields.Required("description", description);
    fields.Required("powerIcon", powerIcon);
}

void PowerTopBar::Initialize(const Ref<PowerUp>& power) {
    StylizedPanel::Initialize();
    if (power) {
        powerIcon->SetSprite(power->GetIcon());
        description->SetPhrase(power->GetDescription());
    }
}

void PowerTopBar::Move(bool display) {
    if (display) {
        node->SetActive(true);
    }
    // The node goes off only when the slide has ended, or the way out would not be seen.
    Slide(display, ABOVE_SCREEN).OnComplete([this, display] { node->SetActive(display); });
}
