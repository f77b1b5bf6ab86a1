#pragma once

// NOT BUILT YET
/// The daily wheel of prizes.
class DailySpinController {
public:
    static DailySpinController* Instance() {
        static DailySpinController instance;
        return &instance;
    }

    void TryToCollectWaitingGifts() {}
};
