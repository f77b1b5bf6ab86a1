#pragma once

#include "engine/core/signal.h"
#include "engine/services/service.h"

/// What a network paid for one showing of an ad.
struct AdRevenueInfo {
    /// In US dollars.
    double revenue = 0;
    std::string networkName;
    std::string adUnitIdentifier;
    std::string placement;
    std::string adFormat;
};

/// The ads of one format. Every call is answered by a signal, on a later frame.
class AdChannel {
public:
    virtual ~AdChannel() = default;

    virtual void Load(const std::string& adUnit) = 0;
    virtual bool IsReady(const std::string& adUnit) const = 0;
    /// Uses the loaded ad up.
    virtual void Show(const std::string& adUnit) = 0;

    Signal<> OnLoaded;
    Signal<> OnLoadFailed;
    Signal<> OnDisplayed;
    Signal<> OnDisplayFailed;
    Signal<const AdRevenueInfo&> OnRevenuePaid;
    /// For a rewarded video that was watched to its end; always before `OnHidden`.
    Signal<> OnRewardReceived;
    Signal<> OnHidden;
};

/// The service that finds and plays ads.
class AdMediation {
public:
    virtual ~AdMediation() = default;

    /// What the analytics services know it by.
    virtual std::string Name() const = 0;
    virtual Task Initialize(std::string serviceKey) = 0;
    virtual AdChannel& Interstitials() = 0;
    virtual AdChannel& RewardedVideos() = 0;
    /// The service's own screen of its networks and ad units, for developers.
    virtual void ShowMediationDebugger() = 0;
};
