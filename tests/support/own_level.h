#pragma once

#include "baker/levels/level.h"
#include "support/inline_assets.h"
#include "support/journey.h"

/// Compiles the text of a level file, as the baker does.
inline baker::levels::Level CompileLevelText(const std::string& text) {
    using baker::levels::Entry;
    constexpr int NUMBER_WITHOUT_REMOTE_DATA = 0;
    return baker::levels::CompileLevel(Entry(YAML::Load(text)), NUMBER_WITHOUT_REMOTE_DATA,
                                       Entry(YAML::Load(Assets::Text("levels/shapes.yaml"))));
}

/// Plays a level that the test writes itself, in place of the fourth. The moves and the difficulty stay the fourth's.
class OwnLevel : public Journey {
protected:
    /// Returns when the level's scene has loaded.
    void Load(const std::string& text, int playersLevel = 4) {
        scene = fmt::format("Level-{}", testing::UnitTest::GetInstance()->current_test_info()->name());
        const std::string path = fmt::format("scenes/{}.yaml", scene);
        const std::string baked = CompileLevelText(text).scene.dump();
        files.emplace(std::initializer_list<std::pair<const char*, const char*>>{{path.c_str(), baked.c_str()}});
        StartAtLevel(playersLevel);
        EnterScene(scene);
    }

    /// Returns when the field is full and takes taps.
    void Play(const std::string& text) {
        Load(text);
        WaitUntilPlaying();
        WaitSeconds(3);
    }

    std::string scene;

private:
    std::optional<InlineAssets> files;
};
