/*
 * Checks how files, settings and device functions treat input that may be wrong: names that climb
 * out of a folder, writes that fail, broken settings and links of other kinds. The tests work in
 * the data folder, and ending the run stands for a restart, after which stored values must be
 * found again.
 */
#include "engine/platform/config.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "support/data_folder.h"

namespace {

using testing::HasSubstr;

TEST(Files, NamesFromOutsideCannotLeaveTheirRoot) {
    EXPECT_EQ(Files::Under("/cache", {"offer", "a..b.png"}), "/cache/offer/a..b.png");
    // The last name is given its length because it holds a zero byte, which would otherwise end it
    // after the first letter.
    const std::string_view unsafeNames[] = {"", ".", "..", "../x", "/etc", "a\\b", {"a\0b", 3}};
    for (const std::string_view name : unsafeNames) {
        EXPECT_FALSE(Files::Under("/cache", {"offer", name})) << name;
    }
}

TEST(Files, AFailedWriteLeavesNothingBehind) {
    Files::Write(Paths::Data() / "folder/file", "kept");
    EXPECT_FALSE(Files::TryWrite(Paths::Data() / "folder", "lost"));
    EXPECT_EQ(Files::Read(Paths::Data() / "folder/file"), "kept");
    EXPECT_FALSE(Files::TryRead(Paths::Data() / "folder"));
    // A single entry, the folder itself, shows that the failed write left no temporary file beside
    // it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Paths::Data()), {}), 1);
}

TEST(Config, TheDataFolderOverridesSingleSettings) {
    Files::Write(Paths::Data() / "settings.yaml", "server: {address: 'https://game.example/'}");
    EXPECT_EQ(Config::Address("server.liveApi"), "https://game.example/api");
    EXPECT_NE(Config::Get("cipher.passPhrase"), "");
}

TEST(Config, ABrokenOverrideNamesItsLine) {
    // Each text goes wrong on its second line, whether by an unknown key, a value of the wrong
    // kind or nesting 100,000 deep, which must end in an error and not exhaust the stack.
    const std::string broken[] = {"server:\n  adress: x", "server:\n  address: [x]", "\nserver: x", "\n- x",
                                  "\n" + std::string(100'000, '[')};
    for (const std::string& text : broken) {
        Files::Write(Paths::Data() / "settings.yaml", text);
        EXPECT_THAT(Config::Load, testing::ThrowsMessage<std::runtime_error>(HasSubstr("settings.yaml:2: ")));
    }
}

TEST(Device, EachInstallationKeepsAnIdentifierOfItsOwn) {
    const std::string identifier = Device::UniqueIdentifier();
    FrameLoop::EndRun();
    EXPECT_EQ(Device::UniqueIdentifier(), identifier);
    FrameLoop::EndRun();
    const TemporaryDataFolder second;
    EXPECT_NE(Device::UniqueIdentifier(), identifier);
}

TEST(Device, OpensOnlyWebAndMailLinks) {
    for (const char* link : {"file:///bin/sh", "--help", "https://game.example/"}) {
        Device::OpenLink(link);
    }
    EXPECT_THAT(Device::OpenedLinks(), testing::ElementsAre("https://game.example/"));
}

} // namespace
