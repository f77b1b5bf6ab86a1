#pragma once

#include "game/events/framework/ui/in_game_event_ui_controller.h"

class CustomButton;
class CustomSlider;
class Image;
class SpriteRenderer;
class Text;

namespace Gifts::UI {
class GiftChestUI;
}

namespace InGameEvents {

class JigsawPuzzle;

namespace JigsawPuzzleEvent {

class JigsawPuzzlePanel;

/// The jigsaw's button in the menu: the pieces of the present picture out of nine, and a badge for gifts to claim.
class JigsawPuzzleUIController : public InGameEventUIController {
public:
    void InitializeEventButton() override;
    Task SetEventButtonProgression(bool withAnimation) override;
    void ShowPanel() override;
    Task CheckNotificationObjectState();
    /// Made on first use, and kept for the menu.
    Ref<JigsawPuzzlePanel> JigsawPuzzlePanel();

protected:
    void OnEnable() override;

private:
    JigsawPuzzle& Event() const;
    MenuButton::Progression ButtonProgression(bool withTarget) const;
};

/// The pictures one at a time with the pieces found, the three chests along the bar of deserved gifts, and the
/// claim of whole pictures' gifts.
class JigsawPuzzlePanel : public InGameEventPanel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController) override;
    Task Open(Action callback = {}) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;
    bool CanDisableOnClose() const override { return false; }

    /// The action button: claims, closes or leads on to play.
    Task CollectEventGifts();
    void ChangeImage(bool next);
    void SetCurrentImageIndex(int index);
    bool ReadyToCollect() const;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    JigsawPuzzle& Event() const;
    void SetUIObjects();
    void CheckCollectButtonState();
    void SetDescriptionAndCollectButtonText();
    void ShowPuzzleParts();
    Task PlayPuzzleCompletedAnimation();
    void SetShineEffectState(int giftIndex, bool isActive);
    void DressChest(int giftIndex);

    std::vector<Ref<Node>> puzzleParts;
    Ref<Image> highlightSprite;
    Ref<Image> puzzleBackground;
    Ref<Image> puzzleForeground;
    Ref<CustomSlider> progressBar;
    std::vector<Ref<Gifts::UI::GiftChestUI>> chestImages;
    std::vector<Ref<Node>> shineEffects;
    Ref<CustomButton> nextButton;
    Ref<CustomButton> previousButton;
    std::vector<Ref<Image>> pinImages;
    Sprite activePinSprite;
    Sprite passivePinSprite;
    Ref<Text> descriptionText;
    Ref<Text> collectButtonText;
    Ref<Node> puzzlePartsParentObject;

    Ref<MenuController> menuController;
    /// -1 until a picture is drawn, and again whenever the panel is hidden.
    int currentImageIndex = -1;
};

} // namespace JigsawPuzzleEvent

} // namespace InGameEvents
