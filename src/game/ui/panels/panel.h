#pragma once

#include "game/foundation/commands/commands.h"
#include "game/ui/controls/custom_button.h"

class MenuController;

/// The base of every pop-up. It pops in and hides at once. A `PanelCommand` normally opens it, and closing it completes
/// that command. Assets can bind the operations `Open` and `Close`.
class Panel : public Component {
public:
    void Describe(Fields& fields) override;

    /// Whether the panel is shown.
    virtual bool IsActiveInHierarchy() const { return Root()->IsActiveInHierarchy(); }
    /// For the owner to prepare the panel; the controller is empty outside the menu.
    virtual void Initialize(Ref<MenuController> menuController = nullptr) {}
    /// False when there is nothing to show. Its command asks once, just before opening, so it may have side effects.
    virtual bool Displayable() { return true; }
    /// The task is finished on return; the callback tells the end of the pop-in.
    virtual Task Open(Action callback = {});
    /// The callback runs before anything is hidden. With `ignoreCommand` the command is dropped and the queue stays.
    virtual void Close(Action callback = {}, bool ignoreCommand = false);
    virtual void RemoveAllListeners();

    void SetCommand(std::shared_ptr<Commands::PanelCommand> value) { command = std::move(value); }
    /// Grows the cancel button in, or hides it at once.
    void SetCancelButtonState(bool isActive, bool isInteractable = true);
    Ref<CustomButton> ActionButton() const { return actionButton; }
    Ref<CustomButton> CancelButton() const { return cancelButton; }
    /// What is shown, hidden and scaled: `panel`, or else the own node.
    Ref<Node> Root() const { return panel ? panel : node; }

    /// The latest command that was made for this panel, if any.
    std::shared_ptr<Commands::PanelCommand> command;

protected:
    void RecordOpening() const;
    void EndCommand(bool ignoreCommand);

    Ref<Node> panel;
    /// Both are optional, and nothing listens to them until a subclass or its prefab binds them.
    Ref<CustomButton> cancelButton;
    Ref<CustomButton> actionButton;
};
