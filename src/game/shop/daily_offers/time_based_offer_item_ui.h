#pragma once

#include "game/services/ads/rewarded_ad_button_holder.h"
#include "game/shop/daily_offers/time_based_offers.h"
#include "game/ui/notifications/notification_center.h"

class CustomButton;
class Image;
class Text;

/// The tile of a daily offer: the item, a countdown while the offer waits, the claim button when it may be taken, and
/// a cover while the player's level is too low. It asks the store for the next offer once the offer is taken or has
/// lapsed, and fixes the lapse when the player first sees it claimable.
class TimeBasedOfferItemUI : public Component, public Badges::INotificationSender, public Badges::INotificationViewer {
public:
    void Describe(Fields& fields) override;

    virtual TimeBasedOfferKind Kind() const = 0;
    const std::shared_ptr<TimeBasedOfferItemInfo>& Info() const { return timeBasedOfferItemInfo; }
    /// Unlocked, and claimable now.
    virtual bool IsReadyToCollect() const { return !IsLocked() && !IsTimerActive(); }

    virtual void SetOffer(std::shared_ptr<TimeBasedOfferItemInfo> info);
    virtual void RefreshUI() { SetUI(); }
    virtual void OnStoreOpened() {}
    virtual void OnStoreClosed() {}
    virtual void OnClickButton() = 0;
    virtual void SetUI();
    virtual void CheckState();
    virtual void SetLocked(bool isLocked);

    virtual int RequiredLevel() const = 0;
    bool IsLocked() const;
    bool IsTimerActive() const { return timeBasedOfferItemInfo && timeBasedOfferItemInfo->IsTimerActive(); }
    std::string ZoneID() const { return timeBasedOfferItemInfo ? timeBasedOfferItemInfo->zoneID : ""; }
    bool IsRendering() const;
    bool TryToVerifySystemTime(std::optional<DateTime>& now) const;

    void SetActive(bool isActive);
    void SetTimerActive(bool isActive);
    void SetPurchaseButtonActive(bool isActive);

    Badges::NotificationType NotificationTypeToPush() const override { return notificationTypeToPush; }
    Ref<NotificationObject> GetNotificationObject() const override { return notificationObject; }
    void HandleNotification() override {}

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    virtual void OnLevelFinished(bool succeeded);
    /// Changes the badge only when its state differs.
    void SetNotificationObjectState(bool isActive);
    void WriteTimerText();
    /// The lapse starts on the day the player first sees the offer claimable.
    void TryToFixExpiry();
    /// A copy of the item flies up from the icon and fades.
    static void FlyUp(const std::shared_ptr<Gifts::IGiftItem>& item, const Ref<Node>& from, Ref<Node> parent);

    std::shared_ptr<TimeBasedOfferItemInfo> timeBasedOfferItemInfo;
    Ref<CustomButton> purchaseButton;
    Ref<Node> purchaseButtonContent;
    Ref<Node> timeIndicator;
    Ref<Text> timerText;
    Ref<Node> lockCover;
    Ref<Text> lockText;
    Ref<NotificationObject> notificationObject;
    Badges::NotificationType notificationTypeToPush = Badges::NotificationType::None;

private:
    /// While enabled, it looks each second whether the player can see it.
    std::optional<Subscription> sightCheck;
};

/// One item for gold, in the daily offers.
class PurchasableByCoinOfferItemUI : public TimeBasedOfferItemUI {
public:
    static constexpr int REQUIRED_LEVEL = 45;

    void Describe(Fields& fields) override;
    TimeBasedOfferKind Kind() const override { return TimeBasedOfferKind::PurchasableByCoin; }
    int RequiredLevel() const override { return REQUIRED_LEVEL; }
    void SetOffer(std::shared_ptr<TimeBasedOfferItemInfo> info) override;
    void SetUI() override;
    void SetLocked(bool isLocked) override;
    void OnClickButton() override;

protected:
    virtual void SetOfferUI();
    void SetCostText();
    PurchasableByCoinOfferItemInfo* Offer() const;

    Ref<Image> offerIcon;
    Ref<Text> offerAmountText;
    Ref<Text> costText;
    Ref<Node> costIcon;
};

/// One item for free each day, in the gold section.
class FreeCoinOfferItemUI : public PurchasableByCoinOfferItemUI {
public:
    TimeBasedOfferKind Kind() const override { return TimeBasedOfferKind::FreeCoin; }
    int RequiredLevel() const override { return 0; }
    void HandleNotification() override;
    void OnClickButton() override;

protected:
    void SetOfferUI() override;
};

/// One item for watching a rewarded video, for players who see ads.
class RewardedAdOfferItemUI : public TimeBasedOfferItemUI, public IRewardedAdButtonHolder {
public:
    using IRewardedAdButtonHolder::SetRewardedAdButtonState;
    static constexpr int MIN_REQUIRED_LEVEL = 45;

    void Describe(Fields& fields) override;
    TimeBasedOfferKind Kind() const override { return TimeBasedOfferKind::RewardedAd; }
    int RequiredLevel() const override;
    bool IsReadyToCollect() const override;
    void HandleNotification() override;
    void SetOffer(std::shared_ptr<TimeBasedOfferItemInfo> info) override;
    void SetUI() override;
    void SetLocked(bool isLocked) override;
    void OnClickButton() override;
    void OnStoreOpened() override { SetRewardedAdButtonState(); }
    void OnStoreClosed() override { isSetRewardedAdButtonState = false; }
    /// Once a store visit, reports the video as offered, or as missing.
    void SetRewardedAdButtonState();
    static bool IsRewardedAdReady();

protected:
    virtual void OnRewardedAdStateChanged();

private:
    void SetOfferUI();
    RewardedAdOfferItemInfo* Offer() const;

    Ref<Image> offerIcon;
    Ref<Text> offerAmountText;
    bool isSetRewardedAdButtonState = false;
};
