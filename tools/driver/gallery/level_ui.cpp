/*
 * Tours what lies over the board during a level: bars, offers to continue, warnings, overlays and
 * guides. StartLevel is the common way in; it gives the level the wanted rank and returns once
 * play has begun. The tours then lose, win or open panels through the gallery, or set the game's
 * singletons directly where play would take too long. The table at the end pairs each name with a
 * tour, using templates to repeat the rank and win tours for four ranks.
 */
#include "driver/gallery.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/economy/game_economy.h"
#include "game/events/framework/ui/progression_bar.h"
#include "game/foundation/commands/command_manager.h"
#include "game/level/content/level_rank.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"
#include "game/level_ui/api_call_mask.h"
#include "game/level_ui/continue/custom_fields.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/level_ui/guides/guide_catalog.h"
#include "game/level_ui/guides/guide_manager.h"
#include "game/level_ui/panels/tutorial_panel.h"
#include "game/startup/remote/remote_data_controller.h"

namespace {

using Gifts::ConsumableItem;
using Gifts::ConsumableItemType;

/// The first level that has boosters to pick.
constexpr int BOOSTER_LEVEL = 10;

Ref<GameUIController> Hud() {
    return GameManager::Instance()->gameUIController;
}

void Grant(ConsumableItemType type, int count) {
    GameEconomy::Instance()->CollectItem(ConsumableItem::Counted(type, count), CurrencyChangeSource::Unknown);
}

// The rank is written to the loaded remote data of all levels, which exists only after the launch.
// The level has already been entered with its own rank by then, so Retry starts it again with the
// new one. The pause of a second keeps the check for play from being made at the very moment of
// the restart.
void StartLevel(Gallery& gallery, LevelRank rank, int number = BOOSTER_LEVEL) {
    gallery.Launch({.level = number});
    gallery.EnterLevel();
    for (LevelRemoteData& level : RemoteDataController::Instance()->levelRemoteDatas->levelDatas) {
        level.rank = rank;
    }
    GameManager::Instance()->Retry();
    gallery.WaitSeconds(1);
    gallery.WaitUntilPlaying();
}

template <LevelRank RANK>
void TourRank(Gallery& gallery) {
    StartLevel(gallery, RANK);
    gallery.Save("bars", 3);
    // Follows a loss all the way: the bar for no moves, the offer to continue, giving up, and then
    // the level's details opened afresh from the menu with a booster chosen. Each step needs the
    // screen left by the one before.
    gallery.LoseLevel();
    gallery.WaitFor("OutOfMovesBar/Title");
    gallery.Save("out-of-moves");
    gallery.WaitFor("ContinuePanel/PlayOn");
    gallery.Save("continue", 1.5f);
    gallery.GiveUpLevel();
    gallery.Save("retry", 3);
    gallery.Tap("LevelDetailsPanel/Close");
    gallery.Tap("PlayButton");
    gallery.Tap("LevelDetailsPanel/CrossRocket");
    gallery.Save("details");
    // The reward badge's info is opened for the Hard rank only; the other ranks end with the
    // details.
    if (RANK == LevelRank::Hard) {
        gallery.Tap("RewardBadge/Info");
        gallery.Save("rewards");
    }
}

template <LevelRank RANK>
void TourWin(Gallery& gallery) {
    StartLevel(gallery, RANK, 5);
    gallery.WinLevel();
    gallery.WaitFor("SuccessPanel/Continue");
    gallery.Save("success", 2);
}

void TourOffers(Gallery& gallery) {
    StartLevel(gallery, LevelRank::Normal);
    // Gold for four continues and three extra moves are granted up front. Each round loses the
    // level, saves the offer and plays on, which returns to the same level so that it can be lost
    // again.
    Grant(ConsumableItemType::Gold, 20000);
    Grant(ConsumableItemType::ExtraMoves, 3);
    for (const char* offer : {"coupon", "one-booster", "two-boosters", "three-boosters"}) {
        gallery.LoseLevel();
        gallery.WaitFor("BoardHint");
        // Long enough for the coupon's guide to finish writing.
        gallery.Save(offer, 3);
        gallery.Tap("ContinuePanel/PlayOn");
    }
    // Sets the gold to a fixed 1334 rather than subtracting, so what the four continues cost does
    // not matter to the view that follows.
    GameEconomy::Instance()->SetItemCount(ConsumableItemType::Gold, Gifts::ConsumableItemAmountType::CountBased, 1334,
                                          CurrencyChangeSource::Unknown);
    gallery.LoseLevel();
    // The position is read while the hint is on the screen and kept, so the later tap needs no
    // second search.
    const Vec2 boardHint = gallery.WaitFor("BoardHint")->Position();
    gallery.Save("short-of-gold", 1);
    gallery.TapWorld(boardHint);
    gallery.Save("board");
}

/// The features behind these pages are locked here and read as zeros; this is what a running one would show.
void ShowSampleProgress(const Ref<Node>& page, int count, int target) {
    if (const Ref<Node> label = page->Find("Count")) {
        label->Get<Text>()->SetText(fmt::format("{}/{}", count, target));
    }
    // A ring takes the count and target as they are, and a plain fill is used only when there is
    // no ring. The fill needs a fraction, hence the casts: 4 of 7 gives about 0.57, where integers
    // would give 0. The target must not be zero, which the caller checks.
    if (const Ref<Node> ring = page->Find("Ring")) {
        ring->Get<InGameEvents::MenuButton::RadialBar>()->SetFillAmount({}, {.current = count, .max = target});
    } else if (const Ref<Node> fill = page->Find("Fill")) {
        fill->Get<Image>()->SetFillAmount(static_cast<float>(count) / static_cast<float>(target));
    }
}

void TourWarnings(Gallery& gallery) {
    struct Page {
        std::string name;
        int count = 0;
        int target = 0;
    };
    StartLevel(gallery, LevelRank::Normal);
    gallery.LoseLevel();
    // The offer's own page is hidden and the warnings are put beside it under the same parent.
    // Each one is destroyed after its view, so only one is there at a time.
    const Ref<Node> offer = gallery.WaitFor("ContinuePanel/OfferPage");
    offer->SetActive(false);
    for (const Page& page : {Page{"golden_streak", 2, 3}, Page{"survival_road", 4, 7}, Page{"team_journey", 40, 40},
                             Page{"season_pass", 12, 12}, Page{"streak_race"}, Page{"streak_path"}}) {
        const auto field = Instantiate<ContinuePanelCustomField>("level_ui/warnings/" + page.name, offer->Parent());
        field->Initialize();
        // Pages listed without numbers have a target of 0 and keep what Initialize gave them.
        if (page.target > 0) {
            ShowSampleProgress(field->node, page.count, page.target);
        }
        gallery.Save(page.name);
        Destroy(field);
    }
}

void TourOverlays(Gallery& gallery) {
    StartLevel(gallery, LevelRank::Normal);
    // Sets six moves and takes one away, so the count reaches five by a decrease as it would in
    // play; the bar is then told to update.
    InputManager::Instance()->SetMovesLeft(6);
    InputManager::Instance()->DecreaseMoveCount(1, false);
    Hud()->UpdateMoves(false);
    gallery.Save("five-moves", 0.5f);

    gallery.Tap("SettingsButton");
    gallery.Tap("SettingsPanel/Music");
    gallery.Save("settings");
    gallery.Tap("SettingsPanel/Leave");
    gallery.Save("leave");
    gallery.Tap("ContinuePanel/Close");

    // A level's own tutorial speaks over the moves and goals; the booster's bar comes down only with a booster chosen.
    Hud()->TutorialPanel()->SetText("Tap a group of bubbles to pop it!");
    Hud()->TutorialPanel()->Open();
    Hud()->TutorialPanel()->ActivateTapToContinueText(0);
    gallery.Save("tutorial", 2);
    Hud()->TutorialPanel()->Close();

    Hud()->ApiCallMask()->SetState(true);
    gallery.Save("server-call");
}

void TourGuides(Gallery& gallery) {
    StartLevel(gallery, LevelRank::Normal);
    // A guide is queued, set going with Next and stopped after its view, so that the following
    // guide does not wait behind one that is still running.
    const auto show = [&gallery](const std::shared_ptr<Guide>& guide, const std::string& name) {
        GameManager::Instance()->guideManager->DisplayGuide(guide);
        CommandManager::Next();
        gallery.Save(name, 2.5f);
        CommandManager::Stop();
    };
    for (const std::shared_ptr<Guide>& guide : GuideCatalog::Instance()->guides) {
        show(guide, guide->id);
    }
    // Changed after the loop, so the guides above keep the configured panel and only the first
    // guide is shown again in the pop-up form. The catalog must not be empty.
    RemoteDataController::Instance()->guidePanelType = 0;
    show(GuideCatalog::Instance()->guides.front(), "pop-up");
}

const GalleryTour tours[] = {
    {"hud-normal", TourRank<LevelRank::Normal>},
    {"hud-normal-win", TourWin<LevelRank::Normal>},
    {"hud-hard", TourRank<LevelRank::Hard>},
    {"hud-hard-win", TourWin<LevelRank::Hard>},
    {"hud-very-hard", TourRank<LevelRank::VeryHard>},
    {"hud-very-hard-win", TourWin<LevelRank::VeryHard>},
    {"hud-bonus", TourRank<LevelRank::Bonus>},
    {"hud-bonus-win", TourWin<LevelRank::Bonus>},
    {"hud-offers", TourOffers},
    {"hud-warnings", TourWarnings},
    {"hud-overlays", TourOverlays},
    {"hud-guides", TourGuides},
};

} // namespace
