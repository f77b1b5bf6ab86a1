/*
 * Answers how a row in a list of players looks. Apart from a pass holder's name colour, which is a
 * constant, the static getters ask the single instance, which searches one of three lists: by
 * rank, by own row or by season pass. A missing template is an exception, not a default look. The
 * setters apply the results to a text and leave alone what belongs to the caller.
 */
#include "game/ui/catalogs/layout_item_catalog.h"

#include "engine/text/text.h"
#include "engine/text/text_style.h"
#include "game/foundation/constants.h"

#include <stdexcept>

REGISTER_TYPE(Menu::UI::LayoutItemCatalog);

namespace Menu::UI {

namespace {

// The key to compare is passed as a pointer to a member, so one search serves all three lists.
// Among duplicates the first wins. The result refers into the list itself and is valid only while
// that list stays unchanged.
template <class Template, class Key>
const Template& FirstOf(const std::vector<Template>& templates, Key Template::* member, Key value,
                        std::string_view what) {
    const auto found = std::ranges::find(templates, value, member);
    if (found == templates.end()) {
        throw std::runtime_error("LayoutItemCatalog has no " + std::string(what));
    }
    return *found;
}

} // namespace

void LayoutItemCatalog::RankTemplate::Describe(Fields& fields) {
    fields.Required("rank", rank);
    fields("material", material);
    fields("color", color);
    fields("backgroundImage", backgroundImage);
}

void LayoutItemCatalog::ItemTemplate::Describe(Fields& fields) {
    fields.Required("currentUser", currentUser);
    fields("mainTextColor", mainTextColor);
    fields("backgroundImage", backgroundImage);
    fields("innerTextBackgroundImage", innerTextBackgroundImage);
    fields("innerTextColor", innerTextColor);
    fields("outlineColor", outlineColor);
}

void LayoutItemCatalog::ZudOrivTemplate::Describe(Fields& fields) {
    fields.Required("hasZudOriv", hasZudOriv);
    fields("mainTextOutlineMaterial", mainTextOutlineMaterial);
    fields("mainTextCharacterSpacing", mainTextCharacterSpacing);
}

void LayoutItemCatalog::Describe(Fields& fields) {
    fields.Required("rankTemplates", rankTemplates);
    fields.Required("itemTemplates", itemTemplates);
    fields.Required("zudOrivTemplates", zudOrivTemplates);
}

const LayoutItemCatalog::RankTemplate& LayoutItemCatalog::RankOf(int rank) const {
    // With five templates, rank 0 becomes 1 and rank 9 becomes 5. The upper bound is the number of
    // templates, not their highest rank, so the ranks have to run from 1 without gaps. The inner
    // max keeps the bounds in order for an empty list, where the search then throws.
    const int clamped = std::clamp(rank, 1, std::max(1, static_cast<int>(rankTemplates.size())));
    return FirstOf(rankTemplates, &RankTemplate::rank, clamped, "rank template");
}

const LayoutItemCatalog::ItemTemplate& LayoutItemCatalog::ItemOf(bool currentUser) const {
    return FirstOf(itemTemplates, &ItemTemplate::currentUser, currentUser, "row template");
}

const LayoutItemCatalog::ZudOrivTemplate& LayoutItemCatalog::ZudOrivOf(bool hasZudOriv) const {
    return FirstOf(zudOrivTemplates, &ZudOrivTemplate::hasZudOriv, hasZudOriv, "season pass template");
}

Color LayoutItemCatalog::GetRankTextColor(int rank) {
    return Instance()->RankOf(rank).color;
}

std::string LayoutItemCatalog::GetRankTextMaterial(int rank) {
    return Instance()->RankOf(rank).material;
}

Sprite LayoutItemCatalog::GetRankBackgroundImage(int rank) {
    return Instance()->RankOf(rank).backgroundImage;
}

void LayoutItemCatalog::SetRankText(const Ref<Text>& text, int rank, const std::string& shown) {
    text->SetRichText(false);
    text->SetText(shown);
    text->SetColor(GetRankTextColor(rank));
    // The rank's material is the name of a text style, of which only the outline colour is used.
    text->SetOutlineColor(TextStyle::Named(GetRankTextMaterial(rank)).outlineColor);
}

Color LayoutItemCatalog::GetMainTextColor(bool currentUser, bool hasZudOriv) {
    // The constant has to parse as a colour, because the result is dereferenced unchecked.
    return hasZudOriv ? *Color::Parse(Constants::ZUDORIV_TEXT_COLOR) : Instance()->ItemOf(currentUser).mainTextColor;
}

void LayoutItemCatalog::SetNameSpacingAndShine(const Ref<Text>& name, bool hasZudOriv) {
    TextStyle style = name->Style();
    style.letterSpacing = GetMainTextCharacterSpacing(hasZudOriv);
    // Read before the style is set and put back afterwards, so that the caller's colour survives
    // whatever colour the style brings.
    const Color color = name->GetColor();
    name->SetStyle(style);
    name->SetColor(color);
    // Set in both cases, so that a text used again for a player without the pass loses the shine.
    name->SetMaterial(hasZudOriv ? Material::Shine : Material::Normal);
}

void LayoutItemCatalog::SetNameOutlineMaterial(const Ref<Text>& name, bool hasZudOriv) {
    name->SetOutlineOf(GetMainTextOutlineMaterial(hasZudOriv));
}

Sprite LayoutItemCatalog::GetBackgroundImage(bool currentUser) {
    return Instance()->ItemOf(currentUser).backgroundImage;
}

Sprite LayoutItemCatalog::GetInnerBackgroundImage(bool currentUser) {
    return Instance()->ItemOf(currentUser).innerTextBackgroundImage;
}

Color LayoutItemCatalog::GetInnerTextColor(bool currentUser) {
    return Instance()->ItemOf(currentUser).innerTextColor;
}

Color LayoutItemCatalog::GetTitleTextColor(bool currentUser) {
    return Instance()->ItemOf(currentUser).innerTextColor;
}

Color LayoutItemCatalog::GetTextOutlineColor(bool currentUser) {
    return Instance()->ItemOf(currentUser).outlineColor;
}

std::string LayoutItemCatalog::GetMainTextOutlineMaterial(bool hasZudOriv) {
    return Instance()->ZudOrivOf(hasZudOriv).mainTextOutlineMaterial;
}

float LayoutItemCatalog::GetMainTextCharacterSpacing(bool hasZudOriv) {
    return Instance()->ZudOrivOf(hasZudOriv).mainTextCharacterSpacing;
}

} // namespace Menu::UI
