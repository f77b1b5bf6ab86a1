#pragma once

#include "game/foundation/singleton.h"

#include <deque>

class Text;

namespace QZ {

/// A developer's log window over the game. It exists only in development builds whose settings ask for it; without it,
/// reports go nowhere.
class SceneConsole : public Singleton<SceneConsole> {
public:
    void Describe(Fields& fields) override;

    /// Never pass a secret: the lines can be copied and exported.
    static void Log(const std::string& log);
    static void LogError(const std::string& log);
    static void LogSuccess(const std::string& log);
    static void LogWarning(const std::string& log);

    /// Every line, newest first.
    std::string ViewText() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void HandleLog(const std::string& log);
    void Clear();
    void Export() const;

    int maxLogCount = 100;
    /// Also collects the engine's own log.
    bool applicationDebugger = true;
    Ref<Node> view;
    Ref<Text> viewText;

    std::deque<std::string> logs;
    bool isViewStale = true;
};

} // namespace QZ
