/*
 * Checks the manager that mini-games share: which instance counts as the running one, how long it
 * lives, and how its state reaches listeners and the input. Each test builds a small scene from
 * text with an empty manager and an empty input, so only the behaviour of the base classes is at
 * work. The running manager is shared by all tests, so each test that puts one in place has to
 * take care that it does not stay for the next.
 */
#include "engine/scene/scene.h"
#include "game/minigames/common/mini_game_framework.h"
#include "support/inline_prefab.h"

#include <gtest/gtest.h>

using MiniGames::Common::BaseGameManager;

namespace {

class StandInInput : public MiniGames::Common::BaseInputManager {};
class StandInManager : public BaseGameManager {};

} // namespace

// The scene text below names both classes, and registration is what lets it create them by name.
REGISTER_TYPE(StandInInput);
REGISTER_TYPE(StandInManager);

namespace {

/// The manager of a mini-game scene, woken as its scene loads.
Ref<BaseGameManager> Manager(bool isPersistant) {
    // Doubled braces come out as single ones, and the lone pair takes the optional setting. A
    // persistent manager gets {baseInputManager: Input, isPersistant: true}, where Input is the
    // child node that holds the input component.
    const Ref<Node> root = BuildNodes(fmt::format(R"(
components: [{{StandInManager: {{baseInputManager: Input{}}}}}]
children: [{{name: Input, components: [StandInInput]}}])",
                                                  isPersistant ? ", isPersistant: true" : ""));
    // A second persistent manager destroys itself while the scene is being built, so the root may
    // already be gone here.
    return root ? root->Get<BaseGameManager>() : nullptr;
}

TEST(MiniGameFramework, TheRunningManagerStaysUntilAnotherTakesItsPlace) {
    const Ref<BaseGameManager> first = Manager(false);
    ASSERT_EQ(BaseGameManager::Instance(), first);
    first->node->SetActive(false);
    EXPECT_EQ(BaseGameManager::Instance(), first) << "a disabled manager is still the running one";
    const Ref<BaseGameManager> second = Manager(false);
    EXPECT_EQ(BaseGameManager::Instance(), first) << "one that lives is not replaced";
    Scene::Unload();
    const Ref<BaseGameManager> third = Manager(false);
    EXPECT_EQ(BaseGameManager::Instance(), third);
}

TEST(MiniGameFramework, APersistentManagerOutlivesItsSceneAndALaterOneGivesWay) {
    const Ref<BaseGameManager> first = Manager(true);
    Scene::Unload();
    ASSERT_TRUE(first) << "it survives the scene's unloading";
    EXPECT_EQ(BaseGameManager::Instance(), first);
    const Ref<BaseGameManager> second = Manager(true);
    EXPECT_FALSE(second) << "a second one destroys itself at once";
    EXPECT_EQ(BaseGameManager::Instance(), first);
    // Unloading a scene does not remove a persistent manager, so it has to be destroyed by hand or
    // it would still be the running one in the next test.
    DestroyImmediate(first->node);
}

// States are flags that can be combined, and listeners get the whole combination. Paused adds 512
// to the 4 of Playing, which makes 516; Lose replaces everything with 128, and GameEnded adds 1024
// to make 1152.
TEST(MiniGameFramework, EachChangeOfStateIsAnnouncedOnceAsAWholeAndInputIsOnOnlyInExactlyPlaying) {
    using enum MiniGames::Common::GameState;
    const Ref<BaseGameManager> manager = Manager(false);
    ASSERT_TRUE(manager);
    const Ref<MiniGames::Common::BaseInputManager> input =
        manager->node->Find("Input")->Get<MiniGames::Common::BaseInputManager>();
    std::vector<int> heard;
    Signals::MiniGames::Signal::OnGameStateChanged.Subscribe(
        manager.Get(), [&](MiniGames::Common::GameState state) { heard.push_back(static_cast<int>(state)); });

    manager->ChangeGameState(Playing);
    EXPECT_TRUE(input->IsActive());
    manager->ChangeGameState(Playing);
    // Setting the current state again is silent unless the second argument forces it, which is why
    // 4 is heard twice at the start.
    manager->ChangeGameState(Playing, true);
    manager->AddGameState(Paused);
    EXPECT_FALSE(input->IsActive()) << "playing and paused";
    manager->AddGameState(Paused);
    manager->RemoveGameState(Paused);
    EXPECT_TRUE(input->IsActive());
    // Win was not set, so removing it changes nothing and is not announced.
    manager->RemoveGameState(Win);
    manager->ChangeGameState(Lose);
    manager->AddGameState(GameEnded);
    EXPECT_FALSE(input->IsActive());
    EXPECT_EQ(heard, (std::vector{4, 4, 516, 4, 128, 1152}));
    Scene::Unload();
}

} // namespace
