/*
 * Fills in two parts of the team journey page: the team's header with its total, and a member's
 * row in the list. In the header, InitializeProgress counts the total from the last shown score up
 * to the current one and then lets the rewards field follow. A row is filled by SetRacer, which
 * stores the score record first because the smaller setters read it from there. Reward icons are
 * borrowed from CurrencyObjectController and tracked in poolObjects, so a refill gives the old
 * ones back before it takes new ones.
 */
#include "game/events/offer_path_team/team_journey/team_progress_field.h"

#include "engine/animation/tween.h"
#include "engine/text/text.h"
#include "engine/text/text_style.h"
#include "engine/ui/image.h"
#include "game/economy/flight/currency_object.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/offer_path_team/team_journey/rewards_field.h"
#include "game/events/offer_path_team/team_journey/team_journey.h"
#include "game/events/races/ui/race_screens.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/foundation/scoped_input_off.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/services/team_service.h"
#include "game/server/transport/local_data.h"
#include "game/social/avatars/avatar_image.h"
#include "game/ui/catalogs/layout_item_catalog.h"

REGISTER_TYPE(InGameEvents::TeamJourneyEvent::TeamProgressField);
REGISTER_TYPE(InGameEvents::TeamJourneyEvent::RacerItemUI);

namespace InGameEvents::TeamJourneyEvent {

namespace {

namespace Track = IStageBasedAdditions;
using Menu::UI::LayoutItemCatalog;

constexpr float COUNT_SECONDS = 0.5f;
constexpr float PROGRESS_SECONDS = 0.5f;
constexpr float COMPLETED_POP_SECONDS = 0.5f;
// Passed to the OutBack ease, which runs past full size before it settles at scale 1.
constexpr float COMPLETED_OVERSHOOT = 1.1f;
constexpr int REWARD_ICON_TEMPLATE = 3;
constexpr float REWARD_ICON_SIZE = 145;

} // namespace

void TeamProgressField::Describe(Fields& fields) {
    fields.Required("rewardsField", rewardsField);
    fields.Required("teamNameText", teamNameText);
    fields.Required("teamAvatarImage", teamAvatarImage);
    fields.Required("scoreArea", scoreArea);
    fields.Required("teamCurrentScoreText", teamCurrentScoreText);
    fields.Required("teamMaxScoreText", teamMaxScoreText);
    fields.Required("completedText", completedText);
}

void TeamProgressField::InitializeIdentity() {
    auto& teams = ZubZorphServices::TeamService();
    // A team's name is its founder's words.
    teamNameText->SetRichText(false);
    // With rich text off, markup typed into a team name stays plain characters and does not
    // restyle the header.
    teamNameText->SetText(teams.TeamName());
    teamAvatarImage->Initialize(teams.TeamAvatar());
}

Task TeamProgressField::InitializeProgress(Ref<TeamJourney> journey) {
    // Lives in the coroutine's frame, so it holds through the count and the rewards field's own
    // progress, and is released on the early co_return too.
    const ScopedInputOff inputOff;
    // The component may be gone when the tween's wait ends, so this handle is tested before a
    // member is touched again.
    const Ref<TeamProgressField> self = this;
    const int shown = Track::LastShownScore(*journey);
    const int total = Track::CurrentScore(*journey);
    const int maximum = Track::MaxScore(*journey);
    teamMaxScoreText->SetText(std::to_string(maximum));
    // With a maximum of 60, a last shown score of 40 and a total of 70, the text counts from 40 to
    // 60 and the completed text pops in. With a total of 50 it stops at 50 and the score area
    // stays.
    if (shown < maximum) {
        scoreArea->SetActive(true);
        completedText->SetActive(false);
        if (shown < total) {
            const int end = std::min(total, maximum);
            co_await Tween::Value(this, static_cast<float>(shown), static_cast<float>(end), COUNT_SECONDS,
                                  [self](float value) {
                                      if (self) {
                                          self->teamCurrentScoreText->SetText(std::to_string(static_cast<int>(value)));
                                      }
                                  })
                .SetEase(Ease::Linear)
                .Await(Lifetime());
            if (!self) {
                co_return;
            }
            // The tween cuts fractions off, so a last step of 59.9 would read 59; the exact end is
            // written once more.
            teamCurrentScoreText->SetText(std::to_string(end));
            if (end == maximum) {
                ShowCompletedText(true);
            }
        } else {
            // Nothing new to count: the total equals the last shown score or lies below it.
            teamCurrentScoreText->SetText(std::to_string(total));
        }
    } else {
        // The maximum had already been shown earlier, so the completed text appears without its
        // pop.
        ShowCompletedText(false);
    }
    co_await rewardsField->Initialize(journey, PROGRESS_SECONDS);
}

void TeamProgressField::ShowCompletedText(bool withAnimation) {
    scoreArea->SetActive(false);
    completedText->SetActive(true);
    if (withAnimation) {
        // An earlier tween on the text has to end first, or it could go on writing the scale that
        // the new pop starts from 0.
        Tween::KillTarget(completedText, true);
        completedText->SetLocalScale(0);
        Tween::Scale(completedText, 1, COMPLETED_POP_SECONDS).SetEase(Ease::OutBack, COMPLETED_OVERSHOOT);
    } else {
        completedText->SetLocalScale(1);
    }
}

void RacerItemUI::Describe(Fields& fields) {
    fields.Required("contentPanel", contentPanel);
    fields.Required("playerNameText", playerNameText);
    fields.Required("scoreText", scoreText);
    fields.Required("userAvatarImage", userAvatarImage);
    fields.Required("rankText", rankText);
    fields.Required("rankTextBackgroundImage", rankTextBackgroundImage);
    fields.Required("uiShiny", uiShiny);
    fields.Required("backgroundImage", backgroundImage);
    fields.Required("scoreBackgroundImage", scoreBackgroundImage);
    fields.Required("rewardParent", rewardParent);
}

// Ranks count from 1. The gift depends on the contribution as well as the rank: a member ranked
// second with a score of 0 gets no reward icons.
void RacerItemUI::SetRacer(int rank, const UserScore& details) {
    userDetails = details;
    const bool isCurrentPlayer = userDetails.IsCurrentPlayer();
    SetBackgroundImage(isCurrentPlayer);
    SetRankField(rank);
    SetAvatar();
    SetRacerNameTextStyle(isCurrentPlayer);
    SetScoreText(isCurrentPlayer);
    SetReward(rank, userDetails.userScore > 0);
    SetName();
}

void RacerItemUI::SetBackgroundImage(bool isCurrentPlayer) {
    backgroundImage->SetSprite(LayoutItemCatalog::GetBackgroundImage(isCurrentPlayer));
}

void RacerItemUI::SetRankField(int rank) {
    rankText->SetText(std::to_string(rank));
    rankText->SetColor(LayoutItemCatalog::GetRankTextColor(rank));
    rankText->SetOutlineColor(TextStyle::Named(LayoutItemCatalog::GetRankTextMaterial(rank)).outlineColor);
    const Sprite& badge = LayoutItemCatalog::GetRankBackgroundImage(rank);
    // A row can be refilled with another rank, so a rank without a badge switches the image off,
    // and one with a badge switches it on again.
    rankTextBackgroundImage->SetEnabled(bool(badge));
    if (badge) {
        rankTextBackgroundImage->SetSprite(badge);
    }
}

void RacerItemUI::SetAvatar() {
    // The player's own avatar comes from the stored preference, not from the server's record. For
    // another member without an avatar id, the empty optional is passed on to the image.
    const std::optional<int> id =
        userDetails.IsCurrentPlayer()
            ? std::optional<int>(QZPlayerPrefs::GetInt(PlayerprefKeys::selectedAvatar, 0))
            : (userDetails.userAvatarId ? std::optional<int>(static_cast<int>(*userDetails.userAvatarId))
                                        : std::nullopt);
    userAvatarImage->Initialize(id);
}

void RacerItemUI::SetRacerNameTextStyle(bool isCurrentPlayer) {
    const auto pass = InGameEventSystem::Instance()->GetInGameEvent<ZudOriv>();
    // The player's own row also qualifies through the locally known event, if that is active and
    // offers the golden name. Other rows depend on their score record alone.
    const bool hasPass =
        (isCurrentPlayer && pass && pass->eventState == InGameEventState::Active && pass->IsGoldenNameAvailable()) ||
        userDetails.HasZudOriv();
    uiShiny->SetActive(hasPass);
    RaceScreens::SetRowNameStyle(*playerNameText, hasPass,
                                 LayoutItemCatalog::GetMainTextColor(isCurrentPlayer, hasPass));
}

void RacerItemUI::SetScoreText(bool isCurrentPlayer) {
    scoreText->SetText(std::to_string(userDetails.userScore));
    // The second argument is fixed to false, so the score keeps the plain row colour even where
    // the name has the golden style.
    scoreText->SetColor(LayoutItemCatalog::GetMainTextColor(isCurrentPlayer, false));
    scoreBackgroundImage->SetSprite(LayoutItemCatalog::GetInnerBackgroundImage(isCurrentPlayer));
}

void RacerItemUI::SetReward(int rank, bool isEligibleForReward) {
    // Runs before the early returns, so a row that no longer earns a gift does not keep the icons
    // of its last filling.
    ResetPoolObjects();
    if (!isEligibleForReward) {
        rewardParent->SetActive(false);
        return;
    }
    const auto journey = InGameEventSystem::Instance()->GetInGameEvent<TeamJourney>();
    const auto& gifts = journey->JourneyStages().rankGifts;
    // Rank 1 reads gifts[0]. With three rank gifts, rank 4 yields a null gift, and the reward
    // parent is hidden.
    const std::shared_ptr<Gifts::Gift> gift =
        rank >= 1 && rank <= std::ssize(gifts) ? gifts[rank - 1] : std::shared_ptr<Gifts::Gift>();
    rewardParent->SetActive(gift != nullptr);
    if (!gift) {
        return;
    }
    for (const auto& item : gift->CurrencyObjectItems()) {
        // Token multipliers get no icon; the gift's other items are still shown.
        if (item->As<Gifts::InGameEventTokenMultiplier>()) {
            continue;
        }
        const Ref<CurrencyObject> icon = CurrencyObjectController::Instance()->GetCurrencyObject(
            REWARD_ICON_TEMPLATE, item,
            {.parent = rewardParent, .rectSize = REWARD_ICON_SIZE, .isCollected = false, .autoDisable = false});
        // ResetPoolObjects finds borrowed icons through this list alone, so an icon left out of it
        // would not be given back.
        poolObjects.push_back(icon->node);
    }
}

void RacerItemUI::SetName() {
    // The player's own name is read locally, so the row does not depend on the nickname in the
    // server's record.
    const std::string name = userDetails.IsCurrentPlayer() ? LocalData::NickName() : userDetails.userNickName;
    // Other players' words are shown as they typed them.
    playerNameText->SetRichText(false);
    if (playerNameText->GetText() != name) {
        playerNameText->SetText(name);
    }
}

// Gives the borrowed icons back: each is taken off the controller's lists and then disabled. Nodes
// that no longer exist are skipped, and the emptied list makes a second call harmless.
void RacerItemUI::ResetPoolObjects() {
    for (const Ref<Node>& object : poolObjects) {
        if (!object) {
            continue;
        }
        if (const Ref<CurrencyObject> currency = object->Get<CurrencyObject>()) {
            CurrencyObjectController::Instance()->RemoveFromCurrencyObjectsLists(currency);
            currency->Disable();
        }
    }
    poolObjects.clear();
}

void RacerItemUI::ResetContentPanelPosition() {
    // Does nothing for other members' rows or for content already in place, so it can be called
    // repeatedly. After a move the local position is zeroed, or the content would sit off its row.
    if (IsCurrentPlayer() && contentPanel->Parent() != node) {
        contentPanel->SetParent(node, false);
        contentPanel->SetLocalPosition(Vec2(0));
    }
}

} // namespace InGameEvents::TeamJourneyEvent
