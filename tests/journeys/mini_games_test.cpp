#include "engine/scene/scene.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/minigames/mini_game_system.h"
#include "game/minigames/pullthepin/pull_the_pin.h"
#include "game/ui/widgets/guide_hand_controller.h"
#include "support/journey.h"

using namespace MiniGames;

namespace {

class MiniGamesJourney : public Journey {
protected:
    static MiniGameSystem& System() { return *MiniGameSystem::Instance(); }

    /// A player who has just reached the first game's level count comes back from a level.
    void ReachTheUnlock() {
        StartAtLevel(12);
        DismissPopUps();
        EnterLevel();
        WinLevel();
        Tap("SuccessPanel/Continue");
        WaitFor("MiniGamePanel/Action");
    }

    void EnterPullThePin() {
        Tap("MiniGamePanel/Action");
        WaitForScene("PullThePin");
        WaitUntilTrue("the level to be playing", [] {
            const auto game = PullThePin::GameManager::Instance();
            return game && game->State() == Common::GameState::Playing;
        });
    }

    void Pull(const std::string& pin) {
        const Ref<Node> found = WaitFor(pin);
        TapWorld(found->Find("Handle")->Position());
    }
};

TEST_F(MiniGamesJourney, TheFirstLessonIsWonByItsOnePin) {
    ReachTheUnlock();
    Shot("/tmp/mini-offer.png");
    EnterPullThePin();
    WaitSeconds(7.5f);
    EXPECT_TRUE(GuideHandController::Instance()->PointedPosition().has_value()) << "the hand after 7 s";
    Shot("/tmp/mini-ptp-hint.png");
    Pull("PinA");
    WaitSeconds(1.2f);
    Shot("/tmp/mini-ptp-pour.png");
    WaitForScene("Menu");
    EXPECT_TRUE(System().IsReadyToCollectReward());
}

} // namespace
