#include "engine/platform/preferences.h"

#include "engine/core/random.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/platform/preference_store.h"
#include "support/damaged_log.h"
#include "support/damaged_value.h"
#include "support/frames.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

using std::filesystem::perms;
using testing::HasSubstr;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

constexpr int KEY_COUNT = 20;
constexpr size_t PADDING_SIZE = 3000;

class PreferencesTest : public testing::Test {
protected:
    static void Restart() { FrameLoop::EndRun(); }

    static std::string ValueOfFrame(int frame) { return std::to_string(frame) + std::string(PADDING_SIZE, 'x'); }

    static void WriteNextFrame() {
        const int frame = Preferences::GetInt("Frame") + 1;
        Preferences::SetInt("Frame", frame);
        for (int key = 0; key < KEY_COUNT; ++key) {
            Preferences::SetString(std::to_string(key), ValueOfFrame(frame));
        }
        RunFrames();
    }

    static void ExpectOneWholeFrame() {
        for (int key = 0; key < KEY_COUNT; ++key) {
            ASSERT_TRUE(Preferences::GetString(std::to_string(key)) == ValueOfFrame(Preferences::GetInt("Frame")));
        }
    }

    /// Lets another process write frames, and kills it some time after the first.
    static void KillAWriterAfter(int microseconds) {
        const pid_t writer = fork();
        if (writer == 0) {
            WriteNextFrame();
            raise(SIGSTOP);
            while (true) {
                WriteNextFrame();
            }
        }
        waitpid(writer, nullptr, WUNTRACED);
        kill(writer, SIGCONT);
        usleep(microseconds);
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
    }

    /// Lets another process commit so many frames, and kills it between two.
    static void KillAWriterAfterFrames(int frames) {
        const pid_t writer = fork();
        if (writer == 0) {
            for (int frame = 0; frame < frames; ++frame) {
                WriteNextFrame();
            }
            raise(SIGSTOP);
            _exit(0);
        }
        waitpid(writer, nullptr, WUNTRACED);
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
    }

    const std::filesystem::path file = Paths::Data() / PreferenceStore::FILE_NAME;
    const std::filesystem::path log = file.string() + "-wal";
};

TEST_F(PreferencesTest, ValuesKeepTheirTypesAcrossARestart) {
    const std::string bytes("a\0b", 3);
    Preferences::SetInt("Int", -7);
    Preferences::SetFloat("Float", 2);
    Preferences::SetString("Digits", "12");
    Preferences::SetString("Bytes", bytes);
    Preferences::SetInt("Gone", 1);
    RunFrames();
    for (const auto& entry : std::filesystem::directory_iterator(Paths::Data())) {
        EXPECT_EQ(entry.status().permissions(), perms::owner_read | perms::owner_write) << entry;
    }
    Preferences::DeleteKey("Gone");
    Restart();

    EXPECT_EQ(Preferences::GetInt("Int"), -7);
    EXPECT_EQ(Preferences::GetFloat("Float"), 2);
    EXPECT_EQ(Preferences::GetString("Digits"), "12");
    EXPECT_EQ(Preferences::GetInt("Digits", 5), 5);
    EXPECT_EQ(Preferences::GetString("Bytes"), bytes);
    EXPECT_FALSE(Preferences::HasKey("Gone"));
}

TEST_F(PreferencesTest, AKilledProcessLeavesTheWholeOfSomeFrame) {
    int lastFrame = 0;
    SeededRandom moments;
    for (int round = 0; round < 30; ++round) {
        KillAWriterAfter(moments.Next(30'000));
        ExpectOneWholeFrame();
        ASSERT_GT(Preferences::GetInt("Frame"), lastFrame);
        lastFrame = Preferences::GetInt("Frame");
        Restart();
    }
}

TEST_F(PreferencesTest, DamagedFilesAreSetAsideAndNeverOverwritten) {
    WriteNextFrame();
    Restart();
    const std::string sound = Files::Read(file);
    const std::string half = sound.substr(0, sound.size() / 2);
    int number = 0;
    for (const std::string& damaged :
         {std::string(5000, '?'), half, half + std::string(half.size(), '\xff'), std::string()}) {
        Files::Write(file, damaged);
        CaptureStderr();
        EXPECT_FALSE(Preferences::HasKey("Frame"));
        EXPECT_THAT(GetCapturedStderr(), HasSubstr("damaged"));
        WriteNextFrame();
        Restart();
        ExpectOneWholeFrame();
        Restart();
        EXPECT_TRUE(Files::Read(fmt::format("{}.damaged-{}", file.string(), ++number)) == damaged);
    }
}

// The count tells the server's copy of a later commit from one that the save holds: it stands still in a run until the
// save has been compared with the server's copy, and then names the commit that holds what the game holds.
TEST_F(PreferencesTest, ASaveKeepsItsNameAndCountsItsCommitsOnceTheyAreCompared) {
    WriteNextFrame();
    const std::string save = Preferences::SaveId();
    EXPECT_EQ(Preferences::CommitCount(), 0);
    Preferences::CountCommits(0);
    Preferences::SetInt("Frame", 100);
    EXPECT_EQ(Preferences::CommitCount(), 1);
    RunFrames();
    RunFrames();
    EXPECT_EQ(Preferences::CommitCount(), 1);
    Restart();

    EXPECT_EQ(Preferences::SaveId(), save);
    EXPECT_EQ(Preferences::CommitCount(), 1);
    WriteNextFrame();
    EXPECT_EQ(Preferences::CommitCount(), 1);
    // Taking the server's copy of a later commit goes on from there, whatever else changes; an earlier one is no news.
    Preferences::CountCommits(40);
    Preferences::CountCommits(3);
    RunFrames();
    Restart();
    EXPECT_EQ(Preferences::CommitCount(), 40);
    Restart();

    // A damaged file goes aside with its name: the new save is another.
    Files::Write(file, std::string(5000, '?'));
    CaptureStderr();
    EXPECT_NE(Preferences::SaveId(), save);
    GetCapturedStderr();
    EXPECT_EQ(Preferences::CommitCount(), 0);
}

// A value against a rule, or of a kind that is never stored, damages the file as SQLite's own damage does, although
// SQLite finds the file sound.
TEST_F(PreferencesTest, AValueThatDoesNotReadAsWhatItMustBeDamagesItsFile) {
    using DamagedValue::ReadAs;
    using Damage = std::function<void(const std::filesystem::path& file)>;
    const auto put = [](const char* key, auto value) {
        return [key, value](const std::filesystem::path& file) { DamagedValue::Put(file, key, value); };
    };
    const struct {
        const char* what;
        Damage damage;
        bool isDamage;
    } cases[] = {
        {"a count at its least", put("Count", 0), false},
        {"a count at its most", put("Count", 100), false},
        {"a count past its most", put("Count", 101), true},
        {"a count below its least", put("Count", -1), true},
        {"a count as digits", put("Count", std::string("50")), true},
        {"a count as a fraction", put("Count", 50.0), true},
        {"a count read as a text",
         [](const std::filesystem::path& file) { DamagedValue::ChangeTypeByte(file, "Count", ReadAs::Text); }, true},
        {"a count read as bytes",
         [](const std::filesystem::path& file) { DamagedValue::ChangeTypeByte(file, "Count", ReadAs::Bytes); }, true},
        {"any other value as a text", put("Other", std::string("abc")), false},
        {"any other value as a fraction", put("Other", 2.5), false},
        {"any other value read as bytes",
         [](const std::filesystem::path& file) { DamagedValue::ChangeTypeByte(file, "Other", ReadAs::Bytes); }, true},
        {"any other value beyond an int", put("Other", std::int64_t{100'000'000'000'000}), true},
        {"a record that reads", put("Record", std::string("{\"day\": 3}")), false},
        {"a record that does not read", put("Record", std::string("{\"day\": ")), true},
        {"a record as a number", put("Record", 7), true},
    };
    const std::vector<PreferenceStore::IntegerRule> rules = {{.key = "Count", .minimum = 0, .maximum = 100}};
    const std::vector<PreferenceStore::TextRule> textRules = {
        {.key = "Record", .reads = [](std::string_view text) { return text.starts_with('{') && text.ends_with('}'); }}};
    for (const auto& [what, damage, isDamage] : cases) {
        SCOPED_TRACE(what);
        const std::filesystem::path folder = Paths::Data() / what;
        {
            PreferenceStore made(folder);
            made.Set("Count", 50);
            made.Set("Other", 50);
            made.Set("Record", "{}");
        }
        damage(folder / PreferenceStore::FILE_NAME);
        const std::string damaged = Files::Read(folder / PreferenceStore::FILE_NAME);
        CaptureStderr();
        const PreferenceStore store(folder, rules, textRules);
        EXPECT_EQ(GetCapturedStderr().find("damaged") != std::string::npos, isDamage);
        EXPECT_EQ(store.All().empty(), isDamage);
        EXPECT_EQ(store.SetAsideFile().empty(), !isDamage);
        if (isDamage) {
            EXPECT_TRUE(Files::Read(store.SetAsideFile()) == damaged);
        }
    }
}

// What a power cut or a bad disk leaves of the log of commits that a kill left beside the save. A log cut short has
// lost its end, which SQLite drops, as it must: the save is an older one, whole. One broken before commits that it
// still holds, or one whose file is gone, has lost them: that is damage, and both are set aside as they were found.
TEST_F(PreferencesTest, ALogThatLostCommitsBeforeOthersIsDamageAndOneCutShortIsNot) {
    // Enough for SQLite to copy its log into the file once and start it again.
    constexpr int FRAMES = 60;
    KillAWriterAfterFrames(FRAMES);
    const std::string killedFile = Files::Read(file);
    const std::string killedLog = Files::Read(log);
    const std::size_t ofThisRun = DamagedLog(log).FramesOfThisRun();
    // The log has started again since the first frames, and holds what the run before it left behind its end.
    ASSERT_LT(ofThisRun, DamagedLog(log).Frames());
    ASSERT_GT(ofThisRun, 2U);
    const std::size_t middle = ofThisRun / 2;
    // A cut log gives an older save, whole; an undamaged one keeps every commit.
    constexpr int OLDER = 1;
    const struct {
        const char* what;
        std::function<void(const DamagedLog& damaged)> damage;
        bool isDamage;
        int leastFrame = 0;
    } cases[] = {
        {"as the kill left it", [](const DamagedLog&) {}, false, FRAMES},
        {"cut at a frame's boundary", [&](const DamagedLog& damaged) { damaged.CutAfterFrame(middle); }, false, OLDER},
        {"cut inside a frame", [&](const DamagedLog& damaged) { damaged.CutInsideFrame(middle); }, false, OLDER},
        {"its last frame overwritten", [&](const DamagedLog& damaged) { damaged.Overwrite(ofThisRun, 1000, 200); },
         false, OLDER},
        {"a frame of the run before overwritten",
         [&](const DamagedLog& damaged) { damaged.Overwrite(ofThisRun + 1, 1000, 200); }, false, FRAMES},
        {"a page in the middle overwritten", [&](const DamagedLog& damaged) { damaged.Overwrite(middle, 1000, 200); },
         true},
        {"a frame's header in the middle overwritten",
         [&](const DamagedLog& damaged) { damaged.Overwrite(middle, 0, 24); }, true},
        {"the file removed", [&](const DamagedLog&) { std::filesystem::remove(file); }, true},
    };
    for (const auto& [what, damage, isDamage, leastFrame] : cases) {
        SCOPED_TRACE(what);
        Files::Write(file, killedFile);
        Files::Write(log, killedLog);
        damage(DamagedLog(log));
        const std::optional<std::string> damagedFile = Files::TryRead(file);
        const std::string damagedLog = Files::Read(log);
        CaptureStderr();
        const int frame = Preferences::GetInt("Frame");
        EXPECT_EQ(GetCapturedStderr().find("damaged") != std::string::npos, isDamage);
        const std::filesystem::path aside = Preferences::SetAsideFile();
        if (isDamage) {
            EXPECT_EQ(frame, 0);
            ASSERT_FALSE(aside.empty());
            EXPECT_TRUE(Files::Read(aside) == damagedFile.value_or(""));
            EXPECT_TRUE(Files::Read(aside.string() + "-wal") == damagedLog);
        } else {
            EXPECT_TRUE(aside.empty());
            ExpectOneWholeFrame();
            EXPECT_GE(frame, leastFrame);
            EXPECT_LE(frame, FRAMES);
        }
        Restart();
    }
}

TEST_F(PreferencesTest, ASecondCopyOnTheSameFolderIsRefused) {
    std::optional<PreferenceStore> firstCopy(Paths::Data());
    EXPECT_THROW(Preferences::Open(), Preferences::FolderInUse);
    firstCopy.reset();
    EXPECT_NO_THROW(Preferences::Open());
}

// Another folder whose save is a link to this one's holds the same file, which two copies would write over each other.
TEST_F(PreferencesTest, ASecondCopyOnTheSameSaveThroughALinkIsRefused) {
    const std::filesystem::path linked = Paths::Data() / "linked";
    std::filesystem::create_directory(linked);
    std::filesystem::create_symlink(file, linked / PreferenceStore::FILE_NAME);
    for (const bool isMadeAfterTheStart : {true, false}) {
        SCOPED_TRACE(isMadeAfterTheStart ? "a save that the first copy made" : "a save that the first copy found");
        std::optional<PreferenceStore> firstCopy(std::in_place, Paths::Data());
        firstCopy->Set("Gold", 10);
        ASSERT_TRUE(firstCopy->Commit());
        try {
            const PreferenceStore secondCopy(linked);
            ADD_FAILURE() << "the second copy was let in";
        } catch (const Preferences::FolderInUse& refusal) {
            EXPECT_THAT(refusal.what(), HasSubstr("Another copy of the game is running"));
        }
        firstCopy->Set("Gold", 20);
        EXPECT_TRUE(firstCopy->Commit());
        firstCopy.reset();
        EXPECT_EQ(PreferenceStore(linked).All().at("Gold"), PreferenceStore::Value(20));
    }
}

// The limits below would also hinder the test program, so each runs in a process of its own.
TEST_F(PreferencesTest, AFullDiskIsReportedOnceAndTriedAgain) {
    WriteNextFrame();
    Restart();
    const auto playOnAFullDisk = [] {
        constexpr rlim_t ROOM_FOR_THE_MESSAGE = 1000;
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{ROOM_FOR_THE_MESSAGE, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        WriteNextFrame();
        RunSeconds(5);
        limit.rlim_cur = RLIM_INFINITY;
        setrlimit(RLIMIT_FSIZE, &limit);
        RunSeconds(5);
        _exit(0);
    };
    EXPECT_EXIT(playOnAFullDisk(), testing::ExitedWithCode(0), "^Progress cannot be saved[^\n]*\n$");
    EXPECT_EQ(Preferences::GetInt("Frame"), 2);
    ExpectOneWholeFrame();
}

// A new save that a full disk or a kill cut short in its making is no save yet: the next start is a new one, without
// an alarm.
TEST_F(PreferencesTest, ANewSaveCutShortInItsMakingLeavesNothingToTakeForDamage) {
    const auto playANewSaveOnAFullDisk = [] {
        constexpr rlim_t ROOM_FOR_THE_MESSAGE = 1000;
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{ROOM_FOR_THE_MESSAGE, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        WriteNextFrame();
        _exit(0);
    };
    EXPECT_EXIT(playANewSaveOnAFullDisk(), testing::ExitedWithCode(0), "^Progress cannot be saved[^\n]*\n$");
    CaptureStderr();
    EXPECT_TRUE(Preferences::Keys().empty());
    WriteNextFrame();
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_TRUE(Preferences::SetAsideFile().empty());
    Restart();
    ExpectOneWholeFrame();
}

TEST_F(PreferencesTest, AReadOnlyDiskStillGivesTheSavedGame) {
    WriteNextFrame();
    Restart();
    const auto playOnAReadOnlyDisk = [] {
        constexpr uid_t NOBODY = 65534;
        if (getuid() == 0 && setuid(NOBODY) != 0) {
            _exit(0);
        }
        WriteNextFrame();
        WriteNextFrame();
        RunSeconds(5);
        _exit(Preferences::GetInt("Frame"));
    };
    chmod(file.c_str(), 0444);
    chmod(Paths::Data().c_str(), 0555);
    EXPECT_EXIT(playOnAReadOnlyDisk(), testing::ExitedWithCode(3), "^Progress cannot be saved[^\n]*\n$");
    chmod(Paths::Data().c_str(), 0700);
}

} // namespace
