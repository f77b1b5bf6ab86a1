/*
 * Fills the views of a race: racer rows, a podium made of such rows, and a list of what each place
 * earns. Both kinds of row show their place through PlaceMark, which decides whether a medal goes
 * with the number. A new call overwrites or rebuilds what was shown before, so the views can be
 * filled again.
 */
#include "game/events/framework/ui/standings.h"

#include "engine/core/fields.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/economy/presentation/gift_area.h"
#include "game/social/avatars/avatar_image.h"

REGISTER_TYPE(InGameEvents::RacerRowView);
REGISTER_TYPE(InGameEvents::Podium);
REGISTER_TYPE(InGameEvents::PlaceRewardRow);
REGISTER_TYPE(InGameEvents::PlaceRewardList);

namespace InGameEvents {

void PlaceMark::Describe(Fields& fields) {
    fields.Required("number", number);
    fields("medal", medal);
    fields("medals", medals);
}

// Places count from 1 and the sprites from 0: with three medals, place 3 takes medals[2], while 4
// or 0 hides the medal. The number is written in either case.
void PlaceMark::Show(int place) const {
    const bool hasMedal = medal && place >= 1 && place <= std::ssize(medals);
    if (medal) {
        medal->node->SetActive(hasMedal);
        if (hasMedal) {
            medal->SetSprite(medals[place - 1]);
        }
    }
    number->SetText(std::to_string(place));
}

void RacerRowView::Describe(Fields& fields) {
    fields.Required("place", place);
    fields.Required("nameText", nameText);
    fields.Required("scoreText", scoreText);
    fields("avatar", avatar);
    fields("card", card);
    fields("playerCard", playerCard);
    fields("otherCard", otherCard);
}

void RacerRowView::Set(const RacerStanding& standing) {
    place.Show(standing.place);
    nameText->SetText(standing.name);
    scoreText->SetText(std::to_string(standing.score));
    if (avatar) {
        avatar->Initialize(standing.avatarId);
    }
    if (card) {
        card->SetSprite(standing.isPlayer ? playerCard : otherCard);
    }
}

void Podium::Describe(Fields& fields) {
    fields.Required("places", places);
}

// Steps are filled by position in the list and not by standing.place, so the list must come in
// order of place. With two racers and three steps, the third step is hidden.
void Podium::Set(const std::vector<RacerStanding>& standings) {
    for (size_t index = 0; index < places.size(); ++index) {
        const bool isTaken = index < standings.size();
        places[index]->node->SetActive(isTaken);
        if (isTaken) {
            places[index]->Set(standings[index]);
        }
    }
}

void PlaceRewardRow::Describe(Fields& fields) {
    fields.Required("place", place);
    fields.Required("giftArea", giftArea);
}

void PlaceRewardRow::Set(int placeNumber, std::shared_ptr<Gifts::Gift> gift) {
    place.Show(placeNumber);
    giftArea->Reset();
    giftArea->Initialize(std::move(gift));
}

void PlaceRewardRow::Reset() {
    giftArea->Reset();
}

void PlaceRewardList::Describe(Fields& fields) {
    fields.Required("rowPrefab", rowPrefab);
    fields.Required("rows", rows);
}

void PlaceRewardList::Initialize(const std::vector<std::shared_ptr<Gifts::Gift>>& gifts) {
    for (const Ref<Node>& row : rows->Children()) {
        if (const Ref<PlaceRewardRow> rewards = row->Get<PlaceRewardRow>()) {
            // Reset has to come before the row is destroyed, or the gift's pooled pictures would
            // go with it.
            rewards->Reset();
        }
        DestroyImmediate(row);
    }
    for (size_t index = 0; index < gifts.size(); ++index) {
        Instantiate<PlaceRewardRow>(rowPrefab, rows)->Set(static_cast<int>(index) + 1, gifts[index]);
    }
}

} // namespace InGameEvents
