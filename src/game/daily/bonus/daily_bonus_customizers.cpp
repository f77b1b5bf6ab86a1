/*
 * Fills in the looks of the pop-up's texts: the header takes its words from the template in use,
 * and a field gives its listed texts their underlay colours.
 */
#include "game/daily/bonus/daily_bonus_customizers.h"

#include "engine/text/text.h"
#include "game/daily/bonus/daily_bonus_system.h"
#include "game/daily/bonus/daily_bonus_templates.h"

REGISTER_TYPE(DailyBonus::DailyBonusHeaderText);
REGISTER_TYPE(DailyBonus::DailyBonusFieldCustomizer);
REGISTER_TYPE(DailyBonus::DailyBonusDayCustomizer);

namespace DailyBonus {

void DailyBonusHeaderText::Describe(Fields& fields) {
    fields.Required("headerText", headerText);
}

void DailyBonusHeaderText::OnEnable() {
    const auto& system = DailyBonusSystem::Instance();
    // Looked up on every enable, so another template shows its words the next time. Without a
    // system or a template the title is emptied.
    const DailyBonusTemplate* look = system ? system->Template() : nullptr;
    headerText->SetText(look ? look->GetLocalizedText("Header") : "");
}

void DailyBonusFieldCustomizer::TextFieldProperties::Describe(Fields& fields) {
    fields.Required("text", text);
    fields.Required("textColor", textColor);
}

void DailyBonusFieldCustomizer::Describe(Fields& fields) {
    fields("textFieldProperties", textFieldProperties);
}

void DailyBonusFieldCustomizer::Awake() {
    for (const TextFieldProperties& properties : textFieldProperties) {
        // Despite its name, textColor goes to the underlay and not to the letters.
        properties.text->SetUnderlayColor(properties.textColor);
    }
}

void DailyBonusDayCustomizer::Describe(Fields& fields) {
    // Keeps the base class's list of texts among the fields of a day.
    DailyBonusFieldCustomizer::Describe(fields);
    fields.Required("dayIndicatorText", dayIndicatorText);
}

} // namespace DailyBonus
