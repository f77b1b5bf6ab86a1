/*
 * Declares a shared base that reads the active guide and times its dismissal, and two panels that
 * differ in their texts and in how they are closed.
 */
#pragma once

#include "game/level_ui/styles/stylized_panel.h"

class Guide;

/// Shows the guide manager's active guide. It cannot be dismissed for a moment.
class GuidePanelBase : public StylizedPanel {
public:
    void Describe(Fields& fields) override;

    /// Not on the first level.
    bool Displayable() override;
    Task Open(Action callback = {}) override;
    void Initialize(Ref<MenuController> menuController = nullptr) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;

protected:
    // Subclasses share this delay, so a button revealed with it appears as input comes back.
    static constexpr float READING_SECONDS = 1.5f;

    virtual void Present(const Guide& guide) = 0;

    Ref<Text> guideDescriptionText;
    Ref<Image> guideImage;

private:
    // Kept from Initialize so that Close can tell which guide was on show.
    std::string guideID;
};

class GuidePanel : public GuidePanelBase {
public:
    void Describe(Fields& fields) override;

private:
    void Present(const Guide& guide) override;

    Ref<Text> guideNameText;
};

class GuideFullScreenPanel : public GuidePanelBase {
public:
    void Describe(Fields& fields) override;
    void OnTapToContinueClick() { Close(); }

private:
    void Present(const Guide& guide) override;

    Ref<Text> guideHeaderText;
    Ref<Text> tapToContinueText;
};
