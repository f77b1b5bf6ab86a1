/*
 * Saves the shared parts of events: the kit scene filled with made-up standings and prizes, the
 * info and result panels, and the tutorials. The kit needs no event, while the panels and most
 * tutorials run on the star hunt, whose Installation object is created before the game is launched
 * and kept until its views are saved. The launch writes the rules for the events wanted, and each
 * tutorial launches the game anew.
 */
#include "driver/gallery.h"
#include "driver/race_rules.h"
#include "driver/star_hunt/star_hunt.h"
#include "engine/scene/scene.h"
#include "game/economy/gifts/gift.h"
#include "game/economy/gifts/gift_items.h"
#include "game/economy/presentation/gift_chest_ui.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/framework/ui/standings.h"
#include "game/menu/flow/menu_commands.h"
#include "game/ui/panels/panel.h"

using namespace InGameEvents;
using Gifts::ConsumableItem, Gifts::ConsumableItemType;

namespace {

// Adds one bomb for each full hundred of gold by integer division: 300 gold brings three bombs and
// 100 brings one. Less than 100 would give a bomb entry with a count of zero.
std::shared_ptr<Gifts::Gift> Prize(int gold, Gifts::ChestMaterial material) {
    return Gifts::Gift::Of({ConsumableItem::Counted(ConsumableItemType::Gold, gold),
                            ConsumableItem::Counted(ConsumableItemType::Bomb, gold / 100)},
                           {.source = Gifts::CollectionSource::Chest, .chestMaterial = material});
}

void FillKit() {
    // Listed in order of place, so an index is one less than the place. The podium gets all four,
    // while the rows below take index 1, the player in second place, and index 3, Lena in fourth.
    const std::vector<RacerStanding> standings{
        {.place = 1, .name = "Mira", .score = 42, .avatarId = 3},
        {.place = 2, .name = "You", .score = 37, .avatarId = 1, .isPlayer = true},
        {.place = 3, .name = "Oskar", .score = 30, .avatarId = 7},
        {.place = 4, .name = "Lena", .score = 21, .avatarId = 5}};
    Scene::FindFirst<Podium>()->Set(standings);
    Scene::Find("Row1")->Get<RacerRowView>()->Set(standings[1]);
    Scene::Find("Row2")->Get<RacerRowView>()->Set(standings[3]);
    Scene::FindFirst<PlaceRewardList>()->Initialize({Prize(300, Gifts::ChestMaterial::Gold),
                                                     Prize(200, Gifts::ChestMaterial::Silver),
                                                     Prize(100, Gifts::ChestMaterial::Bronze)});
    // The first chest shows 10 and the second 25, so that the two can be told apart.
    int score = 10;
    for (const char* name : {"Chest1", "Chest2"}) {
        const auto chest = Scene::Find(name)->GetInChildren<Gifts::UI::InteractableGiftChestUI>();
        chest->Initialize({.source = Gifts::CollectionSource::Chest}, Gifts::LockType::Default,
                          Gifts::GiftBundleObjectState::Close, Prize(100, Gifts::ChestMaterial::Default));
        chest->SetScoreText(score);
        score += 15;
    }
}

void TourKit(Gallery& gallery) {
    gallery.Launch({.scene = "EventKit"});
    FillKit();
    gallery.Save("kit", 0.5f);
}

void TourPanels(Gallery& gallery) {
    const StarHunt::Installation installation;
    gallery.Launch({.level = 11, .prepare = StarHunt::WriteRules});
    gallery.DismissPopUps();
    for (const char* prefab : {"star_hunt/star_hunt_info", "star_hunt/star_hunt_result"}) {
        const Ref<Panel> panel = Instantiate<Panel>(prefab, Scene::Find("EventPanels"));
        // Only a panel that has a reward row is given an outcome, here second place with 200 gold
        // and two bombs. A panel without one is shown as it was instantiated.
        if (const auto outcome = panel->node->GetInChildren<PlaceRewardRow>()) {
            outcome->Set(2, Prize(200, Gifts::ChestMaterial::Silver));
        }
        MenuCommands::ShowNow(panel);
        gallery.Save(Prefab(prefab).Name(), 0.6f);
        // Closed and given half a second before the next prefab is shown, so that the two do not
        // overlap in the saved view.
        panel->Close();
        gallery.WaitSeconds(0.5f);
    }
}

// Runs three launches in a row. The braces end the life of each Installation before the next is
// made, and the last launch, for the trophy race's own tutorial, runs with neither in place. The
// first and last start their event through the debugger call; the middle one makes no such call
// and waits for the panel to appear by itself.
void TourTutorial(Gallery& gallery) {
    {
        const StarHunt::Installation installation{"star_trophy"};
        gallery.Launch({.level = 11, .prepare = [] { StarHunt::WriteRulesFor({InGameEventType::TrophyRace}); }});
        gallery.DismissPopUps();
        InGameEventSystem::Instance()->ActivateInGameEventFromDebugger(InGameEventType::TrophyRace);
        gallery.Save("pointing", 1);
        gallery.Tap("StarHuntButton");
        gallery.Save("tapped", 0.6f);
    }
    {
        const StarHunt::Installation installation{"star_race"};
        gallery.Launch({.level = 11, .prepare = [] { StarHunt::WriteRulesFor({InGameEventType::QuickRace}); }});
        gallery.WaitFor("StarHuntPanel/Close");
        gallery.Save("one-step", 0.6f);
    }
    // The trophy race's own, as the developer's panel starts it for a player who has not reached the race yet.
    gallery.Launch({.level = 29, .prepare = [] { RunEventAlone(InGameEventType::TrophyRace, 29); }});
    gallery.DismissPopUps();
    InGameEventSystem::Instance()->ActivateInGameEventFromDebugger(InGameEventType::TrophyRace);
    gallery.Save("trophy-race", 1);
}

const GalleryTour kit("events-kit", TourKit);
const GalleryTour panels("events-panels", TourPanels);
const GalleryTour tutorial("events-tutorial", TourTutorial);

} // namespace
