/*
 * Fills one racer's row in a race list and sails the boats of a race picture. SetRacer is the
 * row's way in: it stores the racer first, because SetPlace, SetScoreText and SetName all read it
 * from there, and then fills the avatar, the golden name's mark and the gift. A row takes its look
 * either from its own sprites or from the layout catalog, as `fromLayoutCatalog` says. The track
 * works apart from the rows: Show hands out the lanes when the racers change, and otherwise only
 * moves each boat by its share of the leading score.
 */
#include "game/events/races/ui/racer_item_ui.h"

#include "game/ui/catalogs/layout_item_catalog.h"

#include "game/events/races/ui/race_screens.h"

#include "engine/animation/tween.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/economy/presentation/gift_area.h"
#include "game/foundation/extensions/texts.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/server/transport/local_data.h"
#include "game/social/avatars/avatar_image.h"
#include "game/ui/catalogs/layout_item_catalog.h"
#include "game/ui/controls/custom_button.h"

REGISTER_TYPE(InGameEvents::RacerRow);
REGISTER_TYPE(InGameEvents::RaceTrack);

namespace InGameEvents {

namespace {

constexpr float BOAT_SECONDS = 0.6f;

} // namespace

// The parts read without Required may be absent, and each use of them below checks for that first.
// The required ones are used unchecked, so a part that stops being required needs a check wherever
// it is used.
void RacerRow::Describe(Fields& fields) {
    fields.Required("rankText", rankText);
    fields("rankBackground", rankBackground);
    fields.Required("playerNameText", playerNameText);
    fields.Required("scoreText", scoreText);
    fields.Required("backgroundImage", backgroundImage);
    fields.Required("avatar", avatar);
    fields("giftArea", giftArea);
    fields("button", button);
    fields("goldenName", goldenName);
    fields("shortenName", shortenName);
    fields.Required("playerBackground", playerBackground);
    fields.Required("otherBackground", otherBackground);
    fields("placeBadges", placeBadges);
    fields("fromLayoutCatalog", fromLayoutCatalog);
    fields("scoreBackground", scoreBackground);
}

// A null racer hides the row and leaves the rest of it untouched, the old gift included, until the
// next racer or ResetPoolObjects. A score goal has to be set before this call, or SetScoreText
// called again after it, for the score to show the goal.
void RacerRow::SetRacer(int place, std::shared_ptr<RacerSystem::BotRacer> shown, std::shared_ptr<Gifts::Gift> gift,
                        Action onGiftTapped, Ref<Node> reference) {
    racer = std::move(shown);
    node->SetActive(racer != nullptr);
    if (!racer) {
        return;
    }
    SetPlace(place);
    avatar->Initialize(racer->isCurrentPlayer
                           ? std::optional<int>(QZPlayerPrefs::GetInt(PlayerprefKeys::selectedAvatar, 0))
                           : racer->avatarId);
    if (goldenName) {
        goldenName->SetActive(RaceScreens::ShowsGoldenName(*racer));
    }
    SetScoreText();
    SetName();
    if (button) {
        button->SetInteractable(racer->isCurrentPlayer);
    }
    if (giftArea) {
        // The area is emptied before it is filled, since a row can get a new racer while it still
        // holds the last one's gift.
        giftArea->Reset();
        giftArea->node->SetActive(gift != nullptr);
        if (gift && onGiftTapped) {
            // The tap comes after this method has returned, so the action keeps its own copies of
            // the area and the gift. It checks the area only once `onGiftTapped` has run, so the
            // details open at what is there by then.
            const Ref<GiftArea> area = giftArea;
            giftArea->Initialize(gift, [area, gift, onGiftTapped, reference] {
                onGiftTapped();
                if (area && area->ClickableArea()) {
                    GameManager::Instance()->gameUIController->ShowGiftDetailsPanel(
                        area->ClickableArea(), gift, GameUIController::Position::AutoVertical, reference);
                }
            });
        } else if (gift) {
            giftArea->Initialize(gift);
        }
    }
}

// Needs `racer` to be set. A row with its own sprites returns early and keeps the score's colour
// and background as they were; only the catalog's look sets those.
void RacerRow::SetPlace(int place) {
    using Menu::UI::LayoutItemCatalog;
    if (!fromLayoutCatalog) {
        backgroundImage->SetSprite(racer->isCurrentPlayer ? playerBackground : otherBackground);
        rankText->SetText(std::to_string(place));
        if (rankBackground && !placeBadges.empty()) {
            // Places beyond the last badge share it: with 4 badges, place 2 takes index 1 and
            // place 9 takes index 3.
            rankBackground->SetSprite(placeBadges[std::min<size_t>(place - 1, placeBadges.size() - 1)]);
        }
        return;
    }
    backgroundImage->SetSprite(LayoutItemCatalog::GetBackgroundImage(racer->isCurrentPlayer));
    LayoutItemCatalog::SetRankText(rankText, place, std::to_string(place));
    if (rankBackground) {
        // A place that the catalog has no badge for shows its number alone.
        const Sprite badge = LayoutItemCatalog::GetRankBackgroundImage(place);
        rankBackground->SetEnabled(bool(badge));
        if (badge) {
            rankBackground->SetSprite(badge);
        }
    }
    scoreText->SetColor(LayoutItemCatalog::GetMainTextColor(racer->isCurrentPlayer, false));
    if (scoreBackground) {
        scoreBackground->SetSprite(LayoutItemCatalog::GetInnerBackgroundImage(racer->isCurrentPlayer));
    }
}

void RacerRow::SetScoreText() {
    if (racer) {
        scoreText->SetText(scoreGoal ? fmt::format("{}/{}", racer->score, *scoreGoal) : std::to_string(racer->score));
    }
}

void RacerRow::ResetPoolObjects() {
    if (giftArea) {
        giftArea->Reset();
    }
}

void RacerRow::SetName() {
    const std::string name = racer->isCurrentPlayer ? LocalData::NickName() : racer->nickname;
    playerNameText->SetRichText(false);
    playerNameText->SetText(shortenName > 0 ? Extensions::Shorten(name, shortenName) : name);
    // A golden name is outlined gold, spaced out, with a gleam that sweeps across it; the others keep the row's look.
    if (!plainNameStyle) {
        // Read once, before any golden style goes on. Read later, it could pick up the gold of the
        // row's earlier racer, and the row could not turn plain again.
        plainNameStyle = playerNameText->Style();
    }
    const bool isGolden = RaceScreens::ShowsGoldenName(*racer);
    if (isGolden) {
        TextStyle golden = TextStyle::Named(Menu::UI::LayoutItemCatalog::GetMainTextOutlineMaterial(true));
        golden.letterSpacing = Menu::UI::LayoutItemCatalog::GetMainTextCharacterSpacing(true);
        golden.color = Menu::UI::LayoutItemCatalog::GetMainTextColor(racer->isCurrentPlayer, true);
        playerNameText->SetStyle(golden);
    } else {
        playerNameText->SetStyle(*plainNameStyle);
    }
    playerNameText->SetMaterial(isGolden ? Material::Shine : Material::Normal);
}

void RaceTrack::Describe(Fields& fields) {
    fields.Required("boats", boats);
    fields("startX", startX);
    fields("finishX", finishX);
    fields("pointsToFinish", pointsToFinish);
}

// Expects the leader first, as both the places and the scale of the track come from the order of
// `racers`. Racers beyond the number of boats get no lane.
void RaceTrack::Show(const std::vector<std::shared_ptr<RacerSystem::BotRacer>>& racers, bool animate) {
    // Racers are compared as records, not by name: the same records in another order keep their
    // lanes, while a new record or another count hands the lanes out afresh and puts the boats in
    // place without a slide, as a boat may now carry somebody else.
    const bool isSameRace = std::ranges::all_of(
        racers, [this](const auto& racer) { return std::ranges::find(boatRacers, racer) != boatRacers.end(); });
    if (!isSameRace || boatRacers.size() != racers.size()) {
        boatRacers = racers;
        animate = false;
    }
    // The track's full length stands for the leader's score, but for no less than
    // `pointsToFinish`. With 12 points to finish, a leader at 6 gets a share of 0.5 and x = -380 +
    // 740 * 0.5 = -10; a leader at 20 is on the line at 360, and a racer at 5 behind it gets 0.25
    // and x = -195. An empty list gives 0, which is never divided by, as no lane has a racer then.
    const int leaderScore = racers.empty() ? 0 : std::max(racers.front()->score, pointsToFinish);
    for (size_t lane = 0; lane < boats.size(); ++lane) {
        const Ref<Node>& boat = boats[lane];
        const bool hasRacer = lane < boatRacers.size();
        boat->SetActive(hasRacer);
        if (!hasRacer) {
            continue;
        }
        const auto& racer = boatRacers[lane];
        const int place = static_cast<int>(std::ranges::find(racers, racer) - racers.begin()) + 1;
        if (const Ref<Node> placeNode = boat->Find("PlaceBadge/Place")) {
            placeNode->Get<Text>()->SetText(std::to_string(place));
        }
        if (const Ref<Node> mark = boat->Find("You")) {
            mark->SetActive(racer->isCurrentPlayer);
        }
        if (const Ref<Node> picture = boat->Find("Avatar")) {
            picture->Get<UserAvatarImage>()->Initialize(
                racer->isCurrentPlayer ? std::optional<int>(QZPlayerPrefs::GetInt(PlayerprefKeys::selectedAvatar, 0))
                                       : racer->avatarId);
        }
        const float share = static_cast<float>(racer->score) / static_cast<float>(leaderScore);
        const float x = startX + (finishX - startX) * std::clamp(share, 0.0f, 1.0f);
        // A slide still running from an earlier call would go on pulling the boat to its old
        // place.
        Tween::KillTarget(boat);
        if (animate) {
            Tween::LocalMoveX(boat, x, BOAT_SECONDS).SetEase(Ease::OutBack);
        } else {
            boat->SetLocalPosition({x, boat->LocalPosition().y});
        }
    }
}

} // namespace InGameEvents
