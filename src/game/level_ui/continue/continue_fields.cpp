#include "game/level_ui/continue/continue_fields.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_groups.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/economy/lives/life_system.h"
#include "game/events/framework/in_game_event_system.h"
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
    const std::shared_ptr<EndGameOffer> offer = EndGameOffers::Instance()->GetOffer(offerIndex);
    // A remote offer may name a phrase that this version lacks.
    descriptionText->SetPhrase(Phrases::Has(offer->offerDescription) ? offer->offerDescription : "EndGameOffers/Moves");

    const Gifts::ConsumableItems& items = offer->bonusInventoryItems;
    boosterLayout->node->SetActive(!items.empty());
    plusImage->SetActive(!items.empty());
    ApplyLayout(static_cast<int>(items.size()));
    for (std::size_t index = 0; index < boosters.size(); ++index) {
        const auto& [icon, countText] = boosters[index];
        icon->node->Parent()->SetActive(index < items.size());
        if (index < items.size()) {
            const Gifts::ConsumableItem& item = *items[index];
            icon->SetSprite(
                InventorySystem::Instance()->GetInventoryItem(Extensions::ToInventoryItemType(item.giftType)).sprite);
            countText->SetText(item.Amount() < 2 ? "" : fmt::format("x{}", item.Amount()));
        }
    }
}

void EndGameOfferField::ApplyLayout(int bonusItemCount) {
    const auto property = std::ranges::find(boosterLayoutProperties, bonusItemCount, &LayoutProperty::bonusItemCount);
    if (property == boosterLayoutProperties.end()) {
        return;
    }
    mainLayout->SetSize({property->mainLayoutWidth, mainLayout->Size().y});
    boosterLayout->node->SetSize({property->boosterLayoutWidth, boosterLayout->node->Size().y});
    boosterLayout->SetSpacing(property->spacing);
    boosterLayout->SetCellSize(property->cellSize);
    for (const BoosterOfferUI& booster : boosters) {
        booster.icon->node->SetSize(property->iconSize);
    }
}

void LifeField::Describe(Fields& fields) {
    fields.Required("descriptionText", descriptionText);
    fields.Required("heartImage", heartImage);
    fields.Required("brokenHeartSprite", brokenHeartSprite);
    fields.Required("infinityHeartSprite", infinityHeartSprite);
}

void LifeField::Initialize() {
    const bool isUnlimited = LifeSystem::Instance()->Mode() == LifeSystemMode::Infinity;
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
        collected.Add(Gifts::BonusLevelScoreItem(1), 1);
    }
    for (const auto& [event, item] : InGameEvents::InGameEventSystem::Instance()->GetCachedInGameEventItems(true)) {
        collected.TryToAdd(event.Get(), item.amount, item.multiplier);
    }
    collected.AddQuestScores();
    for (const Ref<WinStreakBase>& streak : WinStreakSystem::Instance()->ActiveWinStreaks()) {
        if (collected.TryToAdd(streak.Get(), 0)) {
            break;
        }
    }
    const int count = collectedItemsUILayout->SetGoalUIObjects(collected);
    COLLECTED_ROW.Fit(*layout, count);
    return count > 0;
}
