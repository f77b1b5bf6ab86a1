/*
 * Picks which guide a level shows and remembers those already dealt with. The CheckGuide overloads
 * turn what the level holds into ids, Consider drops the recorded ones, and the rest wait until
 * CheckActiveGuides shows the one with the highest priority. CompleteGuide then records it. The
 * record is loaded on first use and written back after each change.
 */
#include "game/level_ui/guides/guide_manager.h"

#include "engine/core/json.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/foundation/storage/stored_record.h"
#include "game/level/content/level_generator.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/level/pieces/catalogs/game_unit.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/level_ui/guides/guide_catalog.h"
#include "game/level_ui/guides/guide_panels.h"
#include "game/startup/remote/remote_data_controller.h"

const Preferences::TextRule guidesRule(PlayerprefKeys::guides, QZPlayerPrefs::ReadsAsRecord<::GuidesData>);

REGISTER_TYPE(GuideManager);

namespace {

/// Of several locks, the first is introduced.
constexpr std::array LOCKS{UnitState::ChainLocked, UnitState::FrozenLocked, UnitState::Caged};

} // namespace

void GuidesData::Describe(Fields& fields) {
    fields("ids", ids);
}

void GuideManager::Initialize() {
    if (!std::exchange(isInitialized, true)) {
        LoadGuidesData();
    }
}

GuidesData GuideManager::ReadStoredGuidesData() {
    // Missing or unreadable text gives an empty record, so every guide counts as not yet seen.
    return Json::TryRead<GuidesData>(QZPlayerPrefs::GetString(PlayerprefKeys::guides)).value_or(GuidesData());
}

void GuideManager::LoadGuidesData() {
    guidesData = ReadStoredGuidesData();
}

void GuideManager::SaveGuidesData() const {
    QZPlayerPrefs::SetString(PlayerprefKeys::guides, Json::Write(guidesData));
}

const GuidesData& GuideManager::GetGuidesData() {
    Initialize();
    return guidesData;
}

void GuideManager::OverrideLocalDataByCloudData(GuidesData data) {
    // Marks the data as loaded, so a later Initialize does not replace it with a fresh read from
    // storage.
    isInitialized = true;
    guidesData = std::move(data);
    SaveGuidesData();
}

void GuideManager::Record(const std::string& id) {
    // Without loading first, the save below would replace the stored ids with this one alone.
    Initialize();
    guidesData.ids.push_back(id);
    SaveGuidesData();
}

// Clears only what belongs to the current level; the recorded ids stay.
void GuideManager::Reset() {
    waitingGuides.clear();
    isGuideActive = false;
}

// False means the id is already recorded or a guide is active. True means it was new, even if it
// turns out to have no guide.
bool GuideManager::Consider(const std::string& id) {
    if (isGuideActive || std::ranges::count(GetGuidesData().ids, id) > 0) {
        return false;
    }
    TryToAddWaitingGuides(id);
    return true;
}

void GuideManager::CheckGuide() {
    if (LevelManager::Instance()->levelGenerator->levelContainsImperviousObjects) {
        Consider("Impervious");
    }
}

void GuideManager::CheckGuide(ObjectType type) {
    if (type == ObjectType::Padlock || type == ObjectType::CustomShapedListener || type == ObjectType::Itemlock) {
        Consider(std::string(EnumName(type)));
    }
}

void GuideManager::CheckGuide(const std::shared_ptr<GameUnit>& unit, UnitType type, UnitState state) {
    const bool hasOwnGuide = unit && GuideCatalog::Instance()->IsCatalogContainsID(unit->unitID);
    // The piece comes before its lock: a frozen piece not yet recorded is considered itself, and
    // FrozenLocked gets its turn only on a later check, once the piece is on record.
    if (!Consider(hasOwnGuide ? unit->unitID : std::string(EnumName(type)))) {
        // A state with both ChainLocked and Caged gives ChainLocked, the earlier in the list. With
        // none of the locks, the name of the state itself is used.
        const auto lock = std::ranges::find_if(LOCKS, [state](UnitState flag) { return HasAnyFlag(state, flag); });
        Consider(std::string(EnumName(lock == LOCKS.end() ? state : *lock)));
    }
}

void GuideManager::TryToAddWaitingGuides(const std::string& id) {
    const std::shared_ptr<Guide> guide = GuideCatalog::Instance()->TryToGetGuide(id);
    if (!guide) {
        Record(id);
        // Most kinds of piece have no guide; this one is not asked for again.
        QZDebugger::LogError(id + " GUIDE IS NOT AVAILABLE");
    } else if (std::ranges::count(waitingGuides, guide) == 0) {
        waitingGuides.push_back(guide);
    }
}

void GuideManager::CheckActiveGuides() {
    if (!waitingGuides.empty()) {
        // On equal priority the one added first wins: of 1, 5 and 5 the second is shown. The
        // others are not recorded, so they can come up again in another level.
        DisplayGuide(*std::ranges::max_element(waitingGuides, {}, &Guide::priority));
    }
}

void GuideManager::DisplayGuide(std::shared_ptr<Guide> guide) {
    // From here until CompleteGuide or Reset, Consider turns every id away.
    isGuideActive = true;
    activeGuide = std::move(guide);
    GameUIController& hud = *GameManager::Instance()->gameUIController;
    const bool isFullScreen = RemoteDataController::Instance()->guidePanelType != 0;
    // Only the chosen panel is created, as the other accessor is not called. Both sides are
    // converted to Ref<Panel> to give the expression one type.
    const Ref<Panel> panel = isFullScreen ? Ref<Panel>(hud.GuideFullScreenPanel()) : Ref<Panel>(hud.GuidePanel());
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(panel), false, false);
}

void GuideManager::CompleteGuide() {
    // Lowers the flag while testing it, so a repeated call, or one after Reset, records nothing.
    if (std::exchange(isGuideActive, false)) {
        Record(activeGuide->id);
    }
}
