#include "driver/gallery.h"
#include "engine/assets/prefab.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/season_pass/environments/environment.h"
#include "game/events/season_pass/environments/environment_system.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/level/loop/pools/particle_modifiers.h"
#include "game/ui/widgets/guide_hand_controller.h"

namespace {

/// The street of the first pass, as four won levels leave it, and one more win building on it.
void TourStreet(Gallery& gallery) {
    gallery.Launch({.level = 5});
    gallery.DismissPopUps();
    gallery.Save("bar");
    gallery.EnterLevel();
    gallery.WinLevel();
    gallery.Tap("SuccessPanel/Continue");
    gallery.WaitSeconds(3.2f);
    gallery.Save("building", 0);
    gallery.DismissPopUps();
    gallery.Save("built");
}

/// The keys of a win landing on the bar, where their glitter lingers under the menu's pop-ups.
void TourKeysLanding(Gallery& gallery) {
    gallery.Launch({.level = 5});
    gallery.DismissPopUps();
    gallery.EnterLevel();
    gallery.WinLevel();
    gallery.Tap("SuccessPanel/Continue");
    gallery.WaitUntilTrue("the keys' glitter", [] {
        return std::ranges::any_of(Scene::FindAll<OrderInLayerModifier>(),
                                   [](const Ref<OrderInLayerModifier>& glitter) {
                                       const Ref<ParticleSystem> effect = glitter->node->Get<ParticleSystem>();
                                       return effect->IsPlaying() && effect->SortingOrder() < 100;
                                   });
    });
    gallery.Save("landing", 0.1f);
}

/// A calendar pass that ended with gifts still held: its closing panel, in the season's colour.
void TourEnded(Gallery& gallery) {
    gallery.Launch({.level = 40});
    gallery.DismissPopUps();
    gallery.EnterLevel();
    gallery.WinLevel();
    gallery.Tap("SuccessPanel/Continue");
    gallery.DismissPopUps();
    gallery.Minimise(TimeSpan::FromDays(7));
    gallery.WaitSeconds(3);
    gallery.EnterLevel();
    gallery.WinLevel();
    gallery.Tap("SuccessPanel/Continue");
    gallery.WaitUntilTrue("the complete panel", [&gallery] {
        if (gallery.CanTap("DailyLifeGiftPanel/Footer/Claim")) {
            gallery.Tap("DailyLifeGiftPanel/Footer/Claim");
        }
        return gallery.CanTap("ZudOrivCompletePanel/Claim");
    });
    gallery.Save("complete");
}

/// Four stages of the first pass completed by one win: their gifts come out together, like items in one pile.
void TourStreetTogether(Gallery& gallery) {
    gallery.Launch({.level = 9});
    gallery.DismissPopUps();
    const auto pass = InGameEvents::InGameEventSystem::Instance()->GetInGameEvent<InGameEvents::ZudOriv>();
    pass->IncreaseEventScore(InGameEvents::StagesAdditions::GetCumulativeRequiredScore(*pass->ZudOrivData().stages, 7) -
                             1 - pass->CollectedKeyCount());
    gallery.EnterLevel();
    gallery.WinLevel();
    gallery.Tap("SuccessPanel/Continue");
    gallery.WaitFor("TapToClaim");
    gallery.Save("together", 1);
}

/// The introductory pass's own screen, after two builders, and what a locked stage says.
void TourLite(Gallery& gallery) {
    gallery.Launch({.level = 7});
    gallery.DismissPopUps();
    gallery.Tap("ZudOrivBar");
    gallery.WaitFor("ZudOrivLitePanel/Footer/Play");
    gallery.Save("panel", 1);
    gallery.Tap("LiteRow/Card/Lock");
    gallery.Save("locked-stage", 0.5f);
}

/// The first calendar pass, locked, then unlocked by a win, with its tutorial, its screen and a claim.
void TourCalendar(Gallery& gallery) {
    gallery.Launch({.level = 40, .seasonPassTutorial = true});
    gallery.DismissPopUps();
    gallery.Save("locked");
    // The bubble that the menu shows beside the locked bar when it comes up, here again with no panel over it.
    InGameEvents::InGameEventSystem::Instance()->DisplayButtonMessages();
    gallery.Save("locked-bubble", 0.5f);
    gallery.WaitSeconds(2);
    gallery.Tap("ZudOrivBar");
    gallery.Save("unlock-warning", 0.3f);
    gallery.EnterLevel();
    gallery.WinLevel();
    gallery.Tap("SuccessPanel/Continue");
    gallery.WaitUntilTrue("the pass's tutorial", [&gallery] {
        if (gallery.IsVisible("EventTutorials/Mask") && gallery.CanTap("ZudOrivBar")) {
            return true;
        }
        if (gallery.CanTap("Close")) {
            gallery.Tap("Close");
        }
        return false;
    });
    gallery.Save("tutorial-bar");
    gallery.Tap("ZudOrivBar");
    gallery.WaitFor("ZudOrivInfoPanel/Hint");
    gallery.Save("tutorial-info");
    gallery.Tap("ZudOrivInfoPanel/Hint");
    gallery.Save("tutorial-scroll", 1.5f);
    gallery.WaitUntilTrue("the hand on the first claim",
                          [] { return GuideHandController::Instance()->PointedPosition().has_value(); });
    gallery.Save("tutorial-claim", 0.5f);
    gallery.Tap("StageRow/Free/Claim");
    gallery.Save("claimed", 3);
    gallery.Tap("ZudOrivFullScreenPanel/Info");
    gallery.WaitFor("ZudOrivInfoPanel/Hint");
    gallery.Save("info", 2);
}

/// A calendar pass that the player has seen, whose last win is behind the next level.
void OpenCalendarPass(Gallery& gallery) {
    gallery.Launch({.level = 40});
    gallery.DismissPopUps();
    for (int win = 0; win < 2; ++win) {
        gallery.EnterLevel();
        gallery.WinLevel();
        gallery.Tap("SuccessPanel/Continue");
        gallery.DismissPopUps();
    }
}

/// Buying the premium track: its offer on the pass screen, the panel and the congratulations.
void TourPurchase(Gallery& gallery) {
    OpenCalendarPass(gallery);
    gallery.Tap("ZudOrivBar");
    gallery.Save("screen");
    gallery.Tap("ZudOrivFullScreenPanel/Buy");
    gallery.Save("panel");
    gallery.Tap("ZudOrivPurchasePanel/Footer/Product/Buy");
    gallery.Tap("StoreSheet/Buy");
    gallery.WaitFor("ZudOrivPurchaseCanvas/Group/Claim");
    gallery.Save("congratulations", 2);
    gallery.TapAt({0, 0});
    gallery.WaitUntilGone("ZudOrivPurchaseCanvas/Group");
    gallery.Save("bought");
    gallery.Tap("ZudOrivFullScreenPanel/Close");
    gallery.Save("bought-bar");
    gallery.EnterLevel();
    gallery.LoseLevel();
    gallery.WaitFor("ContinuePanel/Close");
    gallery.Save("continue-without-offer");
}

/// The pass's own offer, far into the pass.
void TourDetailedOffer(Gallery& gallery) {
    OpenCalendarPass(gallery);
    const auto pass = InGameEvents::InGameEventSystem::Instance()->GetInGameEvent<InGameEvents::ZudOriv>();
    pass->IncreaseEventScore(
        InGameEvents::StagesAdditions::GetCumulativeRequiredScore(*pass->ZudOrivData().stages, 18) -
        pass->CollectedKeyCount());
    gallery.EnterLevel();
    gallery.WinLevel();
    gallery.Tap("SuccessPanel/Continue");
    gallery.DismissPopUps();
    gallery.EnterLevel();
    gallery.WinLevel();
    gallery.Tap("SuccessPanel/Continue");
    gallery.WaitUntilTrue("the pass's offer", [&gallery] {
        if (gallery.CanTap("ZudOrivFullScreenPanel/Close")) {
            gallery.Tap("ZudOrivFullScreenPanel/Close");
        }
        return gallery.CanTap("ZudOrivDetailedOfferPanel/Footer/Product/Buy");
    });
    gallery.Save("detailed");
}

/// The offer among the continue panel's cards.
void TourContinueOffer(Gallery& gallery) {
    OpenCalendarPass(gallery);
    gallery.Tap("ZudOrivBar");
    gallery.Tap("ZudOrivFullScreenPanel/Close");
    gallery.EnterLevel();
    gallery.LoseLevel();
    gallery.WaitFor("ZudOrivOfferCard/Action");
    gallery.Save("continue-card");
    gallery.Tap("ZudOrivOfferCard/Action");
    gallery.Save("continue-panel");
}

/// The league: the stage list's entry, the invitation, the race's page and the bar, then the result.
void TourLeague(Gallery& gallery) {
    OpenCalendarPass(gallery);
    const auto pass = InGameEvents::InGameEventSystem::Instance()->GetInGameEvent<InGameEvents::ZudOriv>();
    gallery.Tap("ZudOrivBar");
    gallery.Save("entry-locked");
    gallery.Tap("ZudOrivFullScreenPanel/Close");
    pass->IncreaseEventScore(pass->MaxScore() - 1 - pass->CollectedKeyCount());
    pass->UpdateKeyCountAtLastShow();
    gallery.EnterLevel();
    gallery.WinLevel();
    gallery.Tap("SuccessPanel/Continue");
    // The pass's own offer may come first, this far into it.
    gallery.WaitUntilTrue("the last stage's screen", [&gallery] {
        if (gallery.CanTap("ZudOrivFullScreenPanel/Close")) {
            return true;
        }
        if (gallery.CanTap("Close")) {
            gallery.Tap("Close");
        }
        return false;
    });
    gallery.Save("entry-open", 3);
    // The league's tutorial shows the last stage's screen, then the invitation.
    gallery.Tap("ZudOrivFullScreenPanel/Close");
    gallery.WaitFor("MastersLeaguePanel/Footer/Join");
    gallery.Save("invitation");
    gallery.Tap("MastersLeaguePanel/Footer/Join");
    // The league's tab explains the league first; its tutorial, when it runs, leads there from the bar.
    const auto pointing = [] { return GuideHandController::Instance()->PointedPosition().has_value(); };
    gallery.WaitUntilTrue("the way to the league's tab", [&gallery, pointing] {
        return pointing() || gallery.CanTap("ZudOrivFullScreenPanel/Sections/League");
    });
    if (!gallery.CanTap("ZudOrivFullScreenPanel/Sections/League")) {
        gallery.Save("tutorial-bar", 0.5f);
        gallery.Tap("ZudOrivBar");
        gallery.WaitFor("ZudOrivFullScreenPanel/Sections/League");
        gallery.WaitUntilTrue("the hand on the league's tab", pointing);
        gallery.Save("tutorial-tab", 0.5f);
    }
    gallery.WaitFor("ZudOrivFullScreenPanel/Sections/League");
    gallery.Save("tab", 1);
    gallery.Tap("ZudOrivFullScreenPanel/Sections/League");
    gallery.WaitFor("MastersLeagueInfoPanel/Hint");
    gallery.Save("info", 2);
    gallery.TapAt({0, 0});
    gallery.WaitFor("ZudOrivFullScreenPanel/Close");
    if (gallery.CanTap("ZudOrivFullScreenPanel/Sections/League")) {
        gallery.Tap("ZudOrivFullScreenPanel/Sections/League");
    }
    gallery.WaitFor("ZudOrivFullScreenPanel/League/Racers/Rows");
    gallery.Save("page", 2);
    gallery.Tap("ZudOrivFullScreenPanel/Close");
    gallery.DismissPopUps();
    gallery.Save("bar", 2);
    pass->IncreaseEventScore(100000);
    gallery.Minimise(TimeSpan::FromDays(20));
    gallery.Restart();
    gallery.WaitFor("MastersLeagueCompletePanel/Footer/Action");
    gallery.Save("result");
}

/// Every page of every template, finished, in place of the one on show.
void TourPages(Gallery& gallery) {
    gallery.Launch({.level = 5});
    gallery.DismissPopUps();
    const Ref<EnvironmentSystem> environments = EnvironmentSystem::Instance();
    const Ref<Node> shown = environments->currentEnvironment->node;
    for (const char* page : {"street", "garden", "orchard", "harbour", "league"}) {
        shown->SetActive(false);
        const auto finished = Instantiate<EnvironmentSystems::Environment>(
            std::string("events/season_pass/pages/") + page, shown->Parent());
        for (const Ref<EnvironmentSystems::Item>& item : finished->GetAllItems()) {
            item->node->SetActive(true);
            item->ShowItem(false, false);
        }
        gallery.Save(page);
        Destroy(finished->node);
    }
    shown->SetActive(true);
}

/// The calendar's pass with that many keys collected, after a won level and back on the menu.
Ref<InGameEvents::ZudOriv> WinLevelWithKeys(Gallery& gallery, int keys) {
    OpenCalendarPass(gallery);
    const auto pass = InGameEvents::InGameEventSystem::Instance()->GetInGameEvent<InGameEvents::ZudOriv>();
    pass->IncreaseEventScore(keys - pass->CollectedKeyCount());
    gallery.EnterLevel();
    gallery.WinLevel();
    gallery.Tap("SuccessPanel/Continue");
    gallery.DismissPopUps();
    if (gallery.CanTap("ZudOrivFullScreenPanel/Close")) {
        gallery.Tap("ZudOrivFullScreenPanel/Close");
    }
    return pass;
}

/// The brush button over the next item: glowing while builders wait in the pass, then a plain task icon.
void TourBrush(Gallery& gallery) {
    WinLevelWithKeys(gallery, 13);
    gallery.Save("waiting", 1);
    gallery.Tap("BrushButton");
    gallery.Save("focused", 1);
}

/// A full page turning in the book: the book comes in, the view steps back, the paper turns over the next page.
void TourPageTurn(Gallery& gallery) {
    const Ref<InGameEvents::ZudOriv> pass = WinLevelWithKeys(gallery, 35);
    while (!pass->AvailableBrushStepIndexes().value_or(std::vector<int>{}).empty()) {
        gallery.Tap("BrushButton");
        gallery.Tap("StageRow/Free/Claim");
        gallery.WaitSeconds(1);
        gallery.Tap("ZudOrivFullScreenPanel/Close");
    }
    gallery.WaitUntilTrue("the book", [&gallery] { return gallery.IsVisible("BookTransition/Book/Paper/OldPage"); });
    gallery.Save("book", 0.4f);
    gallery.Save("stepped-back", 0.6f);
    gallery.Save("paper", 0.45f);
    gallery.Save("next-page", 3);
}

/// The first pass finished online: the book slides away and comes back with the new season.
void TourSeasonSlide(Gallery& gallery) {
    gallery.Launch({.level = 9});
    gallery.DismissPopUps();
    const auto pass = InGameEvents::InGameEventSystem::Instance()->GetInGameEvent<InGameEvents::ZudOriv>();
    pass->IncreaseEventScore(pass->MaxScore() - 1 - pass->CollectedKeyCount());
    pass->UpdateKeyCountAtLastShow();
    pass->SetLastShowedStageIndex(pass->CurrentStageIndex());
    gallery.EnterLevel();
    gallery.WinLevel();
    gallery.Tap("SuccessPanel/Continue");
    gallery.WaitUntilTrue("the slide", [&gallery] {
        if (const Ref<Node> book = gallery.FindVisible("BookTransition/Book")) {
            return book->LocalPosition().x < -6;
        }
        if (gallery.CanTap("Close")) {
            gallery.Tap("Close");
        }
        return false;
    });
    gallery.Save("sliding", 0);
    gallery.Save("back", 0.6f);
    gallery.DismissPopUps();
    gallery.Save("new-season");
}

const GalleryTour street("events-pass-street", TourStreet);
const GalleryTour together("events-pass-together", TourStreetTogether);
const GalleryTour keysLanding("events-pass-keys", TourKeysLanding);
const GalleryTour ended("events-pass-ended", TourEnded);
const GalleryTour lite("events-pass-lite", TourLite);
const GalleryTour calendar("events-pass-calendar", TourCalendar);
const GalleryTour pages("events-pass-pages", TourPages);
const GalleryTour brush("events-pass-brush", TourBrush);
const GalleryTour pageTurn("events-pass-turn", TourPageTurn);
const GalleryTour seasonSlide("events-pass-slide", TourSeasonSlide);
const GalleryTour purchase("events-pass-purchase", TourPurchase);
const GalleryTour continueOffer("events-pass-continue", TourContinueOffer);
const GalleryTour league("events-pass-league", TourLeague);
const GalleryTour detailedOffer("events-pass-offer", TourDetailedOffer);

} // namespace
