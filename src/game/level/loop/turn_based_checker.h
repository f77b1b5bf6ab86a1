#pragma once

#include "game/foundation/singleton.h"

class Snow;
struct UnitIdentity;

/// The rule that acts once a turn: after a turn in which no snow popped, snow swallows one bubble next to it.
class TurnBasedChecker : public Singleton<TurnBasedChecker> {
public:
    void AddSnow(const Ref<Snow>& snow) { snowBalls.push_back(snow); }
    void RemoveSnow(const Ref<Snow>& snow) { std::erase(snowBalls, snow); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void TurnStarted() { snowBallPopped = false; }
    void CheckPopAction(const UnitIdentity& identity);
    void TurnCompleted();
    void CheckNeighbourUnits();

    std::vector<Ref<Snow>> snowBalls;
    bool snowBallPopped = false;
};
