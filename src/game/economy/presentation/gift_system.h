#pragma once

#include "game/economy/gifts/gift_catalogs.h"
#include "game/economy/presentation/non_packed_gifts_ui_controller.h"
#include "game/economy/presentation/packed_gifts_ui_controller.h"
#include "game/foundation/singleton.h"

class Camera;
class Canvas;
class CurrencyObject;
class Image;

namespace Utilities::Text {
class CurvedTextAnimator;
}

/// The reward layer: it dims the screen and hosts one presentation at a time, of loose items or of a chest or box.
class GiftSystem : public Singleton<GiftSystem> {
public:
    void Describe(Fields& fields) override;

    /// Shows the layer with a presentation's root on it, or fades both out.
    void SetCanvasGroupState(bool isActive, const AnyNode& targetObject, bool isMaskActive = true,
                             float maskFadeDuration = 1);
    /// The dimming comes at once, and goes with a fade.
    void SetMaskState(bool isActive, float maskFadeDuration);
    void AnimateCurvedText(const std::string& text);
    void DeactivateCurvedTextAnimator();
    void SetCamera(Ref<Camera> camera);
    Ref<Node> MidpointReference() const { return middlePointReference; }

    const Gifts::ChestAsset& GetAsset(Gifts::ChestMaterial material, Gifts::ChestColor color) const {
        return giftAssetCatalog->GetAsset(material, color);
    }
    const Gifts::PackageAsset& GetAsset(Gifts::BoxType type) const { return giftAssetCatalog->GetAsset(type); }
    Ref<Node> GetCurrencyObjectTarget(const std::shared_ptr<Gifts::IGameItem>& item) const;

    /// Lets a reward rise and vanish where it was earned. A silent item is muted, and is presented next.
    Task MoveUpCurrencyObjectAndFadeOut(Ref<CurrencyObject> currencyObject, float upValue, float duration,
                                        Action callBack = {});
    /// Queues the presentation of the silent items that wait.
    void TryToCollectMutedGifts(bool prepend);

    Ref<PackedGiftsUIController> packedGiftsUIController;
    Ref<NonPackedGiftsUIController> nonPackedGiftsUIController;
    Ref<CanvasGroup> canvasGroup;
    Ref<Image> mask;
    /// Whether the running presentation switches input back on when it ends.
    bool activateGameUIEventSystem = true;

private:
    Task PresentMutedGifts();

    std::shared_ptr<Gifts::GiftAssetCatalog> giftAssetCatalog;
    Ref<Canvas> canvas;
    Ref<Utilities::Text::CurvedTextAnimator> curvedTextAnimator;
    Ref<Node> middlePointReference;
};
