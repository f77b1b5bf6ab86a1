#pragma once

#include "engine/animation/tweening/playback.h"

/// Plays other tweens, each from its own time.
class SequencePlayback final : public Playback {
public:
    SequencePlayback() : Playback(0) { ease = Ease::Linear; }

    /// A null step, as for a target that is gone, takes no time.
    void Append(const std::shared_ptr<Playback>& step);
    void Join(const std::shared_ptr<Playback>& step) { Insert(lastAppendedAt, step); }
    void Insert(double at, const std::shared_ptr<Playback>& step);
    void PrependInterval(float interval);

    bool IsOrphaned() const override;

private:
    struct Step {
        double start;
        std::shared_ptr<Playback> playback;
    };

    void Show(float progress, int loop) override;
    void Rewind() override;
    void Release() override;
    void PlayTo(double time);
    void RewindTo(double time);

    /// By start, and among equals in the order of adding.
    std::vector<Step> steps;
    double lastAppendedAt = 0;
    double position = 0;
    int shownLoop = 0;
    /// Rises with each restart, so that a pass over the steps can tell that one of them has asked for one.
    int restartCount = 0;
};
