#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

/// One run of the game, from its first scene to the end of the process or a restart. Whoever holds it runs the frames.
class GameRun {
public:
    static constexpr char FIRST_SCENE[] = "PreLoadingScene";

    /// Opens the player's data. Throws, with a text for the player, when the folder is in use or its settings are
    /// broken.
    GameRun(const std::filesystem::path& dataFolder, std::int64_t seed);
    GameRun(const GameRun&) = delete;
    ~GameRun();

    /// Throws, with a text for the player, when the folder already has a profile for `CreateProfileAt` to replace.
    void RefuseToReplaceAProfile() const;
    /// Makes a profile that has won the levels before this one. Throws when the folder already has a profile.
    void CreateProfileAt(int level);

    /// The scene loads in the first frame.
    void Start(const std::string& serverAddress, const std::string& scene = FIRST_SCENE);
};
