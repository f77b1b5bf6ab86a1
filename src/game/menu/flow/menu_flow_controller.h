#pragma once

#include "engine/core/per_run.h"
#include "engine/scene/component.h"

class GoldIndicator;
class GoldenWinStreakTutorial;
class IntroFlowController;
class MenuController;
class MenuMiniIconAnimator;

namespace Commands {
class BaseCommand;
}
namespace Menu::Tutorials {
class QuestTutorial;
}

/// Queues what happens each time that the menu scene starts: results that wait, the level-up after a win, gifts, and at
/// last the pop-ups that `PopUpSelection` finds due. It must start after the `MenuController`, which stops the queue.
class MenuFlowController : public Component {
public:
    void Describe(Fields& fields) override;

    /// Leaves out every pop-up but the daily bonus.
    static inline PerRun<bool> isDebugMode;

    Ref<MenuController> menuController;
    Ref<GoldenWinStreakTutorial> goldenWinStreakTutorial;
    Ref<Menu::Tutorials::QuestTutorial> questTutorial;
    Ref<IntroFlowController> introFlowController;

    /// Queues the flight of a follow's waiting gold at the head of the main flow; interrupting, it takes the place of
    /// what shows, as on the player's return from the page. Nothing when no gold waits or its flight is queued.
    void TryToPlaySocialRewardAnimation(bool interrupt);
    /// The player came back from a followed page, and the gold is about to fly in place of what shows.
    bool IsSocialRewardTakingOver() const;

protected:
    void Start() override;

private:
    using Step = Task (MenuFlowController::*)();

    std::shared_ptr<Commands::BaseCommand> CommandFor(std::string name, Step step);
    void QueueStep(std::string name, Step step);

    Task Initialize();
    void PlayLevelUpAnimations();
    void PlayDefaultAnimations();
    void QueueGifts();
    Task CollectLevelReward();
    Task AnimateEventIcons();
    Task AdvancePlayButton();
    /// The dialog that introduces the environment to a new player, once, after level 4.
    Task IntroduceEnvironment();
    Task ShowPopUps();

    void OnApplicationPauseAction(bool paused);
    /// A game brought back on a day whose bonus or daily gift waits shows them, as a start would.
    Task TryToGreetANewDay();
    /// Whether the daily bonus is due and its look is at hand, fetching the look when it was let go.
    TaskOf<bool> IsDailyBonusReadyToShow();
    Task AnimateSocialFollowReward();

    void SpawnCoins(int amount, int coinCount);
    Task CountGoldUp(int from, int to, float seconds);

    Ref<GoldIndicator> goldIndicator;
    Ref<MenuMiniIconAnimator> miniIconAnimator;

    /// Lives while the queue holds it.
    std::weak_ptr<Commands::BaseCommand> socialRewardCommand;
    bool doesSocialRewardInterrupt = false;
    /// Set once this menu has asked for its pop-ups: what a resume shows waits for that.
    bool hasCheckedPopUps = false;
};
