/*
 * Registers a few small types, serves YAML written in the tests as assets, and checks how prefabs,
 * scenes, catalogs, phrases and the palette are loaded from them. The prefab tests share one set
 * of files, in which a hall builds on a room, and follow values from there into live components.
 * The asset check is run over deliberately faulty files to see that each fault is reported with
 * its place. Inline assets count while their object lives, so their scope decides what a test can
 * load.
 */
#include "engine/assets/asset_check.h"
#include "engine/assets/palette.h"
#include "engine/assets/phrases.h"
#include "engine/assets/prefab.h"
#include "engine/assets/scene_loader.h"
#include "engine/assets/shorthand.h"
#include "engine/scene/binding.h"
#include "engine/scene/scene.h"
#include "support/frames.h"
#include "support/inline_assets.h"

#include <regex>

#include <gmock/gmock.h>

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace assets_test {

struct Menu : Object {
    void Describe(Fields& fields) override { fields("dishes", dishes); }

    std::vector<std::string> dishes;
};

// Has one field of each kind that loading must handle: a number, a reference to a component, a
// binding to an operation and a shared asset.
struct Lamp : Component {
    void Describe(Fields& fields) override {
        fields("watts", watts);
        fields("next", next);
        fields("onLit", onLit);
        fields("menu", menu);
        // Makes Dim callable from a binding with an argument, as in Dim(2). The operation acts on
        // the lamp that described it, so a clone has to bind to its own.
        fields.OperationWith<int>("Dim", [this](int less) { watts -= less; });
    }
    // Keeps the watts as they were at waking, which shows whether values were set before then. The
    // initial -1 means that the lamp never woke.
    void Awake() override { wattsAtWake = watts; }

    int watts = 0;
    int wattsAtWake = -1;
    Ref<Lamp> next;
    Binding onLit;
    std::shared_ptr<Menu> menu;
};

struct WiredLamp : Lamp {
    void Describe(Fields& fields) override {
        // Without the base's fields, watts, next, onLit and menu could not be set on a wired lamp.
        Lamp::Describe(fields);
        fields.Required("socket", socket);
    }

    Ref<Node> socket;
};

REGISTER_TYPE(assets_test::Menu);
REGISTER_TYPE(assets_test::Lamp);
REGISTER_TYPE(assets_test::WiredLamp);
// Lets a node take a lamp by writing watts: 10 directly, without a list of components.
REGISTER_SHORTHAND("watts", Lamp, "watts");

class Prefabs : public testing::Test {
    // The room offers two parameters: glow leads to the bulb's watts and content to the floor's
    // children. The hall uses both, asks for a more special lamp, switches off one plug and
    // removes the rug. The menu is split between a file and a folder of the same name.
    InlineAssets assets{
        {"catalogs/test/TestMenu.yaml", "{type: assets_test::Menu, dishes: [soup]}"},
        {"catalogs/test/TestMenu/sweet.yaml", "dishes: [pie]"},
        {"prefabs/test/test_room.yaml", R"(
            params: {glow: "Bulb:watts", content: "Floor:children"}
            size: [400, 200]
            components: [{assets_test::Lamp: {watts: 40, next: Bulb, onLit: Bulb:Dim(2), menu: TestMenu}}]
            children:
              - {name: Bulb, watts: 10, assets_test::Lamp.onLit: Floor:Hide}
              - {name: Floor, anchor: stretch-bottom, pivot: bottom, size: [0, 50], margin: [10, 0, 30, 0]}
              - {name: Rug})"},
        {"prefabs/test/test_hall.yaml", R"(
            use: test/test_room
            glow: 25
            components: [{WiredLamp: {socket: Plug2}}]
            content: [{name: Plug$n, repeat: 2, watts: $i, at: [5, 0], step: [10, 0]}]
            set: {Plug1: {active: false}}
            remove: Rug)"},
        {"scenes/test/TestHouse.yaml", R"(
            - {name: First, use: test_room, assets_test::Lamp.next: Second}
            - {name: Second, use: test_room})"},
    };
};

TEST_F(Prefabs, OneBuildsOnAnotherWithParametersSlotsAndOverrides) {
    const auto lamp = Instantiate<WiredLamp>("test/test_hall");
    const Ref<Node> hall = lamp->node;
    // The hall's WiredLamp takes the place of the room's Lamp instead of joining it, and keeps its
    // 40 watts.
    EXPECT_EQ(hall->GetAll<Lamp>().size(), 1u);
    EXPECT_EQ(lamp->wattsAtWake, 40);
    EXPECT_EQ(lamp->next->watts, 25);
    EXPECT_EQ(lamp->socket->Path(), "TestHall/Floor/Plug2");
    // The second plug lies one step from the first: 5 + 10. In a repeat $n counts from 1 and $i
    // from 0, so Plug2 has 1 watt.
    EXPECT_EQ(lamp->socket->AnchoredPosition(), Vec2(15, 0));
    EXPECT_EQ(lamp->socket->Get<Lamp>()->watts, 1);
    // Plug1 is switched off by the override before it could wake.
    EXPECT_EQ(hall->Find("Plug1")->Get<Lamp>()->wattsAtWake, -1);
    // The hall spans -200 to 200 by -100 to 100. Margins of 10 on the left and 30 on the right
    // leave -190 to 170, and the floor is 50 high from the bottom.
    EXPECT_EQ(hall->Find("Floor")->WorldRect(), (Rect{{-190, -100}, {170, -50}}));
    EXPECT_FALSE(hall->Find("Rug"));
    EXPECT_THAT(lamp->menu->dishes, ElementsAre("soup", "pie"));

    // The room's binding dims the bulb by 2, from 25 to 23, and the bulb's own binding hides the
    // floor.
    lamp->onLit();
    lamp->next->onLit();
    EXPECT_EQ(lamp->next->watts, 23);
    EXPECT_FALSE(hall->Find("Floor")->IsActiveSelf());
}

TEST_F(Prefabs, ACloneRefersIntoItselfAndSharesWhatLiesOutside) {
    const auto original = Instantiate<Lamp>("test_room");
    const auto outsider = Instantiate<Lamp>("test_room");
    // The original's bulb now points outside the tree that is cloned, so this one reference must
    // stay as it is.
    original->next->next = outsider;

    // The copy is parented to the original. The function changes it before it wakes, hence 41
    // watts at waking.
    const auto copy = Instantiate<Lamp>(original, original, [](Node& node) { node.Get<Lamp>()->watts += 1; });
    copy->onLit();
    EXPECT_EQ(copy->wattsAtWake, 41);
    // The copy's binding dims its own bulb from 10 to 8, while the original's stays at 10.
    EXPECT_EQ(copy->next->watts, 8);
    EXPECT_EQ(original->next->watts, 10);
    EXPECT_EQ(copy->next->next, outsider);
    EXPECT_EQ(copy->menu, Assets::Load<Menu>("TestMenu"));
}

TEST_F(Prefabs, ATemplateNeverWakesAndIsNoPartOfTheScene) {
    // The template has its fields filled in but stands outside the scene; an instance made from it
    // wakes as usual.
    const auto lamp = Prefab("test_room").Template<Lamp>();
    EXPECT_EQ(lamp->watts, 40);
    EXPECT_EQ(lamp->wattsAtWake, -1);
    EXPECT_TRUE(Scene::Roots().empty());
    EXPECT_EQ(Instantiate<Lamp>(lamp)->wattsAtWake, 40);
}

TEST_F(Prefabs, AHeldSceneLoadLeavesTheOldSceneUntilItIsAllowed) {
    const Ref<Node> old = Node::Create("Old");
    const auto load = SceneLoader::LoadAsync("TestHouse");
    // The load may get ready but must not swap the scenes, however many frames pass.
    load->SetAllowActivation(false);
    RunFrames(5);
    EXPECT_EQ(load->Progress(), SceneLoad::READY_PROGRESS);
    EXPECT_TRUE(old);

    load->SetAllowActivation(true);
    RunFrames();
    EXPECT_TRUE(load->IsDone());
    EXPECT_FALSE(old);
    EXPECT_EQ(SceneLoader::ActiveName(), "TestHouse");
    // The scene overrides the first room's reference to reach the other root, while the second
    // keeps the room's own bulb.
    EXPECT_EQ(Scene::Find("First")->Get<Lamp>()->next->node->Path(), "Second");
    EXPECT_EQ(Scene::Find("Second")->Get<Lamp>()->next->node->Path(), "Second/Bulb");
}

TEST(Scenes, AreReadAfreshForEachLoadAndNotKeptForTheRun) {
    for (const char* room : {"Kitchen", "Cellar"}) {
        // Doubled braces are literal ones to fmt, so this gives - {name: Kitchen}.
        const std::string text = fmt::format("- {{name: {}}}", room);
        // The same scene name gets other content in the second round, which would fail if the
        // first reading were kept.
        const InlineAssets assets{{"scenes/test/TestCottage.yaml", text.c_str()}};
        SceneLoader::Load("TestCottage");
        RunFrames();
        EXPECT_TRUE(Scene::Find(room)) << room;
    }
}

TEST(AssetCheck, NamesTheFileAndLineOfEachFault) {
    const InlineAssets assets{
        {"prefabs/bad/loop.yaml", "children:\n- use: bad/loop"},
        {"prefabs/bad/key.yaml", "name: A\nwats: 3"},
        {"prefabs/bad/class.yaml", "components: [Lump]"},
        {"prefabs/bad/link.yaml", "components:\n- WiredLamp: {socket: Wall}"},
        {"prefabs/bad/required.yaml", "components: [WiredLamp]"},
        {"prefabs/bad/call.yaml", "WiredLamp.onLit: Explode"},
        {"prefabs/bad/base.yaml", "{abstract: true, components: [WiredLamp]}"},
        {"catalogs/bad/Split.yaml", "type: assets_test::Menu"},
        {"catalogs/bad/Split/more.yaml", "dishes: soup"},
        {"phrases/bad/twice.yaml", "Bad/Twice: a\nBad: {Twice: b}"},
        {"config/loaded_by_code/bad.yaml", "[bad/key, bad/c*]"},
    };
    const AssetCheck check = AssetCheck::Run();
    // The phrases are read again with the broken file among them, which the game logs as it would at a start.
    EXPECT_THAT(Log::TakeExceptions(), Contains(HasSubstr("the phrase \"Bad/Twice\" is already at")));
    // Only the beginning of each message is compared, so more text may follow. The line is that of
    // the fault itself, such as the second line for a wrong key below the name.
    for (const char* error : {
             "prefabs/bad/loop.yaml:2: the prefab \"bad/loop\" uses itself",
             "prefabs/bad/key.yaml:2: unknown key \"wats\"",
             "prefabs/bad/class.yaml:1: unknown component \"Lump\"",
             "prefabs/bad/link.yaml:2: assets_test::WiredLamp.socket: there is no node \"Wall\"",
             "prefabs/bad/required.yaml:1: assets_test::WiredLamp: \"socket\" is required",
             "prefabs/bad/call.yaml:1: assets_test::WiredLamp.onLit: there is no operation \"Explode\"",
             "catalogs/bad/Split/more.yaml:1: dishes: expected a list",
             "phrases/bad/twice.yaml:2: the phrase \"Bad/Twice\" is already at phrases/bad/twice.yaml:1",
         }) {
        EXPECT_THAT(check.errors, Contains(StartsWith(error)));
    }
    // An abstract prefab may leave required fields open for those that build on it.
    EXPECT_THAT(check.errors, Not(Contains(HasSubstr("bad/base"))));
    EXPECT_THAT(check.warnings, Contains("unused prefab \"bad/link\""));
    // The config file lists bad/key by name, and bad/c* covers class and call, so none of them
    // counts as unused.
    EXPECT_THAT(check.warnings, Not(Contains(testing::ContainsRegex("bad/(key|class|call)"))));

    // The prefab fails at its missing node, and nothing half built may remain in the scene.
    EXPECT_THROW(Instantiate("bad/link"), ValueError);
    EXPECT_TRUE(Scene::Roots().empty());
}

TEST(Assets, APathCannotLeadOutOfTheRoots) {
    EXPECT_TRUE(Assets::Exists("config/palette.yaml"));
    // This path leaves the root and comes back to an existing file, yet it is refused, as is the
    // absolute path below.
    EXPECT_FALSE(Assets::Exists("../assets/config/palette.yaml"));
    EXPECT_FALSE(Assets::Exists((Paths::Assets() / "config/palette.yaml").string()));
}

TEST(Phrases, FollowTheRootsThatComeAndGoAfterTheFirstRead) {
    // Asking first makes sure that the phrases have been read before the new root appears, so the
    // next lookup has to notice the change.
    ASSERT_FALSE(Phrases::Has("Test/Greeting"));
    {
        const InlineAssets assets{{"phrases/test/greeting.yaml", "Test: {Greeting: Hello}"}};
        EXPECT_EQ(Phrases::Get("Test/Greeting"), "Hello");
        EXPECT_TRUE(Phrases::Has("ConnectionError")) << "the game's own phrases stay";
    }
    // The inline assets went with the block above, and their phrase must go with them.
    EXPECT_FALSE(Phrases::Has("Test/Greeting"));
}

TEST(Phrases, AMissingOneIsALoggedException) {
    // The key itself stands in for the missing text, so a caller still has something to show.
    EXPECT_EQ(Phrases::Get("No/Such", 1), "No/Such");
    EXPECT_THAT(Log::TakeExceptions(), ElementsAre(HasSubstr("there is no phrase \"No/Such\"")));
}

TEST(Palette, HasTheTonesThatTheArtIsDrawnIn) {
    const std::string definitions = Assets::Text("art/defs.svg");
    // The raw string has a delimiter of its own because the pattern contains a bracket followed by
    // a quote, which would end a plain one.
    const std::regex tone(R"re(<tone id="(\w+)" light="(#\w+)" base="(#\w+)" dark="(#\w+)" deep="(#\w+)")re");
    // The matches point into the definitions, which must therefore stay alive and unchanged while
    // they are read.
    const std::vector<std::smatch> tones(std::sregex_iterator(definitions.begin(), definitions.end(), tone), {});
    ASSERT_FALSE(tones.empty());
    for (const std::smatch& match : tones) {
        // Group 1 is the tone's name and groups 2 to 5 are its shades, so the suffixes below must
        // keep the order light, base, dark, deep. The base has no suffix.
        int group = 2;
        for (const char* shade : {"-light", "", "-dark", "-deep"}) {
            EXPECT_EQ(Palette::Find(match.str(1) + shade), Color::Parse(match.str(group++))) << match.str(1) << shade;
        }
    }
}

} // namespace assets_test
