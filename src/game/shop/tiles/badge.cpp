/*
 * Decides whether a product's badge shows and what it says. SetState asks TextOf for the words of
 * the given type, and a type that yields none turns the badge off. RankingTextOf keeps the two
 * ranking phrases in one place, for this badge and for the bundle tile's own mark.
 */
#include "game/shop/tiles/badge.h"

#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "game/foundation/extensions/texts.h"

REGISTER_TYPE(Badge);

namespace {

constexpr int MULTIPLIER_TEXT_SIZE = 55;

/// Nothing when the badge has nothing to say.
std::optional<std::string> TextOf(BadgeType badgeType, const InAppProduct& product, const std::string& content) {
    switch (badgeType) {
    case BadgeType::MostPopularOffer:
    case BadgeType::BestOffer:
        return RankingTextOf(badgeType);
    case BadgeType::MultipliedOffer: {
        // The factor is fixed at 2, the same number that HardCurrencyItemUI::SetMultiplierState
        // puts on the product, so the two must change together.
        const std::string factor = Strings::Replace(Phrases::Get("SpecialOffer/xMultiplier"), "*", "2");
        return Extensions::SetRichTextSize(factor, MULTIPLIER_TEXT_SIZE) + "\n" + Phrases::Get("Store/FirstTime");
    }
    case BadgeType::Discount:
    case BadgeType::Bonus: {
        const std::string& text = badgeType == BadgeType::Discount ? product.offBadgeText : product.bonusBadgeText;
        // The product's text writes a line break as a backslash and an n, which becomes a real one
        // here. An empty text hides the badge.
        return text.empty() ? std::nullopt : std::optional(Strings::Replace(text, "\\n", "\n"));
    }
    case BadgeType::None:
        break;
    }
    return Extensions::Localize(content);
}

} // namespace

std::optional<std::string> RankingTextOf(BadgeType badgeType) {
    if (badgeType == BadgeType::BestOffer) {
        return Phrases::Get("Store/BestValue");
    }
    return badgeType == BadgeType::MostPopularOffer ? std::optional(Phrases::Get("Store/MostPopular")) : std::nullopt;
}

void Badge::Describe(Fields& fields) {
    fields.Required("badgeContentText", badgeContentText);
}

void Badge::SetState(bool isActive, const InAppProduct& inAppProduct, std::optional<BadgeType> badgeType,
                     const std::string& content) {
    if (isActive && badgeType) {
        const std::optional<std::string> text = TextOf(*badgeType, inAppProduct, content);
        // A badge without words is switched off even if the caller asked for it.
        isActive = text.has_value();
        SetBadgeText(text.value_or(""));
    }
    node->SetActive(isActive);
}

void Badge::SetBadgeText(std::string_view text) {
    badgeContentText->SetText(text);
}
