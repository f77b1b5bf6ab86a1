#pragma once

#include "engine/scene/node.h"

#include <unordered_set>

/// What a player sees at this moment. It is good until the next frame runs.
class Sight {
public:
    Sight();

    /// The showing nodes that fit a name such as "SuccessPanel/Continue", the frontmost first.
    std::vector<Ref<Node>> FindAll(const std::string& name) const;

    /// A screen point at which a touch would reach the node, something in it or a control around it.
    static std::optional<Vec2> TapPointOf(Node& node);
    std::optional<Vec2> TapPointOf(const std::string& name) const;
    /// The same, where the control that the touch reaches would also act on it: it is enabled and interactable, no
    /// canvas group forbids it, and the game's buttons take touches now. A control on the node, or between it and the
    /// handler that the touch reaches, that does not hear the touch makes the node deaf as well.
    static std::optional<Vec2> PressPointOf(Node& node);
    std::optional<Vec2> PressPointOf(const std::string& name) const;
    /// The buttons that a touch would reach.
    std::vector<Ref<Node>> TappableButtons() const;
    std::vector<std::string> TappableNames() const;

    /// Whether the node draws something in view, or holds something that does.
    bool IsShowing(const Node& node) const { return isShowing.contains(&node); }
    std::vector<std::string> Texts() const;
    std::string Tree() const;

private:
    void Describe(const Node& node, int depth, std::string& lines) const;

    /// The nodes that draw something in view and those above them, the frontmost first.
    std::vector<Node*> showing;
    std::unordered_set<const Node*> isShowing;
};
