#include "game/events/races/weekly_contest/weekly_contest_racer_item_ui.h"

#include "engine/text/text.h"
#include "engine/text/text_style.h"
#include "engine/ui/image.h"
#include "game/economy/presentation/gift_chest_ui.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/races/ui/race_screens.h"
#include "game/foundation/extensions/texts.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/transport/local_data.h"
#include "game/social/avatars/avatar_image.h"
#include "game/ui/catalogs/layout_item_catalog.h"
#include "game/ui/controls/custom_button.h"

REGISTER_TYPE(InGameEvents::WeeklyContestEvent::RacerItemUI);
REGISTER_TYPE(InGameEvents::WeeklyContestEvent::BarRacerItemUI);

namespace InGameEvents::WeeklyContestEvent {

using Menu::UI::LayoutItemCatalog;

namespace {

constexpr int SHORT_NAME_LENGTH = 10;

} // namespace

void RacerItemUI::Describe(Fields& fields) {
    fields.Required("contentPanel", contentPanel);
    fields.Required("playerNameText", playerNameText);
    fields("shortenName", shortenName);
    fields.Required("scoreText", scoreText);
    fields.Required("userAvatarImage", userAvatarImage);
    fields.Required("rankText", rankText);
    fields("rankTextBackgroundImage", rankTextBackgroundImage);
    fields("uiShiny", uiShiny);
    fields.Required("backgroundImage", backgroundImage);
    fields("scoreBackgroundImage", scoreBackgroundImage);
    fields("rewardParent", rewardParent);
    fields("chestReward", chestReward);
    fields("packageReward", packageReward);
}

Ref<InGameEvents::WeeklyContest> RacerItemUI::Contest() {
    if (!weeklyContest) {
        weeklyContest = InGameEventSystem::Instance()->GetInGameEvent<InGameEvents::WeeklyContest>();
    }
    return weeklyContest;
}

void RacerItemUI::SetRacer(int rank, std::shared_ptr<Racer> shown) {
    racer = std::move(shown);
    SetBackgroundImage(racer->isCurrentPlayer);
    SetRankField(rank);
    SetAvatar();
    SetRacerNameTextStyle(racer->isCurrentPlayer);
    SetScoreText(racer->isCurrentPlayer);
    SetReward(rank);
    SetName();
}

void RacerItemUI::SetRankField(int rank) {
    rankText->SetRichText(false);
    rankText->SetText(std::to_string(rank));
    rankText->SetColor(LayoutItemCatalog::GetRankTextColor(rank));
    rankText->SetOutlineColor(TextStyle::Named(LayoutItemCatalog::GetRankTextMaterial(rank)).outlineColor);
    if (rankTextBackgroundImage) {
        const Sprite& badge = LayoutItemCatalog::GetRankBackgroundImage(rank);
        rankTextBackgroundImage->SetEnabled(bool(badge));
        if (badge) {
            rankTextBackgroundImage->SetSprite(badge);
        }
    }
}

void RacerItemUI::SetBackgroundImage(bool isCurrentPlayer) {
    backgroundImage->SetSprite(LayoutItemCatalog::GetBackgroundImage(isCurrentPlayer));
}

void RacerItemUI::SetScoreText(bool isCurrentPlayer) {
    scoreText->SetText(std::to_string(racer->score));
    scoreText->SetColor(LayoutItemCatalog::GetMainTextColor(isCurrentPlayer, false));
    if (scoreBackgroundImage) {
        scoreBackgroundImage->SetSprite(LayoutItemCatalog::GetInnerBackgroundImage(isCurrentPlayer));
    }
}

void RacerItemUI::SetAvatar() {
    userAvatarImage->Initialize(racer->isCurrentPlayer
                                    ? std::optional<int>(QZPlayerPrefs::GetInt(PlayerprefKeys::selectedAvatar, 0))
                                    : racer->avatarId);
}

void RacerItemUI::SetName() {
    const std::string name = racer->isCurrentPlayer ? LocalData::NickName() : racer->nickname;
    const std::string shown = shortenName ? ::Extensions::Shorten(name, SHORT_NAME_LENGTH) : name;
    playerNameText->SetRichText(false);
    if (playerNameText->GetText() != shown) {
        playerNameText->SetText(shown);
    }
}

void RacerItemUI::SetRacerNameTextStyle(bool isCurrentPlayer) {
    const bool hasPassLook = RaceScreens::ShowsGoldenName(*racer);
    if (uiShiny) {
        uiShiny->SetActive(hasPassLook);
    }
    RaceScreens::SetRowNameStyle(*playerNameText, hasPassLook,
                                 LayoutItemCatalog::GetMainTextColor(isCurrentPlayer, hasPassLook));
}

void RacerItemUI::SetReward(int rank) {
    const std::shared_ptr<Gifts::Gift> gift = Contest() ? Contest()->GetGift(rank - 1) : nullptr;
    if (rewardParent) {
        rewardParent->SetActive(gift != nullptr);
    }
    if (!gift) {
        return;
    }
    switch (gift->Source()) {
    case Gifts::CollectionSource::Box:
        if (packageReward) {
            packageReward->RemoveAllListeners();
            packageReward->node->SetActive(true);
        }
        if (chestReward) {
            chestReward->node->SetActive(false);
        }
        break;
    case Gifts::CollectionSource::Chest:
        if (chestReward) {
            chestReward->node->SetActive(true);
            chestReward->Initialize(gift->collectionInfo.value_or(Gifts::CollectionInfo()), Gifts::LockType::Default,
                                    Gifts::GiftBundleObjectState::Close, gift);
        }
        if (packageReward) {
            packageReward->node->SetActive(false);
        }
        break;
    default:
        break;
    }
}

void RacerItemUI::ResetContentPanelPosition() {
    if (racer && racer->isCurrentPlayer && contentPanel->Parent() != node) {
        contentPanel->SetParent(node, false);
        contentPanel->SetLocalPosition({0, 0});
    }
}

void BarRacerItemUI::SetRacer(int rank, std::shared_ptr<Racer> shown) {
    racer = std::move(shown);
    SetBackgroundImage(racer->isCurrentPlayer);
    SetRankField(rank);
    SetScoreText(racer->isCurrentPlayer);
    SetAvatar();
    SetName();
    SetRacerNameTextStyle(racer->isCurrentPlayer);
}

void BarRacerItemUI::SetRankField(int rank) {
    rankText->SetText(std::to_string(rank));
}

} // namespace InGameEvents::WeeklyContestEvent
