#pragma once

#include "engine/assets/prefab.h"
#include "engine/core/cancellation.h"
#include "engine/core/task.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class DialogCanvas;
class IntroFlowController;

/// The flow's memory, for as long as its menu lives.
struct IntroFlowData {
    /// The last submitted level when a step completed.
    std::optional<int> lastShownLevelIndex;
};

/// What the introduction loads, and later frees.
struct DialogScreenInfo {
    void Describe(Fields& fields);
    void ReleaseAssets();

    /// The downloadable dialog canvas, and the downloadable pictures that it needs.
    std::string dialogCanvasAsset;
    std::vector<std::string> atlasReferences;

    Ref<Node> targetObject;
    std::shared_ptr<Prefab> loadedObject;
    std::optional<std::vector<std::shared_ptr<std::vector<Sprite>>>> loadedSpriteAtlases;
};

NAMED_ENUM(IntroFlowType, IntroduceEnvironment, BuildEnvironmentItem);

/// One step of the intro flow.
class IntroFlowStep : public Object {
public:
    explicit IntroFlowStep(Ref<IntroFlowController> controller) : flowController(std::move(controller)) {}

    virtual int TargetLevel() const = 0;
    virtual Task Initialize() { co_return; }
    virtual void PrepareForRendering() {}
    virtual Task Execute() { co_return; }
    virtual Task Disable() = 0;

protected:
    Ref<IntroFlowController> flowController;
};

/// At level 4: a dialog scene over the first page of the environment, with the menu hidden and the sound faded out.
class IntroduceEnvironment final : public IntroFlowStep {
public:
    static constexpr int TARGET_LEVEL = 4;
    static constexpr float SPEECH_MOMENT = 18.23f;

    using IntroFlowStep::IntroFlowStep;

    int TargetLevel() const override { return TARGET_LEVEL; }
    float SpeechMoment() const { return SPEECH_MOMENT; }
    Task Initialize() override;
    Task Execute() override;
    Task Disable() override;
    /// The skip button's callback: the scene ends at once.
    void Skip();

private:
    bool IsShownAlready() const;
    Task PlayDialogScene();
    /// Turns over the draw order of the scenery and of the canvases in its page, the dialog's among them, which brings
    /// the dialog in front of the menu; twice is back again.
    void FlipEnvironmentSortingOrders() const;
    /// Only while a dialog shows, whose characters take the menu's places.
    void SetMenuCharactersActive(bool isActive) const;
    void HideMenu() const;
    void ShowMenuAgain() const;

    /// The controller's, which the step shares.
    DialogScreenInfo& Info() const;

    Ref<DialogCanvas> dialogCanvas;
    CancellationSource cancellation;
};

/// From level 5: one environment item for every level won since, hiding the placeholders that stood for them.
class BuildEnvironmentItem final : public IntroFlowStep {
public:
    static constexpr int TARGET_LEVEL = 5;

    using IntroFlowStep::IntroFlowStep;

    int TargetLevel() const override { return TARGET_LEVEL; }
    Task Execute() override;
    Task Disable() override { co_return; }
    void DisableIntroFlowData() {}
};

/// Introduces the menu's environment to a new player, then grows it an item a level. `Initialize` chooses and prepares
/// the step for the level, `Execute` runs it. Both leave the touch input off for their caller.
class IntroFlowController : public Component {
public:
    void Describe(Fields& fields) override;

    Task Initialize();
    Task Execute();
    /// The step has been shown for the last submitted level.
    void CompleteStep();
    IntroFlowType CurrentFlowType() const;
    std::optional<int> LastShownLevelIndex() const { return data.lastShownLevelIndex; }
    void LoadData() {}
    void SaveData() {}

    /// The page of the environment on show, under which the dialog is placed.
    Ref<Node> Environment() const;
    IntroFlowStep* CurrentFlowStep() const { return currentFlowStep.get(); }

    IntroFlowData data;
    DialogScreenInfo dialogScreenInfo;
    /// Stand where the items will be built, in their order.
    std::vector<Ref<Node>> itemsBeforeBuild;
    /// The menu's own characters, whom the dialog's stand in for while it plays.
    std::vector<Ref<Node>> menuCharacters;

private:
    std::shared_ptr<IntroFlowStep> currentFlowStep;
};
