#pragma once

#include "engine/text/text.h"
#include "game/foundation/singleton.h"
#include "game/shop/starter_pack/starter_pack_data.h"

class InAppProduct;

/// The one-time bundle for players who have played a while and spent little. It starts when its pop-up first shows to
/// such a player, runs for three days of play and time away, shows its countdown wherever a timer text is registered,
/// and ends for good when it is bought or runs out.
class StarterPackController : public Singleton<StarterPackController> {
public:
    static constexpr int FIRST_LEVEL = 47;
    static constexpr int LAST_LEVEL = 198;
    /// Players who have spent this much, in units of the cheapest listing, are past a starter pack.
    static constexpr float MOST_SPENT = 25;

    void Describe(Fields& fields) override;

    /// Read on first use; a missing record is made and stored at once.
    ::StarterPackData& StarterPackData();

    bool CanBeStarted();
    bool ReadyToStart();
    bool ReadyToShow();
    bool IsStarterPackAlreadyActivated();
    bool IsStarterPackPurchasable() const;
    bool IsStarterPackActive();
    bool HasStarterPackShownToday();
    void SetStarterPackShowedInfo();
    void ActivateStarterPack();
    /// The text shows the countdown from now on, for as long as it exists.
    void AddUpdatingTimerTextToList(Ref<Text> text);
    const std::shared_ptr<InAppProduct>& Product() const { return starterPackProduct; }

    static std::string TimerText(int seconds);

protected:
    void Start() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

private:
    Task WaitForPurchasesThenStart();
    void StartTimer(bool checkElapsedTime);
    void SetRemainingTimes(float seconds);
    void DisableStarterPack();
    void OnPurchaseCompleted(const std::string& packageID, bool isSucceeded);
    void OnApplicationPauseAction(bool paused);
    void Save();

    std::shared_ptr<InAppProduct> starterPackProduct;
    bool timerStarted = false;
    std::vector<Ref<Text>> timerTexts;
    std::string remainingSecondsString;
    std::optional<::StarterPackData> starterPackData;
    /// When the record that the game started with was stored.
    std::optional<DateTime> loadedSaveDate;
    bool areNotificationsScheduled = false;
};
