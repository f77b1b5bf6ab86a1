#pragma once

#include "game/ui/panels/panel.h"

namespace Menu::UI::UserLife {

/// One received life in the inbox: a pooled row.
class LayoutItem : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize(const std::string& senderNickname, Action onConsume);

private:
    Ref<Text> senderNicknameText;
    Ref<CustomButton> consumeButton;
};

/// Lists the received lives that are still unused, to be taken one by one.
class ContentPanel : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize();
    /// Since the list was last filled.
    bool IsAnyLivesConsumed() const { return isAnyLivesConsumed; }

private:
    /// Shows either the list or the note that nothing waits, and the count.
    void SetUI();
    /// One row for each received life that waits, in place of the rows before.
    void FillLayout();
    void ConsumeUserLife(int userLifeId, const Ref<LayoutItem>& row);

    Ref<Text> availableLifeCountText;
    Ref<Node> noLifeField;
    /// The list of rows, with its scroll view.
    Ref<Node> layout;
    Ref<Node> parentTransform;
    bool isAnyLivesConsumed = false;
};

} // namespace Menu::UI::UserLife

/// The life inbox. A player with neither a team nor a received life is invited to join a team instead.
class UserLifePanel : public Panel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> controller = nullptr) override { menuController = std::move(controller); }
    Task Open(Action callback = {}) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;

private:
    void OpenTeamsPanel();

    Ref<Node> infoPanel;
    Ref<Menu::UI::UserLife::ContentPanel> contentPanel;
    Ref<MenuController> menuController;
};
