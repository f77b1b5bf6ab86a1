/*
 * Plays the season pass and its league inside a running game and checks the rules that hold
 * between its data, its screens, the calendar and the server. Nearly every test calls Begin first,
 * then brings the pass into a state by changing its live data, adding score, or ending and
 * restarting it. Score leads through the stages to the league, whose state moves on with each
 * activation, race end and claimed reward. The pass, lives, gold and calendar are reached through
 * game-wide instances, so a change made in a test is seen by the game at once. Results that need
 * frames, such as uploads and panels, are waited for before they are checked.
 */
#include "engine/core/json.h"
#include "engine/ui/image.h"
#include "game/economy/game_economy.h"
#include "game/economy/gold/currency_system.h"
#include "game/economy/lives/life_system.h"
#include "game/event_face/season.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/season_pass/ui/masters_league_screens.h"
#include "game/events/season_pass/ui/zud_oriv_full_screen_panel.h"
#include "game/events/season_pass/ui/zud_oriv_ui_controller.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/signals.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/menu_controller.h"
#include "game/server/services/user_data_service.h"
#include "game/server/services/user_value_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/shop/products/in_app_product.h"
#include "game/startup/time_controller.h"
#include "game/tutorials/in_game_event_tutorial_manager.h"
#include "support/inline_assets.h"
#include "support/inline_prefab.h"
#include "support/journey.h"

#include <map>

using namespace InGameEvents;

namespace {

/// The season pass of a player past the first one, on the first calendar pass, the Garden.
class SeasonPassRules : public Journey {
protected:
    // Looks the pass up on each call, so tests can go on using Pass() after Restart(), where a Ref
    // kept from before would still point to the earlier object.
    static Ref<ZudOriv> Pass() { return InGameEventSystem::Instance()->GetInGameEvent<ZudOriv>(); }

    void Begin() {
        StartAtLevel(40);
        DismissPopUps();
        // A failed ASSERT returns from Begin only and not from the calling test, which goes on
        // running with the failure recorded.
        ASSERT_EQ(Pass()->eventIndex, 1);
        ASSERT_EQ(Pass()->TemplateID(), "Garden");
    }

    template <class T>
    T Await(TaskOf<T> task) {
        // The game's frames have to run for the task to finish, so this waits on IsDone before it
        // reads the result instead of blocking on it.
        WaitUntilTrue("the answer", [&task] { return task.IsDone(); });
        return task.Result();
    }

    /// Every stage done, the league joined and its race started.
    void StartTheLeague() {
        // Adds exactly what is missing to the maximum score, so the helper also works when some or
        // all stages are done already.
        Pass()->IncreaseEventScore(Pass()->MaxScore() - Pass()->CollectedKeyCount());
        // The first activation stops at ReadyForTutorial and only the second starts the race,
        // which needs the network; see the test of failed starts below.
        Pass()->MastersLeague().ActivateMasterLeague();
        Pass()->MastersLeague().ActivateMasterLeague();
        ASSERT_EQ(Pass()->MastersLeague().State(), MastersLeagueState::Active);
    }

    /// The menu's other pop-ups may come first: an ended pass's offer, a new day's gift, a won avatar, other events.
    void WaitPastOtherPopUpsFor(const std::string& button) {
        // The condition has a side effect: each time it is asked, it taps at most one other pop-up
        // away and then lets frames pass, so that the menu can react. The wanted button is looked
        // for first, so its own panel is not closed through "Close".
        WaitUntilTrue(button, [this, &button] {
            if (CanTap(button)) {
                return true;
            }
            for (const char* other : {"DailyLifeGiftPanel/Footer/Claim", "AvatarClaimPanel/Footer/Later", "Close"}) {
                if (CanTap(other)) {
                    Tap(other);
                    break;
                }
            }
            return false;
        });
    }

    /// The window texts of the season pass in the calendar that the game holds, to be changed in place.
    static std::vector<std::string*> CalendarTexts() {
        std::vector<std::string*> texts;
        // The entries and windows are taken by reference, because the result holds the addresses
        // of the calendar's own strings. The pointers hold only as long as the calendar and its
        // lists are not replaced or resized.
        for (InGameEventCloudData& entry : InGameEventSystem::Instance()->inGameEventCalendar->inGameEventCloudDatas) {
            if (entry.eventType == InGameEventType::ZudOriv) {
                for (DateInfo& window : entry.dateInfos) {
                    texts.push_back(&window.eventSpecificData);
                }
            }
        }
        return texts;
    }
};

TEST_F(SeasonPassRules, AnUnknownNextTemplateLeavesTheRunningPassAndItsGiftsAlone) {
    Begin();
    // Marks a gift as collected so that a reset of the pass's data would show, even if the event
    // index and state stayed the same.
    Pass()->GetGiftCollectData(0)->isFreeGiftCollected = true;
    ASSERT_TRUE(Pass()->TemplateCatalog());
    const auto [loaded, result] = Await(Pass()->TemplateCatalog()->GetZudOrivTemplate("Nowhere"));
    EXPECT_EQ(loaded, nullptr);
    EXPECT_EQ(result, DownloadOperationResult::Aborted);
    EXPECT_EQ(Pass()->eventIndex, 1);
    EXPECT_EQ(Pass()->eventState, InGameEventState::Active);
    EXPECT_TRUE(Pass()->GetGiftCollectData(0)->isFreeGiftCollected);
    EXPECT_EQ(Pass()->ZudOrivData().stages->templateID, "Garden");
}

TEST_F(SeasonPassRules, APassOnAnUnknownTemplateWithNoOtherToLoadDropsItsDataSoThatARetryCanEnd) {
    Begin();
    // The calendar names a template that the catalog lacks, and the running pass started on it.
    for (std::string* text : CalendarTexts()) {
        auto stages = Json::Read<Stages>(*text);
        stages.templateID = "Nowhere";
        *text = Json::Write(stages);
    }
    // The running data has to name the unknown template too: in the test above it still names the
    // Garden, and there the same failed load leaves the pass active.
    Pass()->ZudOrivData().stages->templateID = "Nowhere";
    const auto [loaded, result] = Await(Pass()->TemplateCatalog()->GetZudOrivTemplate("Nowhere"));
    EXPECT_EQ(result, DownloadOperationResult::Aborted);
    EXPECT_EQ(Pass()->eventState, InGameEventState::Passive);
    // Dropping the data ends the run, and the index moves on from Begin's 1 to 2.
    EXPECT_EQ(Pass()->eventIndex, 2);
    // A retry loads what the data names: the built-in stages' template, no longer the unknown one.
    EXPECT_EQ(Pass()->ZudOrivData().stages->templateID, Pass()->FallbackStages().templateID);
}

TEST_F(SeasonPassRules, NothingLoadedIsNoSuccessForTheCatalogNorForTheBuiltInTemplate) {
    Begin();
    // The catalog's items are a number here and not a list, so the file is found but gives no
    // catalog.
    const InlineAssets assets({{"downloads/unreadable_zud_oriv_catalog.yaml", "items: 7\n"}});
    const Ref<Node> node = BuildNodes(R"(
name: OtherPass
components:
  - ZudOriv:
      eventType: ZudOriv
      requiredLevelIndex: 4
      tokenIcon: season_pass/key
      templateCatalogReference: unreadable_zud_oriv_catalog
      fallbackTemplates: {templates: [{id: gone, assetReference: no_such_template}]}
      fallbackCollection: {templateID: gone}
)");
    const Ref<ZudOriv> pass = node->Get<ZudOriv>();
    EXPECT_EQ(Await(pass->GetTemplateCatalogAsync()), DownloadOperationResult::Aborted);
    EXPECT_EQ(pass->TemplateCatalog(), nullptr);
    EXPECT_EQ(Await(pass->TryToGetTemplate("Garden")).second, DownloadOperationResult::Aborted);
    // The template "gone" is listed among the built-in ones, but its asset does not exist. Being
    // listed is not enough for success: the result has to be Aborted together with the null
    // template.
    const auto [builtIn, result] = Await(pass->TryToGetTemplate("gone"));
    EXPECT_EQ(builtIn, nullptr);
    EXPECT_EQ(result, DownloadOperationResult::Aborted);
    // The node carries a second ZudOriv beside the game's own, so the test removes it itself.
    DestroyImmediate(node);
}

TEST_F(SeasonPassRules, AnEndedBoughtPassDoesNotRaiseTheLivesAgain) {
    Begin();
    // Reads the stored text from the test's backend and checks for the account and the entry
    // first, since at() throws on a missing key.
    const auto serverLives = [this] {
        const auto account = Backend().FindAccount(ZubZorphServices::UserID());
        return account && account->userData.contains(6) ? account->userData.at(6) : "";
    };
    // Sets the purchase flag directly, with no purchase signal, so ConfigureEventDependencies is
    // what has to raise the maximum from 5 to 8.
    Pass()->ZudOrivData().zudOrivPurchased = true;
    Pass()->ConfigureEventDependencies();
    ASSERT_EQ(LifeSystem::Instance()->GetLifeData().MaxLifeCount(), 8);
    // The server first holds the raised lives, as after any upload while the pass runs.
    ZubZorphServices::UserDataService().UpdateUserData(false, false, {ZubZorphAPI::Models::UserDataType::LifeData});
    // The raised value must have arrived before the pass ends; otherwise the later wait for 5
    // could be met by a copy from before the raise.
    WaitUntilTrue("the server's raised lives",
                  [&] { return serverLives().find(R"("MaxLifeCount":8)") != std::string::npos; });
    Pass()->DisableEvent(false);
    ASSERT_EQ(Pass()->eventState, InGameEventState::Passive);
    // The flag outlives the run, so whatever raises the lives has to look at the event's state as
    // well. With the flag alone, the second ConfigureEventDependencies below would bring back 8.
    ASSERT_TRUE(Pass()->Purchased()) << "kept until the next run starts";
    EXPECT_EQ(LifeSystem::Instance()->GetLifeData().MaxLifeCount(), 5);
    // The server's copy goes down too.
    WaitUntilTrue("the server's lives", [&] { return serverLives().find(R"("MaxLifeCount":5)") != std::string::npos; });
    // As after a restore from the cloud.
    Pass()->ConfigureEventDependencies();
    EXPECT_EQ(LifeSystem::Instance()->GetLifeData().MaxLifeCount(), 5);
}

TEST_F(SeasonPassRules, TheLeaguesPrizeAvatarIsKeptFromBotsOnlyWhileThePassRuns) {
    Begin();
    const std::optional<int> prize = Pass()->MastersLeagueAvatarID();
    ASSERT_TRUE(prize.has_value());
    EXPECT_EQ(Season::PrizeAvatarID(), prize);
    Pass()->DisableEvent(false);
    ASSERT_EQ(Pass()->eventState, InGameEventState::Passive);
    // The prize is reserved only for an active pass. The league's rewards stay in the data after
    // the end, so their presence alone must not keep the avatar from the bots.
    EXPECT_EQ(Season::PrizeAvatarID(), std::nullopt) << "an ended pass keeps its league's rewards, not its prize";
}

TEST_F(SeasonPassRules, APurchaseIsNotThePassesWhenTheShopLacksItsProduct) {
    Begin();
    Pass()->ZudOrivData().stages->inAppProduct.name = "retired_pass";
    // With an unknown product name the pass has no product to compare a purchase with, so neither
    // another product's ID nor an empty one may count as buying it.
    ASSERT_EQ(Pass()->InAppProduct(), nullptr);
    CommonSignals::OnProcessPurchaseComplete("gold_1", true);
    CommonSignals::OnProcessPurchaseComplete("", true);
    EXPECT_FALSE(Pass()->Purchased());
    EXPECT_EQ(LifeSystem::Instance()->GetLifeData().MaxLifeCount(), 5);
}

TEST_F(SeasonPassRules, AWindowWithMoreStagesThanTheAlternateOnesKeepsTheExtraOnesWithoutWhatCannotBeCollected) {
    Begin();
    auto window = Json::Read<Stages>(*CalendarTexts().front());
    // Both counts are taken before the extras are added, so that "one more than the alternate
    // ones" can be checked after the new run has started.
    const std::size_t alternateStages = window.items.size();
    const std::size_t alternateRewards = window.mastersLeagueRewards.size();
    ZudOrivStageInfo extra;
    extra.requiredScore = 77;
    // Tokens of an event that is not running cannot be collected now.
    auto token = std::make_shared<Gifts::InGameEventToken>();
    token->eventType = InGameEventType::TeamJourney;
    token->amount = 3;
    extra.gifts.free->inGameEventTokens.push_back(token);
    window.items.push_back(extra);
    window.mastersLeagueRewards.push_back(
        Gifts::Gift::Of({Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Gold, 55)}));
    // The running pass is ended first, because the stages are chosen when a run starts; changing
    // the window's text would not alter the data of a run already under way.
    Pass()->DisableEvent(false);
    ASSERT_EQ(Pass()->eventState, InGameEventState::Passive);
    const DateTime now = TimeController::Instance()->CurrentTime();
    Pass()->ActivateEvent(now, {.startDate = now, .finishDate = now.AddDays(10), .specificData = Json::Write(window)},
                          false);
    WaitUntilTrue("the new run", [] { return Pass()->eventState == InGameEventState::Active; });
    const Stages& stages = *Pass()->ZudOrivData().stages;
    // The alternate stages take the places they cover and the window's surplus stage follows at
    // the end, so the extra one is found with back().
    ASSERT_EQ(stages.items.size(), alternateStages + 1);
    EXPECT_EQ(stages.items.back().requiredScore, 77);
    EXPECT_THAT(stages.items.back().gifts.free->inGameEventTokens, testing::IsEmpty());
    EXPECT_FALSE(stages.items.back().gifts.free->IsEmpty()) << "what is left of a gift is never nothing";
    ASSERT_EQ(stages.mastersLeagueRewards.size(), alternateRewards + 1);
    EXPECT_EQ(stages.mastersLeagueRewards.back()->consumableItems.front()->amount, 55);
}

TEST_F(SeasonPassRules, TheLeaguesLastWinCountsInFullAndALooseRewardIsHandedOverAndSettlesTheLeague) {
    Begin();
    StartTheLeague();
    MastersLeague& league = Pass()->MastersLeague();
    auto& rewards = Pass()->ZudOrivData().stages->mastersLeagueRewards;
    // The first entry is the reward for first place. Loose gold replaces it so that the amount can
    // be recognised and no box or chest is opened.
    rewards.front() = Gifts::Gift::Of({Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Gold, 777)});
    int best = 0;
    for (const auto& racer : league.Racers()) {
        // The player's own entry counts as 0, so best is the highest score among the bots.
        best = std::max(best, racer->isCurrentPlayer ? 0 : racer->score);
    }
    // Just behind the best bot, and seen so; then a win takes the player past it, and the season ends before the bar
    // has shown that win.
    Pass()->IncreaseEventScore(best - 1);
    league.cachedPlayerScore.reset();
    // The player started the race at 0 and is now at best - 1, so three more make best + 2: with a
    // best bot at 40, from 39 to 42. A place worked out from the score last shown would be behind
    // that bot.
    Pass()->IncreaseEventScore(3);
    league.FinishRace();
    ASSERT_EQ(league.State(), MastersLeagueState::Finished);
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(Pass()->MastersLeagueCompletePanel()), true,
                                          true);
    WaitFor("MastersLeagueCompletePanel/Footer/Action");
    EXPECT_EQ(TextOf("MastersLeagueCompletePanel/Body/Place/Number"), "1");
    EXPECT_EQ(TextOf("MastersLeagueCompletePanel/Body/Description"), "You won the league!");
    // Read before the tap, so that the difference is the reward alone, whatever gold the player
    // had.
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    Tap("MastersLeagueCompletePanel/Footer/Action");
    // Neither a box nor a chest: its items are shown loose, and a tap hands them over.
    WaitFor("TapToClaim");
    WaitSeconds(1);
    TapAt({20, 1000});
    // The gold is counted as it reaches the counter.
    WaitUntilTrue("the gold", [gold] { return CurrencySystem::Instance()->GetGoldCount() == gold + 777; });
    // Handing over the reward is what moves the league from Finished to Passive.
    EXPECT_EQ(league.State(), MastersLeagueState::Passive);
}

TEST_F(SeasonPassRules, TheLeaguesNineteenBotsComeFromTheBracketsGroupHardestFirstAndTheFirstTwelveHavePoints) {
    Begin();
    StartTheLeague();
    const MastersLeague& league = Pass()->MastersLeague();
    ASSERT_EQ(league.Racers().size(), 20u);
    // A player below level 50 meets a group of the hardest bracket's collection.
    EXPECT_THAT(league.RacersGroupID(), testing::StartsWith("ML_VH_"));
    // Sorted by score, the bots are found again by their tie keys, which are their indexes until they score.
    std::map<int, std::shared_ptr<ZudOrivEvent::Racer>> byKey;
    for (const auto& racer : league.Racers()) {
        byKey[racer->sortingScore] = racer;
    }
    // A map keeps one entry per key, so a size of 20 shows that no two racers share a tie key and
    // that the player's key is not one of the bots' indexes 0 to 18.
    ASSERT_EQ(byKey.size(), 20u);
    const auto& player = byKey.at(MastersLeague::PLAYER_SORTING_SCORE);
    EXPECT_TRUE(player->isCurrentPlayer);
    EXPECT_EQ(player->score, 0);
    EXPECT_FALSE(player->avatarId.has_value());
    for (int index = 0; index < MastersLeague::BOT_COUNT; ++index) {
        const auto& bot = byKey.at(index);
        EXPECT_TRUE(bot->IsBot());
        if (index <= 11) {
            EXPECT_GT(bot->score, 0) << "bot " << index;
        }
        if (index > 0) {
            // The rank's numeric value may stay the same or rise from one bot to the next but not
            // fall, which is how "hardest first" shows in the enum.
            EXPECT_LE(static_cast<int>(byKey.at(index - 1)->rank), static_cast<int>(bot->rank)) << "bot " << index;
        }
    }
}

TEST_F(SeasonPassRules, TheLeaguesRowsAreMadeAFewAFrameBehindASpinner) {
    Begin();
    StartTheLeague();
    Tap("ZudOrivBar");
    WaitFor("ZudOrivFullScreenPanel/League/Loading");
    const Ref<Node> rows = Pass()->ZudOrivUIController()->ZudOrivFullScreenPanel()->mastersLeagueSection->node->Find(
        "Content/Racers/Rows");
    // One frame more before the 5th, 10th, 15th and 20th row.
    std::vector<size_t> madeByFrame;
    // Looks at the rows once a frame until all 20 are there; the limit of 60 frames keeps a list
    // that stops growing from hanging the test.
    for (int frame = 0; frame < 60 && (madeByFrame.empty() || madeByFrame.back() < 20); ++frame) {
        // Notes a row count only when it differs from the last one, so frames in which nothing is
        // added leave no entry, and neither does the empty list at the start.
        if (!rows->Children().empty() && (madeByFrame.empty() || madeByFrame.back() != rows->Children().size())) {
            madeByFrame.push_back(rows->Children().size());
        }
        Step();
    }
    // Waiting a frame before every fifth row leaves 4 rows in the first batch, then 5 in each of
    // the next three, and the 20th alone.
    EXPECT_THAT(madeByFrame, testing::ElementsAre(4, 9, 14, 19, 20));
    WaitUntilGone("ZudOrivFullScreenPanel/League/Loading");
    EXPECT_TRUE(IsVisible("ZudOrivFullScreenPanel/League/Racers/Rows/RacerRow"));
    // The places wear the badges of the catalog of player lists: medals for the first three.
    const auto badgeAt = [&rows](size_t place) {
        return rows->Children()[place - 1]->Find("Content/Place")->Get<Image>()->GetSprite().Name();
    };
    EXPECT_EQ(badgeAt(1), "events/medal_yellow");
    EXPECT_EQ(badgeAt(3), "events/medal_orange");
    EXPECT_EQ(badgeAt(4), "ui/badge_purple");
}

TEST_F(SeasonPassRules, AResumeDuringTheLeagueTakesFromThePassTheTimeThatTheServersClockSaysHasPassed) {
    Begin();
    StartTheLeague();
    // The league last knew the server's time fifteen minutes back; the device's clock counts five minutes away.
    Pass()->MastersLeague().SetLastKnownServerTime(TimeController::Instance()->CurrentTime().AddSeconds(-900));
    const int before = Pass()->remaningSeconds;
    InGameEventSystem::Instance()->SyncRemainingTimes(300);
    // The 900 seconds since the last known server time are taken, in place of the 300 that the
    // device counted and not on top of them.
    EXPECT_EQ(before - Pass()->remaningSeconds, 900);
    // The league's time is moved up to now, so the next resume does not take the same 900 seconds
    // again.
    EXPECT_EQ(Pass()->MastersLeague().LastKnownServerTime(), TimeController::Instance()->CurrentTime());
    // The usual tick is a second, whatever the league last knew.
    InGameEventSystem::Instance()->SyncRemainingTimes(1);
    // The single second of the tick comes on top of the 900, which makes 901.
    EXPECT_EQ(before - Pass()->remaningSeconds, 901);
}

TEST_F(SeasonPassRules, EachFailedStartOfTheLeagueRedrawsTheBarsField) {
    Begin();
    Pass()->IncreaseEventScore(Pass()->MaxScore() - Pass()->CollectedKeyCount());
    MastersLeague& league = Pass()->MastersLeague();
    league.ActivateMasterLeague();
    ASSERT_EQ(league.State(), MastersLeagueState::ReadyForTutorial);
    // The network is cut only after the tutorial step, so it is the start of the race that fails
    // and leaves the league at ReadyToStart without racers.
    SetFailing("network", true);
    league.ActivateMasterLeague();
    ASSERT_EQ(league.State(), MastersLeagueState::ReadyToStart);
    Pass()->ZudOrivUIController()->InitializeEventButton();
    WaitFor("ZudOrivBar/League/Join");
    // Two hours are no longer left when the next attempt fails: the bar no longer invites the player.
    Pass()->remaningSeconds = MastersLeague::SECONDS_NEEDED_TO_START - 1;
    // Nothing redraws the bar between this call and the checks, so the failed attempt itself has
    // to change the field from Join to Info.
    league.ActivateMasterLeague();
    EXPECT_TRUE(league.Racers().empty());
    EXPECT_TRUE(IsVisible("ZudOrivBar/League/Info"));
    EXPECT_FALSE(IsVisible("ZudOrivBar/League/Join"));
}

TEST_F(SeasonPassRules, AnInvitationToTheLeagueGoesAwayWhenThePassEndsAndLeavesItsGiftsToBeClaimed) {
    Begin();
    Pass()->IncreaseEventScore(Pass()->MaxScore() - Pass()->CollectedKeyCount());
    // There has to be something left to claim, or the complete panel expected after the restart
    // would have no reason to come.
    ASSERT_GT(Pass()->GetClaimableGiftCount(Pass()->StageIndex()), 0);
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(Pass()->MastersLeaguePanel()), true, true);
    WaitFor("MastersLeaguePanel/Footer/Join");
    // Ends the pass while the invitation is still open, which is the moment when the panel has to
    // notice that it no longer applies.
    Pass()->CompleteEvent();
    WaitSeconds(1);
    EXPECT_FALSE(IsVisible("MastersLeaguePanel")) << "it closes by itself";
    if (CanTap("MastersLeaguePanel/Close")) {
        Tap("MastersLeaguePanel/Close");
    }
    // With gifts still unclaimed the pass is Completed and not yet Passive, and that state is what
    // carries the claim over the restart.
    ASSERT_EQ(Pass()->eventState, InGameEventState::Completed);
    Restart();
    WaitPastOtherPopUpsFor("ZudOrivCompletePanel/Claim");
}

TEST_F(SeasonPassRules, TheLeaguesResultLeavesThePassesUnclaimedGiftsToItsCompletePanel) {
    Begin();
    StartTheLeague();
    ASSERT_GT(Pass()->GetClaimableGiftCount(Pass()->StageIndex()), 0);
    Pass()->IncreaseEventScore(100000);
    Pass()->MastersLeague().FinishRace();
    Restart();
    WaitPastOtherPopUpsFor("MastersLeagueCompletePanel/Footer/Action");
    Tap("MastersLeagueCompletePanel/Footer/Action");
    WaitFor("TapToClaim");
    WaitSeconds(2);
    TapAt({0, 0});
    TapAt({0, 0});
    // The league's result comes first and is settled on its own; the pass's gifts must still be
    // there afterwards, with a panel of their own.
    WaitPastOtherPopUpsFor("ZudOrivCompletePanel/Claim");
    EXPECT_EQ(Pass()->MastersLeague().State(), MastersLeagueState::Passive);
}

TEST_F(SeasonPassRules, TheServerKnowsWhenTheBoughtPassEndsSoThatOthersSeeTheGoldenName) {
    Begin();
    const auto expiry = [this] { return Backend().FindAccount(ZubZorphServices::UserID())->passExpiry; };
    // Formats dates with the service's own format, because the account holds the expiry as text
    // and the two are compared as strings.
    const auto text = [](DateTime date) { return date.ToString(ZubZorphAPI::UserValueService::DATE_FORMAT); };
    // Not bought: a date a year before the pass began.
    WaitUntilTrue("the start's date", [&] { return expiry() == text(Pass()->startDateTime.AddYears(-1)); });
    // The signal carries the pass's own product ID, so this purchase counts, unlike those in the
    // test with the missing product.
    CommonSignals::OnProcessPurchaseComplete(Pass()->InAppProduct()->GetID(), true);
    ASSERT_TRUE(Pass()->Purchased());
    WaitUntilTrue("the end's date", [&] { return expiry() == text(Pass()->finishDateTime); });
}

TEST_F(SeasonPassRules, LeagueRewardsMissingFromTheStagesComeFromTheCalendarsWindowOfTheTemplate) {
    Begin();
    // A reference to the live list, so the check after the query sees what the pass has put back
    // into it.
    auto& rewards = Pass()->ZudOrivData().stages->mastersLeagueRewards;
    const std::size_t count = rewards.size();
    ASSERT_GT(count, 0u);
    rewards.clear();
    // This question also changes data: finding no rewards in the stages, it fills them in from the
    // calendar's window, and the list is back at its old size.
    EXPECT_TRUE(Pass()->IsCurrentTemplateContainsMastersLeague());
    EXPECT_EQ(rewards.size(), count);
    ASSERT_TRUE(Pass()->GetCalendarStage("Garden"));
    EXPECT_EQ(Pass()->GetCalendarStage("Harbour"), nullptr) << "only the loaded template's windows are kept";
}

TEST_F(SeasonPassRules, KeysScaleWithTheLevelWhileStagesRemainOrTheLeagueRuns) {
    Begin();
    EXPECT_TRUE(Pass()->IsEventScoreLevelBasedMultiplierActive());
    Pass()->IncreaseEventScore(Pass()->MaxScore() - Pass()->CollectedKeyCount());
    EXPECT_FALSE(Pass()->IsEventScoreLevelBasedMultiplierActive()) << "every stage is done";
    // The stages are already done, so the helper has only the two activations left to do; the
    // running league then makes the multiplier active again.
    StartTheLeague();
    EXPECT_TRUE(Pass()->IsEventScoreLevelBasedMultiplierActive());
}

/// The stage last shown decides whether the pass's screen comes by itself and whether the bar says a stage is new.
TEST_F(SeasonPassRules, TheScreenComesByItselfOnlyAfterMoreThanFourNewStages) {
    Begin();
    const Ref<ZudOriv> pass = Pass();
    const auto reach = [&](int stage) {
        // The sum includes the stage at the given index, so the total up to stage - 1 is just
        // enough to stand on the wanted stage; the keys already collected are subtracted to get
        // the increase.
        pass->IncreaseEventScore(IStageBasedAdditions::GetCumulativeRequiredScore(*pass, stage - 1) -
                                 pass->CollectedKeyCount());
        ASSERT_EQ(pass->StageIndex(), stage);
    };
    pass->SetLastShowedStageIndex(0);
    pass->UpdateKeyCountAtLastShow();
    EXPECT_FALSE(pass->IsNewStageUnlockedSinceLastShowToUser());
    reach(4);
    // The difference to the last shown stage has to be more than four: 4 - 0 is not enough, 5 - 0
    // is.
    EXPECT_FALSE(pass->IsReadyToShow()) << "four new stages";
    EXPECT_TRUE(pass->IsNewStageUnlockedSinceLastShowToUser());
    reach(5);
    EXPECT_TRUE(pass->IsReadyToShow()) << "five new stages";
    pass->IncreaseEventScore(pass->MaxScore() - pass->CollectedKeyCount());
    pass->SetLastShowedStageIndex(pass->StageIndex());
    // The index cannot rise beyond the last stage, so it equals the one last shown although that
    // stage has since been finished. Comparing indexes alone would miss this.
    EXPECT_TRUE(pass->IsNewStageUnlockedSinceLastShowToUser()) << "the last stage, done";
}

TEST_F(SeasonPassRules, TheDetailedOfferIsDueOnceTheStagePassesTheRemoteOnesAndNotInTheLastSeconds) {
    Begin();
    const Ref<ZudOriv> pass = Pass();
    pass->IncreaseEventScore(IStageBasedAdditions::GetCumulativeRequiredScore(*pass, 16) - pass->CollectedKeyCount());
    // Stage 17 is the one that the remote defaults name, and the offer is due only after it: not
    // at 17 but at 18.
    ASSERT_EQ(pass->StageIndex(), 17);
    EXPECT_FALSE(pass->IsReadyToShowDetailedOfferPanel());
    pass->IncreaseEventScore(pass->GetRequiredScore(17));
    ASSERT_EQ(pass->StageIndex(), 18);
    EXPECT_FALSE(pass->IsReadyToShowDetailedOfferPanel()) << "while the pass waits for its activation";
    // Both conditions have to hold, the stage passed and no activation pending; with the stage
    // unchanged, clearing this flag alone makes the offer due.
    pass->isReadyToActivation = false;
    EXPECT_TRUE(pass->IsReadyToShowDetailedOfferPanel());

    EXPECT_TRUE(pass->CanScoreBeIncreased());
    pass->remaningSeconds = 1;
    EXPECT_FALSE(pass->CanScoreBeIncreased()) << "under two seconds left";
}

TEST_F(SeasonPassRules, AGivenUpLevelListsThePassesKeysAmongWhatIsLost) {
    Begin();
    EnterLevel();
    LoseLevel();
    // Other pages of the panel may come before the one that lists the losses, so the wait closes
    // them one at a time until the items are visible.
    WaitUntilTrue("what is lost", [this] {
        if (IsVisible("ContinuePanel/CollectedPage/Items")) {
            return true;
        }
        Tap("ContinuePanel/Close");
        return false;
    });
    const auto images = FindVisible("ContinuePanel/CollectedPage/Items")->GetAllInChildren<Image>();
    EXPECT_TRUE(std::ranges::any_of(images, [](const Ref<Image>& image) {
        // The search through the children may also return images on inactive nodes, so the key
        // counts only where its node is really active.
        return image->node->IsActiveInHierarchy() && image->GetSprite().Name() == "season_pass/key";
    }));
}

TEST_F(SeasonPassRules, ADoubledWinThatUnlocksTheFirstCalendarPassStillBringsItsTutorial) {
    // Launches the game itself instead of calling Begin, since the pass has to be still locked
    // when the level is won.
    Launch({.level = 40, .seasonPassTutorial = true});
    DismissPopUps();
    ASSERT_TRUE(Pass()->IsLocked());
    GameEconomy::Instance()->CollectItem(
        Gifts::ConsumableItem::Timed(Gifts::ConsumableItemType::RewardMultiplier, 3600), CurrencyChangeSource::Unknown);
    EnterLevel();
    WinLevel();
    Tap("SuccessPanel/Continue");
    WaitUntilTrue("the pass's tutorial", [this] {
        const Ref<MenuController> menu = GameManager::Instance()->menuController;
        // The menu and its tutorial manager may not exist yet while the game returns from the
        // level, so both are checked before isActive is read.
        if (menu && menu->inGameEventTutorialManager && menu->inGameEventTutorialManager->isActive) {
            return true;
        }
        if (CanTap("Close")) {
            Tap("Close");
        }
        return false;
    });
    EXPECT_GT(Pass()->CollectedKeyCount(), 0) << "the win brought more keys than the lock held back";
    EXPECT_FALSE(Pass()->IsLocked());
}

TEST_F(SeasonPassRules, TheLeaguesBackdropIsCutOnceAndThenTheTemplatesForEveryScreen) {
    Begin();
    const auto backdrop = [](const char* reference) {
        // The doubled braces come out as single ones in the formatted text; only the empty pair is
        // replaced by the reference.
        return BuildNodes(fmt::format(R"(
name: Backdrop
components:
  - Image
  - ZudOrivScreens::MastersLeagueBackgroundImage: {{image: ., referenceBackground: {}, assetID: TestArena}}
)",
                                      reference));
    };
    ASSERT_FALSE(Pass()->GetStylizedSprite("TestArena"));
    const Ref<Node> first = backdrop("season_pass/league_backdrop");
    const Sprite cut = first->Get<Image>()->GetSprite();
    ASSERT_TRUE(cut);
    // The cut keeps the full height of the reference picture, so only its width can differ.
    EXPECT_FLOAT_EQ(cut.Size().y, Sprite::Named("season_pass/league_backdrop").Size().y);
    ASSERT_TRUE(Pass()->GetStylizedSprite("TestArena"));
    EXPECT_EQ(Pass()->GetStylizedSprite("TestArena")->sprite, cut);
    // Another screen with another reference wears the template's picture.
    const Ref<Node> second = backdrop("season_pass/key");
    // The second reference is a different picture, so equal sprites show that the stored cut was
    // used and nothing was cut again for the same asset ID.
    EXPECT_EQ(second->Get<Image>()->GetSprite(), cut);
    DestroyImmediate(first);
    DestroyImmediate(second);
}

} // namespace
