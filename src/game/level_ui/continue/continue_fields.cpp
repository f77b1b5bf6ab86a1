/*
 * Fills the pages of the continue panel: the offer with its boosters, the life at stake, and the
 * row of things collected. For each page the panel turns the node on, calls Initialize and then
 * DisplayField, which fades it in. The row's Initialize can report that it is empty, and then the
 * panel skips the fade and moves on.
 */
#include "game/level_ui/continue/continue_fields.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_groups.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/economy/inventory/inventory_item_type.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/economy/lives/life_system.h"
#include "game/event_face/events.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/level_ui/goal_ui_layout.h"
#include "game/level_ui/icon_row.h"
#include "game/shop/offers/end_game_offers.h"

REGISTER_TYPE(EndGameOfferField);
REGISTER_TYPE(LifeField);
REGISTER_TYPE(CollectedObjectsField);

namespace {

constexpr float FADE_SECONDS = 0.25f;
constexpr IconRow COLLECTED_ROW{.largestCell = 160, .leastSpacing = 5};

} // namespace

void ContinuePanelField::DisplayField() {
    const Ref<CanvasGroup> canvasGroup = node->Get<CanvasGroup>();
    // Ends a fade left from an earlier showing; the new one starts from alpha 0 whatever the
    // group's alpha is now.
    Tween::KillTarget(canvasGroup);
    Tween::Fade(canvasGroup, 1, FADE_SECONDS).From(0);
}

void EndGameOfferField::BoosterOfferUI::Describe(Fields& fields) {
    fields.Required("icon", icon);
    fields.Required("countTex", countTex);
}

void EndGameOfferField::LayoutProperty::Describe(Fields& fields) {
    fields.Required("bonusItemCount", bonusItemCount);
    fields.Required("cellSize", cellSize);
    fields("spacing", spacing);
    fields.Required("boosterLayoutWidth", boosterLayoutWidth);
    fields.Required("mainLayoutWidth", mainLayoutWidth);
    fields.Required("iconSize", iconSize);
}

void EndGameOfferField::Describe(Fields& fields) {
    fields.Required("boosters", boosters);
    fields.Required("boosterLayoutProperties", boosterLayoutProperties);
    fields.Required("boosterLayout", boosterLayout);
    fields.Required("mainLayout", mainLayout);
    fields.Required("plusImage", plusImage);
    fields.Required("descriptionText", descriptionText);
}

void EndGameOfferField::Initialize(int offerIndex) {
    currentEndGameOffer = EndGameOffers::Instance()->GetOffer(offerIndex);
    // A remote offer may name a phrase that this version lacks.
    const std::string& description = currentEndGameOffer->offerDescription;
    descriptionText->SetPhrase(Phrases::Has(description) ? description : "EndGameOffers/Moves");

    const Gifts::ConsumableItems& items = currentEndGameOffer->bonusInventoryItems;
    const int bonusItemCount = static_cast<int>(items.size());
    // An offer of moves alone has no boosters, so their row and the plus sign go together.
    boosterLayout->node->SetActive(bonusItemCount > 0);
    plusImage->SetActive(bonusItemCount > 0);
    // Null when no layout was set up for this count. The sizes then stay as the last offer left
    // them, and each icon keeps its own.
    const LayoutProperty* property = GetLayoutProperty(bonusItemCount);
    if (property) {
        ApplyLayout(*property);
    }
    // Runs over the slots, not the items, so that slots left from a larger offer are hidden. With
    // three slots and two items, slots 0 and 1 are shown and slot 2 is hidden; items beyond the
    // last slot are not shown.
    for (int index = 0; index < static_cast<int>(boosters.size()); ++index) {
        if (index < bonusItemCount) {
            DisplayBooster(index, items[index]->Amount(),
                           property ? property->iconSize : boosters[index].icon->node->Size());
        } else {
            HideBooster(index);
        }
    }
}

const EndGameOfferField::LayoutProperty* EndGameOfferField::GetLayoutProperty(int bonusItemCount) const {
    // The result points into `boosterLayoutProperties`, so it holds only as long as that list is
    // unchanged.
    const auto found = std::ranges::find(boosterLayoutProperties, bonusItemCount, &LayoutProperty::bonusItemCount);
    return found == boosterLayoutProperties.end() ? nullptr : &*found;
}

void EndGameOfferField::ApplyLayout(const LayoutProperty& property) {
    // Only the widths come from the layout; both heights are kept.
    mainLayout->SetSize({property.mainLayoutWidth, mainLayout->Size().y});
    boosterLayout->node->SetSize({property.boosterLayoutWidth, boosterLayout->node->Size().y});
    boosterLayout->SetSpacing(property.spacing);
    boosterLayout->SetCellSize(property.cellSize);
}

void EndGameOfferField::DisplayBooster(int index, int boosterCount, Vec2 iconSize) {
    // Needs `currentEndGameOffer`, which Initialize sets, and an index within both the slots and
    // the items of the offer.
    const auto& [icon, countText] = boosters[index];
    // Undoes an earlier HideBooster, which turns off the whole slot and not just the icon.
    icon->node->Parent()->SetActive(true);
    const Gifts::ConsumableItem& item = *currentEndGameOffer->bonusInventoryItems[index];
    icon->SetSprite(GetItemSprite(Extensions::ToInventoryItemType(item.giftType)));
    // A single booster shows no number: 1 gives an empty text, 3 gives "x3".
    countText->SetText(boosterCount < 2 ? "" : fmt::format("x{}", boosterCount));
    icon->node->SetSize(iconSize);
}

void EndGameOfferField::HideBooster(int index) {
    boosters[index].icon->node->Parent()->SetActive(false);
}

Sprite EndGameOfferField::GetItemSprite(InventoryItemType type) {
    return InventorySystem::Instance()->GetInventoryItem(type).sprite;
}

void LifeField::Describe(Fields& fields) {
    fields.Required("descriptionText", descriptionText);
    fields.Required("heartImage", heartImage);
    fields.Required("brokenHeartSprite", brokenHeartSprite);
    fields.Required("infinityHeartSprite", infinityHeartSprite);
}

void LifeField::Initialize() {
    const bool isUnlimited = LifeSystem::Instance()->Mode() == LifeSystemMode::Infinity;
    // The picture and the phrase depend on the same flag: with unlimited lives, leaving costs
    // nothing, so the page only asks whether the player wants to quit.
    heartImage->SetSprite(isUnlimited ? infinityHeartSprite : brokenHeartSprite);
    descriptionText->SetPhrase(isUnlimited ? "WantToQuit" : "YouWillLoseALife");
}

void CollectedObjectsField::Describe(Fields& fields) {
    fields.Required("collectedItemsUILayout", collectedItemsUILayout);
    fields.Required("layout", layout);
}

bool CollectedObjectsField::Initialize() {
    CollectedObjects collected;
    if (UserDataController::Instance()->IsBonusModeActive()) {
        // Goes in by Add, without the IsReady check, so in bonus mode the row starts with this
        // entry.
        collected.Add(Gifts::BonusLevelScoreItem(1), 1);
    }
    // Events that are not ready to be shown are left out by TryToAdd, so cached items alone do not
    // make the row non-empty.
    for (const auto& [event, item] : InGameEvents::Events::CachedItemsOfTheLevel(true)) {
        collected.TryToAdd(event.Get(), item.amount, item.multiplier);
    }
    collected.AddQuestScores();
    for (const Ref<WinStreakBase>& streak : WinStreakSystem::Instance()->ActiveWinStreaks()) {
        // Stops at the first streak that is accepted, so at most one is listed. It has a total of
        // 0, being at stake itself rather than an amount.
        if (collected.TryToAdd(streak.Get(), 0)) {
            break;
        }
    }
    // The count that the layout returns both sizes the grid and decides whether the page is worth
    // showing.
    const int count = collectedItemsUILayout->SetGoalUIObjects(collected);
    COLLECTED_ROW.Fit(*layout, count);
    return count > 0;
}
