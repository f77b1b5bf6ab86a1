/*
 * Keeps the goals of a level, the listeners that show them, the level record and the pools of
 * board objects. LevelData turns its goal records into shared Goal objects; a GoalListener counts
 * pieces against such goals and hooks its callbacks into them. When the last goal of a listener
 * completes, the listener drops out of GoalSystem, even if pieces are still flying to it.
 * ObjectPoolController hands out nodes and takes them back, and a returned node also leaves the
 * game manager's list of waited-for objects.
 */
#include "game/minigames/match3/level_data.h"

#include "engine/animation/tween.h"
#include "engine/core/log.h"
#include "engine/services/haptics.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/level_ui/guides/guide_manager.h"
#include "game/minigames/match3/game_manager.h"
#include "game/services/analytics/event_logger.h"

#include <algorithm>

REGISTER_TYPE(MiniGames::Match3::GoalUI);
REGISTER_TYPE(MiniGames::Match3::LevelCatalog);
REGISTER_TYPE(MiniGames::Match3::PoolObject);
REGISTER_TYPE(MiniGames::Match3::ObjectPoolController);

namespace MiniGames::Match3 {

namespace {
constexpr float SHORTEST_FLIGHT = 0.25f;
} // namespace

// --- goals ----------------------------------------------------------------------------------------------------------

void Goal::UpdateScore(bool checkListeners) {
    score = std::max(score - 1, 0);
    // The flag makes completion fire once, however many pieces follow. It is set before the
    // callbacks run because the one added in GoalListener::SetGoals asks whether all goals are
    // completed, this one included.
    if (score == 0 && !isCompleted) {
        isCompleted = true;
        // The loop runs over a copy, so a callback may add to or clear the list without breaking
        // the iteration.
        for (const auto& callback : std::vector(onComplete)) {
            callback();
        }
    }
    // Flights pass false here, so the shown count waits for the landing. Completion above is
    // reported either way.
    if (checkListeners) {
        for (const auto& callback : std::vector(onUpdate)) {
            callback(score);
        }
    }
}

int GoalListener::TotalScore() const {
    int total = 0;
    for (const std::shared_ptr<Goal>& goal : goals) {
        total += goal->score;
    }
    return total;
}

void GoalListener::SetGoals(std::vector<std::shared_ptr<Goal>> value) {
    goals = std::move(value);
    // From here on scoreOnUI is lowered by landings, not by the goals, and so lags behind
    // TotalScore while pieces are in the air.
    scoreOnUI = TotalScore();
    UpdateScore(scoreOnUI);
    for (const std::shared_ptr<Goal>& goal : goals) {
        // The callback passes on the score of its own goal, not the sum of all. It is added to the
        // goal and not taken off again here, so giving the same goal to a listener twice would
        // make it report twice.
        goal->onUpdate.push_back([this, self = Ref<GoalListener>(this)](int score) {
            if (self->IsAlive()) {
                UpdateScore(score);
            }
        });
        goal->onComplete.push_back([this, self = Ref<GoalListener>(this)] {
            if (std::ranges::all_of(goals, [](const auto& each) { return each->IsCompleted(); })) {
                GoalSystem::RemoveListener(this);
            }
        });
    }
}

void GoalListener::UpdateGoalScore(const UnitIdentity& identity, bool checkListeners) {
    // There is no early exit: two goals for the same kind of piece both go down by one.
    for (const std::shared_ptr<Goal>& goal : goals) {
        if (goal->GetGoalIdentity().Hash() == identity.Hash()) {
            goal->UpdateScore(checkListeners);
        }
    }
}

Vec2 GoalListener::WorldPosition() const {
    return node->Position();
}

Task GoalListener::MoveToGoalListener(Ref<Unit> unit, float duration, bool changeObjectScale) {
    co_await MoveDirectToListener(std::move(unit), std::max(duration, SHORTEST_FLIGHT), changeObjectScale);
}

// The caller must keep the duration above zero, since the lower limit is applied in
// MoveToGoalListener. The piece is still out of its pool when this ends; giving it back is left to
// the caller.
Task GoalListener::MoveDirectToListener(Ref<Unit> unit, float duration, bool changeObjectScale) {
    // Counting at the start lets GetRegisteredListeners pass over a goal that pieces in the air
    // will already fill. With one piece missing, a second one removed during the flight is no
    // longer matched to that goal.
    UpdateGoalScore(unit->GetUnitIdentity(), false);
    if (const Ref<GameManager> game = GameManager::Instance()) {
        game->AddWaitingObjectsToFinishGame(unit->node);
    }
    unit->SetSortingLayer("UI");
    const Ref<GoalListener> self(this);
    if (changeObjectScale) {
        // The shrinking takes the second half of the flight: for 0.4 seconds it starts at 0.2 and
        // ends at 0.75 scale on landing. GetObject sets the scale back to 1 when the node is used
        // again.
        Tween::Scale(unit->node, 0.75f, duration / 2).SetDelay(duration / 2).SetEase(Ease::InCirc);
    }
    co_await Tween::Move(unit->node, WorldPosition(), duration).SetEase(Ease::InBack).Await(unit->Lifetime());
    // The wait is tied to the life of the piece, so the listener may have gone in the meantime.
    // The reference held in self allows the question.
    if (!self->IsAlive()) {
        co_return;
    }
    --scoreOnUI;
    UpdateScore(scoreOnUI);
    Punch();
}

void GoalListener::Punch() {
    PlaySound(SoundEffectType::UnitMovedToListener, 0.5f);
    Service<Haptics>().Impact(HapticImpact::Selection);
}

void GoalUI::Describe(Fields& fields) {
    GoalListener::Describe(fields);
    fields.Required("scoreCompletedIcon", scoreCompletedIcon);
    fields.Required("goalImage", goalImage);
    fields.Required("scoreText", scoreText);
}

void GoalUI::SetGoals(std::vector<std::shared_ptr<Goal>> value) {
    GoalListener::SetGoals(std::move(value));
    // Reading the front of an empty list is undefined, so this must come before the lines below.
    if (goals.empty()) {
        return;
    }
    UpdateScore(goals.front()->score);
    if (goals.front()->unit) {
        SetGoalSprite(goals.front()->unit->GetIcon());
    }
}

void GoalUI::UpdateScore(int score) {
    if (score <= 0) {
        // An active text node means the tick has not been shown yet. The animation hides the node,
        // so further calls with zero or less stay silent until Reset shows it again.
        if (scoreText->node->IsActiveSelf()) {
            PlayCompleteIconAnimation();
            PlaySound(SoundEffectType::GoalCompleted);
        }
    }
    // Each landing lowers scoreOnUI without a floor, so the value can drop below zero; the text
    // stops at 0.
    scoreText->SetText(std::to_string(std::max(score, 0)));
}

void GoalUI::PlayCompleteIconAnimation() {
    // The fade runs on the image and the scaling on its node. They are separate tween targets, and
    // both have to be stopped before a restart.
    Tween::KillTarget(scoreCompletedIcon);
    Tween::KillTarget(scoreCompletedIcon->node);
    scoreCompletedIcon->node->SetActive(true);
    scoreCompletedIcon->node->SetLocalScale(3.5f);
    Tween::Scale(scoreCompletedIcon->node, 1, 0.5f);
    scoreCompletedIcon->SetColor(scoreCompletedIcon->GetColor().WithAlpha(0));
    Tween::Fade(scoreCompletedIcon, 1, 0.5f);
    scoreText->node->SetActive(false);
}

void GoalUI::SetGoalSprite(const Sprite& sprite) {
    goalImage->SetSprite(sprite);
}

float GoalUI::GetGoalCompleteRatio() const {
    return goals.empty() ? 0 : goals.front()->CompleteRatio();
}

void GoalUI::Reset() {
    scoreText->node->SetActive(true);
    scoreCompletedIcon->node->SetActive(false);
}

void GoalUI::Punch() {
    Tween::KillTarget(goalImage->node);
    // A punch cut off halfway leaves the icon enlarged. Starting from 1 each time keeps quick
    // landings from adding up, as the yoyo returns to the scale it began with.
    goalImage->node->SetLocalScale(1);
    Tween::Scale(goalImage->node, 1.25f, 0.05f).SetLoops(2, LoopType::Yoyo).Unscaled();
    GoalListener::Punch();
}

void GoalSystem::Reset() {
    activeListeners.clear();
    cachedRegisteredListeners.clear();
}

void GoalSystem::AddListener(const Ref<GoalListener>& listener) {
    activeListeners.push_back(listener);
}

void GoalSystem::RemoveListener(const GoalListener* listener) {
    std::erase_if(activeListeners, [listener](const Ref<GoalListener>& each) { return each.Get() == listener; });
}

// The result is one shared list that the next call clears and refills. Copy it before anything
// that may call this again, such as a wait.
const std::vector<Ref<GoalListener>>& GoalSystem::GetRegisteredListeners(const UnitIdentity& identity) {
    cachedRegisteredListeners.clear();
    for (const Ref<GoalListener>& listener : activeListeners) {
        if (std::ranges::any_of(listener->Goals(), [&](const std::shared_ptr<Goal>& goal) {
                // A goal without a unit reports a default identity, which would match a piece that
                // has a default identity too; the unit test rules that out.
                return !goal->IsCompleted() && goal->unit && goal->GetGoalIdentity().Hash() == identity.Hash();
            })) {
            cachedRegisteredListeners.push_back(listener);
        }
    }
    return cachedRegisteredListeners;
}

// --- the level record ----------------------------------------------------------------------------------------------

void GoalData::Describe(Fields& fields) {
    fields("unitIdentity", unitIdentity);
    fields("score", score);
}

void SpawnRatio::Describe(Fields& fields) {
    fields("unitIdentity", unitIdentity);
    fields("ratio", ratio);
}

void CellData::Describe(Fields& fields) {
    fields("cellState", cellState);
    fields("unitIdentity", unitIdentity);
}

void LevelData::Describe(Fields& fields) {
    fields("ID", ID);
    fields("levelIndex", levelIndex);
    fields("row", row);
    fields("column", column);
    fields("goalDatas", goalDatas);
    fields("defaultSpawnRatios", defaultSpawnRatios);
    fields("spawnRatios", spawnRatios);
    fields("gridData", gridData);
    fields("requiredGuides", requiredGuides);
}

void LevelData::Initialize(int rows, int columns) {
    row = rows;
    column = columns;
    goalDatas.clear();
    // Each cell starts as Empty with a default identity, and spawnRatios gets one empty list per
    // column.
    gridData.assign(rows, std::vector<CellData>(columns));
    SetDefaultSpawnRatios();
    spawnRatios.assign(columns, {});
    requiredGuides = std::vector<std::string>{};
}

void LevelData::SetDefaultSpawnRatios() {
    defaultSpawnRatios.clear();
    // The four colors get 25 each, 100 together.
    for (const UnitColor color : {UnitColor::Blue, UnitColor::Green, UnitColor::Orange, UnitColor::Pink}) {
        defaultSpawnRatios.push_back({{UnitType::Block, color}, 25});
    }
}

const std::vector<std::shared_ptr<Goal>>& LevelData::Goals() const {
    // The optional tells "not built yet" from "built, but no goals". Once built, the same Goal
    // objects are returned each time, so counts made through them show up in CompleteRatio.
    // Changes to goalDatas have no effect until Reset drops the list.
    if (!goals) {
        goals.emplace();
        for (const GoalData& data : goalDatas) {
            goals->push_back(
                std::make_shared<Goal>(GameUnitCatalog::Instance()->GetGameUnit(data.unitIdentity), data.score));
        }
    }
    return *goals;
}

float LevelData::CompleteRatio() const {
    int total = 0;
    int left = 0;
    for (const std::shared_ptr<Goal>& goal : Goals()) {
        total += goal->maxScore;
        left += goal->score;
    }
    // Goals weigh by their number of pieces: with 5 of 10 and 0 of 30 collected, the result is 5 /
    // 40 = 0.125, not the 0.25 that averaging the two ratios would give.
    return total > 0 ? static_cast<float>(total - left) / static_cast<float>(total) : 0;
}

bool LevelData::IsReadyToPlay() const {
    if (!requiredGuides) {
        return true;
    }
    const std::vector<std::string> seenGuides = GuideManager::ReadStoredGuidesData().ids;
    return std::ranges::all_of(*requiredGuides, [&](const std::string& required) {
        // A seen id only has to occur inside the required text: a seen "Swap" satisfies a required
        // "Swap_1", but not the other way round.
        return std::ranges::any_of(seenGuides,
                                   [&](const std::string& seen) { return required.find(seen) != std::string::npos; });
    });
}

void LevelCatalog::Describe(Fields& fields) {
    fields.Required("levels", levels);
}

// --- pools ----------------------------------------------------------------------------------------------------------

void PoolObject::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("objectType", objectType);
}

void ObjectPoolController::Template::Describe(Fields& fields) {
    fields("objectType", objectType);
    fields.Required("prefab", prefab);
}

void ObjectPoolController::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("templates", templates);
}

void ObjectPoolController::Awake() {
    // A second controller leaves the first in charge and builds no pools of its own.
    if (instance && instance.Get() != this) {
        return;
    }
    instance = Ref<ObjectPoolController>(this);
    if (!objectPoolDictionary.empty()) {
        return;
    }
    for (const Template& entry : templates) {
        // If two templates name the same type, the first one wins.
        objectPoolDictionary.try_emplace(entry.objectType,
                                         Pool{.objectType = entry.objectType, .objectTemplate = entry.prefab});
    }
    // Kinds of piece and pools are paired by equal enum names. A new UnitType needs an ObjectType
    // spelled the same, or GetUnit finds no pool for it.
    for (const auto& [name, value] : EnumTableOf(UnitType{}).Entries()) {
        if (const std::optional<int> type = EnumTableOf(ObjectType{}).ValueOf(name)) {
            unitTypeDictionary[static_cast<UnitType>(value)] = static_cast<ObjectType>(*type);
        }
    }
}

void ObjectPoolController::OnDestroy() {
    // A second controller that is destroyed must not clear the instance of the first.
    if (instance.Get() == this) {
        instance = nullptr;
    }
}

Ref<Node> ObjectPoolController::GetObject(ObjectType type) {
    const auto found = objectPoolDictionary.find(type);
    if (found == objectPoolDictionary.end()) {
        Log::Error("The board has no pool of {}", EnumName(type));
        return nullptr;
    }
    Pool& pool = found->second;
    Ref<Node> object;
    if (!pool.objectsQue.empty()) {
        object = pool.objectsQue.front();
        pool.objectsQue.pop_front();
    } else {
        object = Instantiate(pool.objectTemplate, node);
    }
    // A node taken from the queue can still be listed as active if it was returned without being
    // removed from that list. It is reported and handed out, but not listed twice.
    if (std::ranges::find(pool.activeObjects, object) != pool.activeObjects.end()) {
        EventLogger::LogPoolObjectDuplicated(EnumName(type));
    } else {
        pool.activeObjects.push_back(object);
    }
    object->SetLocalScale(1);
    object->SetActive(true);
    return object;
}

Ref<Unit> ObjectPoolController::GetUnit(const UnitIdentity& identity, std::optional<Vec2> position) {
    ObjectType type = ObjectType::Block;
    if (identity.type == UnitType::Booster) {
        // Boosters are looked up by the name of their booster type, since the unit type is the
        // same for all of them.
        const std::optional<int> named = EnumTableOf(ObjectType{}).ValueOf(EnumName(identity.boosterType));
        if (!named) {
            Log::Error("No booster pool for {}", EnumName(identity.boosterType));
            return nullptr;
        }
        type = static_cast<ObjectType>(*named);
    } else if (const auto found = unitTypeDictionary.find(identity.type); found != unitTypeDictionary.end()) {
        type = found->second;
    } else {
        Log::Error("No pool serves the pieces of kind {}", EnumName(identity.type));
        return nullptr;
    }
    const Ref<Node> object = GetObject(type);
    if (!object) {
        return nullptr;
    }
    if (position) {
        object->SetPosition(*position);
    }
    return object->Get<Unit>();
}

void ObjectPoolController::ResetUnit(const Ref<Unit>& unit) {
    if (const Ref<UnitsController>& units = UnitsController::Instance()) {
        units->RemoveActiveUnit(unit);
    }
    unit->SetHighlightMask(nullptr);
    ResetObject(unit->node, true, true, true);
}

void ObjectPoolController::ResetObject(const Ref<Node>& object, bool removeFromActiveObjects, bool containsCheck,
                                       bool doKill) {
    if (const Ref<GameManager> game = GameManager::Instance()) {
        // This comes before the early returns, so a node without a marker or a matching pool is
        // also taken off the waiting list.
        game->RemoveFromWaitingObjectsToFinishGame(object.Get());
    }
    const Ref<PoolObject> marker = object->Get<PoolObject>();
    if (!marker) {
        return;
    }
    const auto found = objectPoolDictionary.find(marker->GetObjectType());
    if (found == objectPoolDictionary.end()) {
        return;
    }
    Pool& pool = found->second;
    object->SetActive(false);
    if (doKill) {
        // A tween left running would go on moving the node in the pool and after its next use
        // begins.
        Tween::KillTarget(object);
    }
    if (removeFromActiveObjects) {
        std::erase(pool.activeObjects, object);
    }
    // A node queued twice would be handed out to two users at once, so the second return ends
    // here.
    if (containsCheck && std::ranges::find(pool.objectsQue, object) != pool.objectsQue.end()) {
        EventLogger::LogDuplicateObjectError(EnumName(pool.objectType));
        return;
    }
    pool.objectsQue.push_back(object);
    object->SetParent(node);
    // Local values are relative to the parent, so they are set after the node is back under the
    // controller.
    object->SetLocalPosition({});
    object->SetLocalRotation(0);
}

void ObjectPoolController::ResetAllActiveObjects(const std::vector<ObjectType>& exceptions) {
    for (auto& [type, pool] : objectPoolDictionary) {
        if (std::ranges::find(exceptions, type) != exceptions.end()) {
            continue;
        }
        // Highlight masks go back without the search for duplicates and without stopping tweens.
        const bool check = type != ObjectType::HighlightMask;
        for (const Ref<Node>& object : std::vector(pool.activeObjects)) {
            // The active list is left alone during the loop and cleared in one go afterwards,
            // which saves a search for each node. Pools in the exceptions keep both their nodes
            // and their list.
            ResetObject(object, false, check, check);
        }
        pool.activeObjects.clear();
    }
}

int ObjectPoolController::ActiveCount(ObjectType type) const {
    const auto found = objectPoolDictionary.find(type);
    // Looking the type up with find keeps a mere question from creating an empty pool; an unknown
    // type counts as 0.
    return found == objectPoolDictionary.end() ? 0 : static_cast<int>(found->second.activeObjects.size());
}

} // namespace MiniGames::Match3
