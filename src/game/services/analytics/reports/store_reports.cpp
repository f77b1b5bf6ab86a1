/*
 * Reports store visits, purchases and special offers. The source and opening time of a visit are
 * held in storeVisit from LogStoreOpened to LogStoreClosed, so the opening has to be logged first
 * for the duration to mean anything. A purchase is logged at its start and then as complete or
 * failed; tracking knows all of these as "Purchase" and tells them apart by status. Special offers
 * share the Offer struct, which fixes the keys and order of their ids. The Log methods return when
 * muted, and then leave the visit as it was.
 */
#include "engine/assets/scene_loader.h"
#include "engine/core/frame_loop.h"
#include "engine/core/numbers.h"
#include "engine/core/strings.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/content/level_manager.h"
#include "game/services/analytics/reports/reporting.h"
#include "game/shop/store/store_types.h"
#include "game/startup/remote/remote_data_controller.h"

using namespace Reporting;
using EventTrackingService::LogBusinessEvent;

namespace {

// Compared with the number of the failure reason in LogInAppPurchaseFail, so it has to agree with
// the enum from which callers build that reason.
constexpr int USER_CANCELLED = 4;

// The defaults describe a store that has not been opened; None is also what LogStoreClosed puts
// back.
struct StoreVisit {
    InAppStore::StoreOpeningSource source = InAppStore::StoreOpeningSource::None;
    double openedAt = 0;
};

PerRun<StoreVisit> storeVisit;

// The colon belongs to the suffix, so that appending it to a source adds a part to the id: "X"
// becomes "X:Bonus". Modes other than the two named, including the None of absent progress, count
// as default.
std::string LevelTypeSuffix() {
    switch (LevelMode()) {
    case LevelIndexType::Ultimate:
        return ":Repeated";
    case LevelIndexType::Bonus:
        return ":Bonus";
    default:
        return ":Default";
    }
}

/// "com.zubzorph.coins.pack2" gives "coinspack2".
std::string ShortName(const PurchasedProduct& product) {
    constexpr std::string_view GAME_WORD = "zubzorph";
    constexpr std::size_t SKIPPED_WITHOUT_WORD = 7;
    // In "com.zubzorph.coins.pack2" the word is found at 4 and is 8 long, so the cut starts at 12
    // and leaves ".coins.pack2", from which the dots are then removed.
    const std::size_t word = product.id.find(GAME_WORD);
    // Without the word the first 7 characters are dropped: "com.abc.gems.pack1" gives "gemspack1".
    const std::size_t start = word == std::string::npos ? SKIPPED_WITHOUT_WORD : word + GAME_WORD.size();
    // The start is capped at the id's length because substr throws when it begins past the end. An
    // id shorter than 7 without the word gives an empty name.
    return Strings::Replace(product.id.substr(std::min(start, product.id.size())), ".", "");
}

void ReportPurchasePlace(const std::string& name, const PurchasedProduct& product) {
    // In the menu the place has two parts, "Menu:Level-007", and elsewhere just "Level-007". Id
    // joins with the same colon, so nesting it still gives one flat id.
    const std::string place = SceneLoader::ActiveName() == "Menu" ? Id("Menu", LevelLabel()) : LevelLabel();
    const std::string id = Id(name, place, ShortName(product));
    Design(id);
    // Until a purchase count is stored, a second event goes out, such as
    // "FirstInAppPurchaseStart:Level-007:coinspack2". The key is just read here, so it must not be
    // written before LogInAppPurchaseComplete runs, or the first completion loses its extra event.
    if (!QZPlayerPrefs::HasKey(PlayerprefKeys::inAppPurchaseCount)) {
        Design("First" + id);
    }
    History(name, ShortName(product));
}

struct Offer {
    void TellProductAnalytics(const std::string& name) const {
        Product(name, {{"Pack", offerID}, {"ProductID", productID}, {"TemplateID", templateID}});
    }

    Parameters Tracked() const { return {{"offerID", offerID}, {"productID", productID}, {"templateID", templateID}}; }

    // For the stage "Start", product analytics, the design id and the history use
    // "SpecialOfferStart", while tracking gets "Start", since its event type already names the
    // offer.
    void ReportStage(const std::string& stage) const {
        const std::string name = "SpecialOffer" + stage;
        TellProductAnalytics(name);
        Track(EventType::SpecialOfferEvent, stage, Tracked());
        Design(Id(name, offerID, productID, templateID));
        History(name, offerID, productID, templateID);
    }

    // The order of these three matters: offers are built by position, and as all are strings, a
    // swap would compile and silently exchange the ids.
    std::string offerID;
    std::string productID;
    std::string templateID;
};

} // namespace

void EventLogger::LogStoreOpened(InAppStore::StoreOpeningSource visitSource, int level) {
    if (IsMuted()) {
        return;
    }
    // The whole visit is replaced, so a second opening without a close restarts the clock and
    // takes over the source.
    storeVisit = StoreVisit{visitSource, Time::Elapsed()};
    const std::string source = EnumName(visitSource);
    Product("StoreOpened", {{"Source", source}, {"Level", level}, {"LevelType", LevelTypeSuffix()}});
    LogBusinessEvent("StoreOpened", {{"storeVisitSource", visitSource}});
    // The level is the value and not part of the id, which reads "StoreOpened:X:Default" for a
    // source "X".
    Design(Id("StoreOpened", source + LevelTypeSuffix()), level);
    History("StoreOpened", source, level);
}

void EventLogger::LogStoreClosed() {
    if (IsMuted()) {
        return;
    }
    // The difference is turned into an integer once, so all four sinks report the same number of
    // seconds.
    const int seconds = Numbers::ToInt(Time::Elapsed() - storeVisit->openedAt);
    Product("StoreClosed", {{"Duration", std::to_string(seconds)}});
    LogBusinessEvent("StoreClosed", {{"storeVisitSource", storeVisit->source}, {"duration", seconds}});
    Design("StoreClosed", seconds);
    History("StoreClosed", seconds);
    // Cleared last, because the tracking event above still reads it. The opening time stays and is
    // overwritten by the next opening.
    storeVisit->source = InAppStore::StoreOpeningSource::None;
}

InAppStore::StoreOpeningSource EventLogger::StoreVisitSource() {
    // Gives None before the first logged opening and after a logged close.
    return storeVisit->source;
}

void EventLogger::LogInAppProductsInitialized(float duration) {
    if (IsMuted()) {
        return;
    }
    ReportDuration(EventType::BusinessEvent, "InAppProductsInitialized", duration);
}

void EventLogger::LogInAppPurchaseStart(const PurchasedProduct& product, float coefficient, const ReportedEnum& source,
                                        const Parameters& parameters) {
    if (IsMuted()) {
        return;
    }
    Product("InAppPurchaseStart", {{"Pack", product.id}});
    LogBusinessEvent("Purchase", product, coefficient, PurchaseStatus::Started, source.number, parameters);
    // The place is reported only when both controllers exist. Without them the start still reaches
    // product analytics and tracking, but leaves no design event or history entry.
    if (LevelManager::Instance() && RemoteDataController::Instance()) {
        ReportPurchasePlace("InAppPurchaseStart", product);
    }
}

void EventLogger::LogInAppPurchaseComplete(const PurchasedProduct& product, float coefficient,
                                           const ReportedEnum& source, const Parameters& parameters) {
    if (IsMuted()) {
        return;
    }
    Product("InAppPurchaseComplete", {{"Pack", product.id}});
    LogBusinessEvent("Purchase", product, coefficient, PurchaseStatus::Completed, source.number, parameters);
    ReportPurchasePlace("InAppPurchaseComplete", product);
}

void EventLogger::LogInAppPurchaseFail(const PurchasedProduct& product, float coefficient, const ReportedEnum& source,
                                       const ReportedEnum& reason, Parameters parameters) {
    if (IsMuted()) {
        return;
    }
    // A reason of 4 is tracked as cancelled and any other as failed. Product analytics, the design
    // id and the history make no such distinction and say "InAppPurchaseFail" for both.
    const PurchaseStatus status = reason.number == USER_CANCELLED ? PurchaseStatus::Cancelled : PurchaseStatus::Failed;
    // Added to this method's own copy of the parameters, so the caller's list does not gain a
    // reason.
    parameters.emplace_back("reason", reason.number);
    Product("InAppPurchaseFail", {{"Pack", product.id}});
    LogBusinessEvent("Purchase", product, coefficient, status, source.number, parameters);
    // Unlike the start and completion, this id names no place. It uses the short product name,
    // while the history below keeps the full id.
    Design(Id("InAppPurchaseFail", ShortName(product)));
    History("InAppPurchaseFail", product.id);
}

void EventLogger::LogInAppPanelInitialization(const std::string& eventName, bool isInitialized) {
    if (IsMuted()) {
        return;
    }
    // The names differ by sink: tracking drops the "ZudOrivPanel" beginning and is the one that
    // learns which event the panel belongs to.
    Product("ZudOrivPanelInAppInitialization", {{"initialized", FlagText(isInitialized)}});
    LogBusinessEvent("InAppPanelInitialization", {{"eventName", eventName}, {"initialized", isInitialized}});
    Design(Id("ZudOrivPanelInAppInitialization", FlagText(isInitialized)));
}

void EventLogger::LogLoseOfferPurchaseComplete(const PurchasedProduct& product) {
    if (IsMuted()) {
        return;
    }
    // The price and currency go to product analytics alone; the design event below just counts the
    // purchase.
    ReportRevenue("LoseOffer_Purchase", product);
    Design("LoseOffer_Purchase");
}

void EventLogger::LogTriFoldPurchaseComplete(const std::string& logID, const PurchasedProduct& product) {
    if (IsMuted()) {
        return;
    }
    // The log id stands first in the list, and ReportRevenue appends the currency and revenue
    // after it.
    ReportRevenue("TriFold_Purchase", product, {{"Product", logID}});
    Design(Id("TriFold_Purchase", logID));
}

void EventLogger::LogTriFoldPopUpImpression() {
    if (IsMuted()) {
        return;
    }
    Product("TriFold_Popup_Impression");
    Design("TriFold_Popup_Impression");
}

void EventLogger::LogSpecialOfferDisplayed(const std::string& offerID, const std::string& productID,
                                           const std::string& area, const std::string& templateID) {
    if (IsMuted()) {
        return;
    }
    const Offer offer{offerID, productID, templateID};
    // Product analytics is told the three ids but not the area, which tracking, the design id and
    // the history do get.
    offer.TellProductAnalytics("SpecialOfferDisplayed");
    Parameters tracked = offer.Tracked();
    tracked.emplace_back("area", area);
    Track(EventType::SpecialOfferEvent, "Displayed", tracked);
    // An empty product id is left out rather than leaving an empty part: offer "A", area "B" and
    // template "T" give "SpecialOfferDisplayed:A:B:T", and with product "P" it is
    // "SpecialOfferDisplayed:A:P:B:T".
    Design(Id("SpecialOfferDisplayed", productID.empty() ? offerID : Id(offerID, productID), area, templateID));
    History("SpecialOfferDisplay", offerID, productID, area, templateID);
}

void EventLogger::LogSpecialOfferStart(const std::string& offerID, const std::string& productID,
                                       const std::string& templateID) {
    if (IsMuted()) {
        return;
    }
    // The offer is a temporary that lives until the end of this statement, which is enough as
    // ReportStage runs within it.
    Offer{offerID, productID, templateID}.ReportStage("Start");
}

void EventLogger::LogSpecialOfferComplete(const std::string& offerID, const std::string& productID,
                                          const std::string& templateID) {
    if (IsMuted()) {
        return;
    }
    Offer{offerID, productID, templateID}.ReportStage("Complete");
}

void EventLogger::LogSpecialOfferPurchaseComplete(const std::string& offerID, const std::string& productID,
                                                  const std::string& area, const std::string& templateID) {
    if (IsMuted()) {
        return;
    }
    // Not sent through ReportStage, since the area has to be in the design id and the history, and
    // no tracking event is sent from here.
    Offer{offerID, productID, templateID}.TellProductAnalytics("SpecialOfferPurchase");
    Design(Id("SpecialOfferPurchase", offerID, productID, area, templateID));
    History("SpecialOfferPurchaseComplete", offerID, productID, area, templateID);
}
