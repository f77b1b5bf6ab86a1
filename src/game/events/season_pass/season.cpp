// The season of the rest of the game is the season pass's: its environments are the home page's scenery.

#include "game/event_face/season.h"

#include "engine/render/sorting.h"
#include "game/economy/flight/reward_pictures.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/season_pass/environments/environment.h"
#include "game/events/season_pass/environments/environment_item_builder_object.h"
#include "game/events/season_pass/environments/environment_system.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/foundation/progress/user_data_controller.h"

namespace InGameEvents::Season {

namespace {

// Null while there is no event system or no such event. Functions below that use the result
// untested need the pass to exist before they are called.
Ref<ZudOriv> Pass() {
    const Ref<InGameEventSystem>& events = InGameEventSystem::Instance();
    return events ? events->GetInGameEvent<ZudOriv>() : nullptr;
}

// Null without an environment system, and also after ForgetScenery until a new page is set.
Ref<EnvironmentSystems::Environment> Page() {
    const Ref<EnvironmentSystem>& environments = EnvironmentSystem::Instance();
    return environments ? environments->currentEnvironment : nullptr;
}

} // namespace

void SetSceneryActive(bool isActive) {
    if (const Ref<EnvironmentSystem>& environments = EnvironmentSystem::Instance()) {
        environments->SetActiveEnvironment(isActive);
    }
}

Ref<Node> SceneryPage() {
    const Ref<EnvironmentSystems::Environment> page = Page();
    return page ? page->node : nullptr;
}

Ref<Node> SceneryRoot() {
    const Ref<EnvironmentSystem>& environments = EnvironmentSystem::Instance();
    return environments ? environments->node : nullptr;
}

// Taken from the parent of the environments and not from the current page, so it does not depend
// on a page being set.
Ref<SortingGroup> ScenerySortingGroup() {
    const Ref<EnvironmentSystem>& environments = EnvironmentSystem::Instance();
    return environments ? environments->EnvironmentsParent()->Get<SortingGroup>() : nullptr;
}

// Unlike SceneryPage, this needs the environment system to exist, as do ForgetScenery and
// RebuildScenery.
std::string SceneryPageID() {
    return EnvironmentSystem::Instance()->CurrentEnvironmentId();
}

bool IsSceneryBuilding() {
    const Ref<EnvironmentSystem>& environments = EnvironmentSystem::Instance();
    return environments && environments->isBuildProcessActive;
}

// Zero stands both for a page with no active items and for no page at all.
int BuiltItemCount() {
    const Ref<EnvironmentSystems::Environment> page = Page();
    return page ? static_cast<int>(page->GetActiveItems().size()) : 0;
}

void SetSceneryControlsActive(bool isActive) {
    if (const Ref<EnvironmentSystem>& environments = EnvironmentSystem::Instance()) {
        environments->SetSceneryControlsActive(isActive);
    }
}

// Returns the number of items AddActiveItems handed back, which is not taken to equal the count
// asked for. A count of zero or less adds nothing and needs no current page, yet Build is still
// awaited with an empty list and the result is 0.
TaskOf<int> BuildItems(int count) {
    const Ref<EnvironmentSystem> environments = EnvironmentSystem::Instance();
    EnvironmentSystem::Items items;
    if (count > 0) {
        items = environments->currentEnvironment->AddActiveItems(count);
    }
    // Counted before the list is moved into Build, after which its size can no longer be relied
    // on.
    const int built = static_cast<int>(items.size());
    co_await environments->Build(Gifts::EnvironmentItemBuilder::Type::Default, std::move(items));
    co_return built;
}

// Gives null for an item of another kind, and tests this first so that no object is taken from the
// pool in vain. A null from the pool is passed on as well.
Ref<Node> MakeBuilderPicture(const std::shared_ptr<Gifts::IGiftItem>& item, const CurrencyObjectSetup& setup) {
    const auto builder = std::dynamic_pointer_cast<Gifts::EnvironmentItemBuilder>(item);
    if (!builder) {
        return nullptr;
    }
    const Ref<Node> node = RewardPictures::TakeFromPool(ObjectType::EnvironmentBuilderObject, setup);
    if (node) {
        node->Get<EnvironmentItemBuilderObject>()->Initialize(builder, setup.autoDisable);
    }
    return node;
}

int UnlockLevel() {
    return Pass()->requiredLevelIndex;
}

bool IsLookReady() {
    return Pass()->Initializer().IsZudOrivReady();
}

bool IsLookHeldBack() {
    return Pass()->Initializer().IsHeldBackByLevel();
}

Task PrepareLook() {
    co_await Pass()->Initializer().TryToInitialize();
}

Prefab MainCharacter() {
    const Ref<ZudOriv> pass = Pass();
    return pass ? pass->MainCharacter() : Prefab();
}

// First half of a change of scenery: the page's ID is read before the page and the template are
// cleared, because RebuildScenery needs it to release the old bundle.
std::string ForgetScenery() {
    const std::string oldPageID = EnvironmentSystem::Instance()->CurrentEnvironmentId();
    EnvironmentSystem::Instance()->currentEnvironment = nullptr;
    Pass()->ClearTemplate();
    return oldPageID;
}

// Second half, to be called with the ID that ForgetScenery returned. The ID is taken by value so
// that it lasts through the waits.
Task RebuildScenery(std::string oldPageID) {
    const auto pass = Pass();
    const auto environments = EnvironmentSystem::Instance();
    const auto isPassReady = [pass] { return pass->Initializer().IsZudOrivReady(); };
    // With a required level of 20, a player whose last submitted level is 19 has no pass to wait
    // for, so just the old bundle is released.
    const bool hasPass = UserDataController::Instance()->lastSubmittedLevel >= pass->requiredLevelIndex;
    if (hasPass) {
        // ForgetScenery set the page to null, so a page found here is one set since then. The old
        // bundle is kept until that has happened.
        co_await WaitUntil([&] { return isPassReady() && environments->currentEnvironment; });
    }
    environments->ReleaseEnvironmentBundle(oldPageID);
    // When the new page has the same ID as the old one, the release above also took the bundle the
    // new page uses, so the pass is initialized once more and waited for.
    if (hasPass && environments->CurrentEnvironmentId() == oldPageID) {
        co_await pass->Initializer().TryToInitialize();
        co_await WaitUntil(isPassReady);
    }
}

void ReleaseSceneryOnRestart() {
    EnvironmentSystem::Instance()->ReleaseCurrentEnvironmentOnRestart();
}

// Asks for a running pass as well, which GoldenNameExpiry does not: that one can give a date for a
// pass in another state.
bool HasOwnGoldenName() {
    const Ref<ZudOriv> pass = Pass();
    return pass && pass->eventState == InGameEventState::Active && pass->IsGoldenNameAvailable();
}

// No pass gives no date. A pass without the golden name gives its start rather than nothing, so a
// caller cannot take a value to mean that the name is held.
std::optional<DateTime> GoldenNameExpiry() {
    const Ref<ZudOriv> pass = Pass();
    if (!pass) {
        return std::nullopt;
    }
    return pass->IsGoldenNameAvailable() ? pass->finishDateTime : pass->startDateTime;
}

std::optional<DateTime> PurchasedUntil() {
    const Ref<ZudOriv> pass = Pass();
    return pass && pass->Purchased() ? std::optional(pass->finishDateTime) : std::nullopt;
}

std::optional<int> PrizeAvatarID() {
    const Ref<ZudOriv> pass = Pass();
    // An ended pass keeps its template, league rewards and all, until the next one starts.
    return pass && pass->eventState == InGameEventState::Active ? pass->MastersLeagueAvatarID() : std::nullopt;
}

bool HoldsAvatarPanels() {
    const Ref<ZudOriv> pass = Pass();
    return pass && pass->IsMastersLeagueTutorialActive();
}

// No pass gives an empty result, which a caller can tell apart from a pass at stage 0.
std::optional<Progress> CurrentProgress() {
    const Ref<ZudOriv> pass = Pass();
    if (!pass) {
        return std::nullopt;
    }
    return Progress{.lookID = pass->TemplateID(), .stage = pass->StageIndex()};
}

} // namespace InGameEvents::Season
