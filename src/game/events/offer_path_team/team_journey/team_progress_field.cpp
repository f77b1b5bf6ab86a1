#include "game/events/offer_path_team/team_journey/team_progress_field.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/economy/flight/currency_object.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/presentation/gift_chest_ui.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/offer_path_team/team_journey/team_journey.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/foundation/scoped_input_off.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/server/services/team_service.h"
#include "game/server/transport/local_data.h"
#include "game/social/avatars/avatar_image.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/controls/custom_slider.h"
#include "game/ui/messages/warning_message_text.h"

REGISTER_TYPE(InGameEvents::TeamJourneyEvent::TeamProgressField);
REGISTER_TYPE(InGameEvents::TeamJourneyEvent::RacerItemUI);

namespace InGameEvents::TeamJourneyEvent {

namespace {

namespace Track = IStageBasedAdditions;

constexpr float SLICE_START = 0.09f;
constexpr float SLICE_FILL = 0.515f;
constexpr float COUNT_SECONDS = 0.5f;
constexpr float PROGRESS_SECONDS = 0.5f;
constexpr float COMPLETED_POP_SECONDS = 0.5f;
constexpr float COMPLETED_OVERSHOOT = 1.1f;
constexpr int REWARD_ICON_TEMPLATE = 3;
constexpr float REWARD_ICON_SIZE = 145;

bool IsRatioFull(float ratio) {
    const float tolerance =
        std::max(1e-6f * std::max(std::abs(ratio), 1.0f), 8 * std::numeric_limits<float>::denorm_min());
    return std::abs(ratio - 1) <= tolerance;
}

/// Where the bar stands for the journey's total, or for what was last shown.
float TargetOf(TeamJourney& journey, int score) {
    if (score >= Track::MaxScore(journey) && Track::MaxScore(journey) > 0) {
        return 1;
    }
    const int stage = Track::GetStageIndex(journey, score);
    return BarPosition(journey.StageCount(), stage, Track::GetStageCompleteRatio(journey, stage, score));
}

} // namespace

float BarPosition(int stageCount, int stageIndex, float ratio) {
    if (stageCount <= 0) {
        return 0;
    }
    const float slice = 1.0f / static_cast<float>(stageCount);
    return static_cast<float>(stageIndex) * slice + SLICE_START + ratio * slice * SLICE_FILL;
}

void TeamProgressField::Describe(Fields& fields) {
    fields.Required("teamNameText", teamNameText);
    fields.Required("teamAvatarImage", teamAvatarImage);
    fields.Required("scoreArea", scoreArea);
    fields.Required("teamCurrentScoreText", teamCurrentScoreText);
    fields.Required("teamMaxScoreText", teamMaxScoreText);
    fields.Required("completedText", completedText);
    fields.Required("rewardIndicators", rewardIndicators);
    fields.Required("progressBar", progressBar);
    fields.Required("progressBarBackgroundImage", progressBarBackgroundImage);
    fields.Required("progressBarFillImage", progressBarFillImage);
    fields.Required("teamJourneyTokenImage", teamJourneyTokenImage);
}

void TeamProgressField::InitializeIdentity() {
    auto& teams = ZubZorphServices::TeamService();
    // A team's name is its founder's words.
    teamNameText->SetRichText(false);
    teamNameText->SetText(teams.TeamName());
    teamAvatarImage->Initialize(teams.TeamAvatar());
}

Task TeamProgressField::InitializeProgress(Ref<TeamJourney> journey) {
    const ScopedInputOff inputOff;
    const Ref<TeamProgressField> self = this;
    const int shown = Track::LastShownScore(*journey);
    const int total = Track::CurrentScore(*journey);
    const int maximum = Track::MaxScore(*journey);
    teamMaxScoreText->SetText(std::to_string(maximum));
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
            teamCurrentScoreText->SetText(std::to_string(end));
            if (end == maximum) {
                ShowCompletedText(true);
            }
        } else {
            teamCurrentScoreText->SetText(std::to_string(total));
        }
    } else {
        ShowCompletedText(false);
    }
    co_await InitializeRewards(journey, PROGRESS_SECONDS);
}

void TeamProgressField::ShowCompletedText(bool withAnimation) {
    scoreArea->SetActive(false);
    completedText->SetActive(true);
    if (withAnimation) {
        Tween::KillTarget(completedText, true);
        completedText->SetLocalScale(0);
        Tween::Scale(completedText, 1, COMPLETED_POP_SECONDS).SetEase(Ease::OutBack, COMPLETED_OVERSHOOT);
    } else {
        completedText->SetLocalScale(1);
    }
}

Task TeamProgressField::InitializeRewards(Ref<TeamJourney> journey, float duration) {
    for (int stage = 0; stage < std::ssize(rewardIndicators); ++stage) {
        InitializeIndicator(*journey, stage);
    }
    co_await InitializeProgressBar(journey, duration);
    if (!journey) {
        co_return;
    }
    for (int stage = 0; stage < std::ssize(rewardIndicators); ++stage) {
        SetChestMaterial(*journey, stage);
    }
}

Task TeamProgressField::InitializeProgressBar(Ref<TeamJourney> journey, float duration) {
    if (Track::LastShownScore(*journey) >= Track::CurrentScore(*journey)) {
        co_await SetProgress(journey, false, 0);
    } else {
        co_await SetProgress(journey, true, duration);
    }
    if (!journey) {
        co_return;
    }
    const bool isGrey = journey->eventState == InGameEventState::Completed && !Track::AreAllStagesCompleted(*journey);
    const Material material = isGrey ? Material::Grey : Material::Normal;
    progressBarBackgroundImage->SetMaterial(material);
    progressBarFillImage->SetMaterial(material);
    teamJourneyTokenImage->SetMaterial(material);
}

Task TeamProgressField::SetProgress(Ref<TeamJourney> journey, bool withAnimation, float duration) {
    const float target = TargetOf(*journey, Track::CurrentScore(*journey));
    if (!withAnimation) {
        progressBar->SetValue(target);
        co_return;
    }
    const int shownStage = Track::LastShowedStageIndex(*journey);
    const int shownScore = Track::LastShownScore(*journey);
    const float shownRatio = Track::GetStageCompleteRatio(*journey, shownStage, shownScore);
    const float start = shownStage == journey->StageCount() - 1 && IsRatioFull(shownRatio)
                            ? 1
                            : BarPosition(journey->StageCount(), shownStage, shownRatio);
    progressBar->SetValue(start);
    const Ref<TeamProgressField> self = this;
    co_await Tween::Value(this, start, target, duration,
                          [self, journey](float value) {
                              if (self && journey) {
                                  self->progressBar->SetValue(value);
                                  self->UnlockPassedChests(*journey);
                              }
                          })
        .SetEase(Ease::Linear)
        .Await(Lifetime());
    if (self && journey) {
        progressBar->SetValue(target);
        UnlockPassedChests(*journey);
    }
}

void TeamProgressField::UnlockPassedChests(TeamJourney& journey) {
    const int count = journey.StageCount();
    for (int stage = 0; stage < std::ssize(rewardIndicators) && stage < count; ++stage) {
        const auto& indicator = rewardIndicators[stage];
        const float passedAt = static_cast<float>(stage + 1) / static_cast<float>(count);
        if (!indicator->IsClaimed() && !indicator->IsUnlocked() && progressBar->Value() >= passedAt - 1e-4f &&
            Track::IsStageCompleted(journey, stage)) {
            SetClaimButtonState(stage, journey.eventState != InGameEventState::Completed,
                                journey.IsEligibleToClaimAnyGifts());
        }
    }
}

void TeamProgressField::InitializeIndicator(TeamJourney& journey, int stageIndex) {
    const Ref<Gifts::UI::InteractableGiftChestUI>& indicator = rewardIndicators[stageIndex];
    if (stageIndex >= journey.StageCount()) {
        indicator->node->SetActive(false);
        return;
    }
    indicator->node->SetActive(true);
    const int total = Track::CurrentScore(journey);
    const int threshold = Track::GetCumulativeRequiredScore(journey, stageIndex);
    const bool isCollected = journey.IsGiftCollected(stageIndex);
    const bool isAnimationPending = Track::LastShowedStageIndex(journey) < Track::GetStageIndex(journey, total) ||
                                    Track::LastShownScore(journey) < total;
    bool isClaimable = !isCollected && !isAnimationPending && Track::IsStageCompleted(journey, stageIndex);
    const std::shared_ptr<Gifts::Gift> gift = journey.StageGift(stageIndex);
    indicator->Initialize(gift->collectionInfo.value_or(Gifts::CollectionInfo()), Gifts::LockType::Default,
                          Gifts::GiftBundleObjectState::Close, gift);
    indicator->SetScoreText(threshold);
    if (journey.eventState == InGameEventState::Completed) {
        isClaimable = false;
    }
    indicator->SetInteractableState(isCollected   ? Gifts::GiftBundleInteractableState::Claimed
                                    : isClaimable ? Gifts::GiftBundleInteractableState::Claimable
                                                  : Gifts::GiftBundleInteractableState::None);
    indicator->SetShineEffectState(isClaimable && journey.IsEligibleToClaimAnyGifts());
    const Ref<TeamJourney> event = &journey;
    indicator->SetClaimButton([this, event, stageIndex] {
        if (event) {
            ClaimRewards(event, stageIndex);
        }
    });
}

void TeamProgressField::SetClaimButtonState(int stageIndex, bool isActive, bool isShineEffectActive) {
    const auto& indicator = rewardIndicators[stageIndex];
    indicator->SetInteractableState(isActive ? Gifts::GiftBundleInteractableState::Claimable
                                             : Gifts::GiftBundleInteractableState::None);
    indicator->SetShineEffectState(isShineEffectActive);
}

void TeamProgressField::ClaimRewards(Ref<TeamJourney> journey, int stageIndex) {
    if (!journey->IsEligibleToClaimAnyGifts()) {
        WarningMessageText::Warning(Phrases::Get("InGameEvents/TeamJourney/Warning/NoContribution"));
        return;
    }
    const auto& indicator = rewardIndicators[stageIndex];
    indicator->SetInteractableState(Gifts::GiftBundleInteractableState::Claimed);
    journey->ClaimGift(stageIndex, indicator->node);
}

void TeamProgressField::SetChestMaterial(TeamJourney& journey, int stageIndex) {
    if (stageIndex >= journey.StageCount()) {
        return;
    }
    const bool isMissed = journey.eventState == InGameEventState::Completed &&
                          (!Track::IsStageCompleted(journey, stageIndex) || !journey.IsEligibleToClaimAnyGifts());
    rewardIndicators[stageIndex]->SetChestMaterial(isMissed);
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
    fields.Required("playerBackground", playerBackground);
    fields.Required("otherBackground", otherBackground);
    fields.Required("playerScoreBackground", playerScoreBackground);
    fields.Required("otherScoreBackground", otherScoreBackground);
    fields("rankBadges", rankBadges);
}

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
    backgroundImage->SetSprite(isCurrentPlayer ? playerBackground : otherBackground);
}

void RacerItemUI::SetRankField(int rank) {
    rankText->SetText(std::to_string(rank));
    const bool hasBadge = rank >= 1 && rank <= std::ssize(rankBadges);
    rankTextBackgroundImage->SetEnabled(hasBadge);
    if (hasBadge) {
        rankTextBackgroundImage->SetSprite(rankBadges[rank - 1]);
    }
}

void RacerItemUI::SetAvatar() {
    const std::optional<int> id =
        userDetails.IsCurrentPlayer()
            ? std::optional<int>(QZPlayerPrefs::GetInt(PlayerprefKeys::selectedAvatar, 0))
            : (userDetails.userAvatarId ? std::optional<int>(static_cast<int>(*userDetails.userAvatarId))
                                        : std::nullopt);
    userAvatarImage->Initialize(id);
}

void RacerItemUI::SetRacerNameTextStyle(bool isCurrentPlayer) {
    const auto pass = InGameEventSystem::Instance()->GetInGameEvent<ZudOriv>();
    const bool hasPass =
        (isCurrentPlayer && pass && pass->eventState == InGameEventState::Active && pass->IsGoldenNameAvailable()) ||
        userDetails.HasZudOriv();
    uiShiny->SetActive(hasPass);
}

void RacerItemUI::SetScoreText(bool isCurrentPlayer) {
    scoreText->SetText(std::to_string(userDetails.userScore));
    scoreBackgroundImage->SetSprite(isCurrentPlayer ? playerScoreBackground : otherScoreBackground);
}

void RacerItemUI::SetReward(int rank, bool isEligibleForReward) {
    ResetPoolObjects();
    if (!isEligibleForReward) {
        rewardParent->SetActive(false);
        return;
    }
    const auto journey = InGameEventSystem::Instance()->GetInGameEvent<TeamJourney>();
    const auto& gifts = journey->JourneyStages().rankGifts;
    const std::shared_ptr<Gifts::Gift> gift =
        rank >= 1 && rank <= std::ssize(gifts) ? gifts[rank - 1] : std::shared_ptr<Gifts::Gift>();
    rewardParent->SetActive(gift != nullptr);
    if (!gift) {
        return;
    }
    for (const auto& item : gift->CurrencyObjectItems()) {
        if (item->As<Gifts::InGameEventTokenMultiplier>()) {
            continue;
        }
        const Ref<CurrencyObject> icon = CurrencyObjectController::Instance()->GetCurrencyObject(
            REWARD_ICON_TEMPLATE, item,
            {.parent = rewardParent, .rectSize = REWARD_ICON_SIZE, .isCollected = false, .autoDisable = false});
        poolObjects.push_back(icon->node);
    }
}

void RacerItemUI::SetName() {
    const std::string name = userDetails.IsCurrentPlayer() ? LocalData::NickName() : userDetails.userNickName;
    // Other players' words are shown as they typed them.
    playerNameText->SetRichText(false);
    if (playerNameText->GetText() != name) {
        playerNameText->SetText(name);
    }
}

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
    if (IsCurrentPlayer() && contentPanel->Parent() != node) {
        contentPanel->SetParent(node, false);
        contentPanel->SetLocalPosition(Vec2(0));
    }
}

} // namespace InGameEvents::TeamJourneyEvent
