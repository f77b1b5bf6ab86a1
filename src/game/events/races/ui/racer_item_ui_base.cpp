/*
 * Fills the parts that the races' list rows have in common, with their look from the layout
 * catalog. ShowRacer stores the racer and then runs the setters, which read it back from there, so
 * none of those that need a racer may run earlier. The name's text is left to the derived row,
 * which calls SetName itself. The rank and score setters are virtual, so a derived row can change
 * them and still be filled through ShowRacer.
 */
#include "game/events/races/ui/racer_item_ui_base.h"

#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/events/races/ui/race_screens.h"
#include "game/foundation/extensions/texts.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/transport/local_data.h"
#include "game/social/avatars/avatar_image.h"
#include "game/ui/catalogs/layout_item_catalog.h"

namespace InGameEvents {

using Menu::UI::LayoutItemCatalog;

namespace {

constexpr int SHORT_NAME_LENGTH = 10;

} // namespace

void RacerItemUIBase::Describe(Fields& fields) {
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
}

// `shown` must not be null: it is read at once, and the row has no empty state of its own.
void RacerItemUIBase::ShowRacer(int rank, std::shared_ptr<RacerSystem::BotRacer> shown) {
    shownRacer = std::move(shown);
    const bool isCurrentPlayer = shownRacer->isCurrentPlayer;
    SetBackgroundImage(isCurrentPlayer);
    SetRankField(rank);
    SetAvatar();
    SetRacerNameTextStyle(isCurrentPlayer);
    SetScoreText(isCurrentPlayer);
}

void RacerItemUIBase::SetRankField(int rank) {
    LayoutItemCatalog::SetRankText(rankText, rank, std::to_string(rank));
    if (rankTextBackgroundImage) {
        const Sprite& badge = LayoutItemCatalog::GetRankBackgroundImage(rank);
        // A place without a badge switches the image off, so a row used again does not keep the
        // badge of its earlier place.
        rankTextBackgroundImage->SetEnabled(bool(badge));
        if (badge) {
            rankTextBackgroundImage->SetSprite(badge);
        }
    }
}

void RacerItemUIBase::SetBackgroundImage(bool isCurrentPlayer) {
    backgroundImage->SetSprite(LayoutItemCatalog::GetBackgroundImage(isCurrentPlayer));
}

void RacerItemUIBase::SetScoreText(bool isCurrentPlayer) {
    scoreText->SetText(std::to_string(shownRacer->score));
    scoreText->SetColor(LayoutItemCatalog::GetMainTextColor(isCurrentPlayer, false));
    if (scoreBackgroundImage) {
        scoreBackgroundImage->SetSprite(LayoutItemCatalog::GetInnerBackgroundImage(isCurrentPlayer));
    }
}

void RacerItemUIBase::SetAvatar() {
    userAvatarImage->Initialize(shownRacer->isCurrentPlayer
                                    ? std::optional<int>(QZPlayerPrefs::GetInt(PlayerprefKeys::selectedAvatar, 0))
                                    : shownRacer->avatarId);
}

void RacerItemUIBase::SetName() {
    const std::string name = shownRacer->isCurrentPlayer ? LocalData::NickName() : shownRacer->nickname;
    const std::string shown = shortenName ? ::Extensions::Shorten(name, SHORT_NAME_LENGTH) : name;
    playerNameText->SetRichText(false);
    // Setting the name again with the same text is skipped, so this can be called on each refresh.
    // The comparison is with the shortened name: "Bartholomew1" is compared, and shown, as
    // "Bartholom.".
    if (playerNameText->GetText() != shown) {
        playerNameText->SetText(shown);
    }
}

void RacerItemUIBase::SetRacerNameTextStyle(bool isCurrentPlayer) {
    const bool hasPassLook = RaceScreens::ShowsGoldenName(*shownRacer);
    if (uiShiny) {
        uiShiny->SetActive(hasPassLook);
    }
    // The colour depends on both answers, whose row it is and whether it has the pass look, so the
    // style has to be set again when either changes.
    RaceScreens::SetRowNameStyle(*playerNameText, hasPassLook,
                                 LayoutItemCatalog::GetMainTextColor(isCurrentPlayer, hasPassLook));
}

void RacerItemUIBase::ResetContentPanelPosition() {
    // Does nothing for other racers' rows, or while the content is still at home. The position is
    // cleared after the move because the content keeps its local offset under the new parent.
    if (shownRacer && shownRacer->isCurrentPlayer && contentPanel->Parent() != node) {
        contentPanel->SetParent(node, false);
        contentPanel->SetLocalPosition({0, 0});
    }
}

} // namespace InGameEvents
