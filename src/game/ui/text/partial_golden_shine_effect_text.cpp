/*
 * Writes one sentence into two overlaid labels, with the transparent colour tags swapped between
 * them.
 */
#include "game/ui/text/partial_golden_shine_effect_text.h"

#include "engine/core/fields.h"
#include "engine/core/strings.h"
#include "engine/text/text.h"
#include "game/foundation/constants.h"

REGISTER_TYPE(UI::PartialGoldenShineEffectText);

namespace UI {

namespace {

std::string Transparent(std::string_view text) {
    return fmt::format("{}{}{}", Constants::INVISIBLE_TEXT_COLOR_TAG_START, text,
                       Constants::INVISIBLE_TEXT_COLOR_TAG_END);
}

} // namespace

void PartialGoldenShineEffectText::Describe(Fields& fields) {
    fields.Required("defaultText", defaultText);
    fields.Required("goldenText", goldenText);
}

void PartialGoldenShineEffectText::SetText(std::string_view defaultMessage) {
    defaultText->SetText(defaultMessage);
    // Clears the golden word of an earlier sentence.
    goldenText->SetText("");
}

void PartialGoldenShineEffectText::SetText(std::string_view defaultMessage, std::string_view goldenMessage,
                                           std::string_view separator) {
    std::vector<std::string> parts = Strings::Split(defaultMessage, separator);
    // With "Win * now", the word "gold" and the separator "*", the parts are "Win " and " now".
    // This label hides "gold"; the other shows only "gold". It must be filled first, because the
    // next step wraps the parts themselves in the transparent tags.
    defaultText->SetText(Strings::Join(parts, Transparent(goldenMessage)));
    std::ranges::transform(parts, parts.begin(), Transparent);
    goldenText->SetText(Strings::Join(parts, goldenMessage));
}

} // namespace UI
