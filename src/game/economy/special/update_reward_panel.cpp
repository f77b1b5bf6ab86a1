/*
 * Shows the reward that matches a given type and hands it over when the action button is pressed.
 * Initialize fills the panel and ties a copy of the reward to the button; the press queues Claim,
 * which grants, records and flies.
 */
#include "game/economy/special/update_reward_panel.h"

#include "engine/platform/device.h"
#include "engine/text/text.h"
#include "game/economy/flight/reward_pictures.h"
#include "game/economy/game_economy.h"
#include "game/economy/neighbours.h"
#include "game/economy/presentation/claims.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/services/analytics/event_logger.h"

REGISTER_TYPE(UpdateRewardPanel);

void UpdateRewardPanel::UpdateReward::Describe(Fields& fields) {
    fields("type", type);
    fields.Required("gift", gift);
    fields.Required("titleKey", titleKey);
    fields.Required("descriptionKey", descriptionKey);
}

void UpdateRewardPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("layout", layout);
    fields.Required("rewards", rewards);
    fields.Required("title", title);
    fields.Required("description", description);
}

void UpdateRewardPanel::Initialize(RewardType type) {
    const auto found = std::ranges::find(rewards, type, &UpdateReward::type);
    // With no reward set up for the type, the panel closes before any text or button is touched,
    // and no display is logged.
    if (found == rewards.end()) {
        Close();
        return;
    }
    title->SetPhrase(found->titleKey);
    description->SetPhrase(found->descriptionKey);
    for (const auto& item : found->gift.AllItems()) {
        if (!item->As<Gifts::InGameEventItem>()) {
            RewardPictures::Make(item, CurrencyTemplates::LISTED, {.parent = layout, .isCollected = true});
        }
    }
    // Both lambdas hold the reward by value, so the claim does not depend on the iterator, which
    // ends with this method.
    actionButton->SetOnClick(this,
                             [this, reward = *found] { Claims::Queue([=, this] { return Claim(reward); }, true); });
    EventLogger::LogUpdateRewardDisplayed(type);
}

// Reads its own copy of the reward and none of the panel's fields, including after the flight.
Task UpdateRewardPanel::Claim(UpdateReward reward) {
    constexpr auto SOURCE = CurrencyChangeSource::UpdateRewardPanel;
    CommonSignals::SetInputState(false);
    if (!reward.gift.avatars.empty()) {
        GameEconomy::Instance()->CollectItems(reward.gift.avatars, SOURCE);
    }
    // Written ahead of the flight, so it is kept if the flight is interrupted, and ahead of the
    // upload, so that the upload contains it.
    QZPlayerPrefs::SetString(PlayerprefKeys::lastReceivedAppVersion, Device::AppVersion());
    co_await CurrencyObjectController::Instance()->MoveCurrencyObjectsToTargets(SOURCE);
    if (ZubZorphServices::LoggedOn()) {
        Economy::UploadPlayerPrefs();
    }
    EventLogger::LogUpdateRewardClaimed(reward.type);
    CommonSignals::SetInputState(true);
}
