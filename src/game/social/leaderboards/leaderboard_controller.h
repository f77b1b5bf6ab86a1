#pragma once

// NOT BUILT YET
class LeaderboardController {
public:
    static LeaderboardController* Instance() {
        static LeaderboardController instance;
        return &instance;
    }

    void ResetLeaderboardPanel() {}
};
