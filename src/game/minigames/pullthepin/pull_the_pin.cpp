/*
 * Runs a physics puzzle in which pulled pins let units fall, and the share of units landing in the
 * target zone decides the round. The game manager spawns a level, which builds its theme and
 * target, divides the units among its spawners and opens play once they have all been spawned.
 * Zones report each unit through signals; the progress manager counts them, passes the share on to
 * the target's counter and calls Win or Lose on the game manager. Both results start from the
 * Playing state alone, so the first one stands. Units come from a shared pool, so their setup has
 * to undo what an earlier use left behind.
 */
#include "game/minigames/pullthepin/pull_the_pin.h"

#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/numbers.h"
#include "engine/core/random.h"
#include "engine/physics/body.h"
#include "engine/physics/colliders.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/commands/command_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/minigames/mini_game_panels.h"
#include "game/minigames/mini_game_system.h"
#include "game/startup/loading/loading_manager.h"
#include "game/ui/widgets/guide_hand_controller.h"
#include "game/ui/widgets/overlay_animation_canvas_controller.h"

#include <cmath>

REGISTER_TYPE(MiniGames::PullThePin::ProgressManager);
REGISTER_TYPE(MiniGames::PullThePin::Gameplay::Coin);
REGISTER_TYPE(MiniGames::PullThePin::Gameplay::Coal);
REGISTER_TYPE(MiniGames::PullThePin::Gameplay::GameThemeTemplate);
REGISTER_TYPE(MiniGames::PullThePin::Gameplay::UnitSpawner);
REGISTER_TYPE(MiniGames::PullThePin::Gameplay::Pin);
REGISTER_TYPE(MiniGames::PullThePin::Gameplay::InputManager);
REGISTER_TYPE(MiniGames::PullThePin::Gameplay::DeadZone);
REGISTER_TYPE(MiniGames::PullThePin::Gameplay::TargetZone);
REGISTER_TYPE(MiniGames::PullThePin::LevelObject);
REGISTER_TYPE(MiniGames::PullThePin::LevelCatalog);
REGISTER_TYPE(MiniGames::PullThePin::GameManager);
REGISTER_TYPE(MiniGames::PullThePin::UIController);

namespace MiniGames::PullThePin {

using Common::GameState;
namespace PinSignals = Signals::MiniGames::PullThePin;

namespace {

constexpr char MENU_SCENE[] = "Menu";
constexpr char GAME_UNIT_TAG[] = "GameUnit";
constexpr int UNIT_SPAWN_INTERVAL_MS = 10;
constexpr int WIN_PAUSE_MS = 750;
constexpr int LOSE_PAUSE_MS = 500;
constexpr float LOSE_MASK_ALPHA = 0.9f;
constexpr float NARROWEST_MADE_ASPECT = 0.56f;
constexpr float PIN_FADE_SECONDS = 1;
constexpr float STAGE_FADE_SECONDS = 0.3f;
constexpr float COUNTER_SECONDS = 0.5f;
constexpr int HINT_SORTING_ORDER = 252;
constexpr Color TARGET_REACHED_COLOR{33 / 255.0f, 179 / 255.0f, 33 / 255.0f, 1};

// Dereferences the instance unchecked, so it may be called only while a game manager exists.
GameManager& Manager() {
    return *GameManager::Instance();
}

} // namespace

// --- progress -------------------------------------------------------------------------------------------------------

void ProgressManager::Initialize(int total, float targetProgressToWin, Listener progressListener) {
    // The counts restart for each level. The total must be above zero, because both the reached
    // and the reachable share divide by it.
    currentProgress = 0;
    unitCountInDeadZone = 0;
    unitCountInTargetZone = 0;
    totalUnitCount = total;
    targetProgress = targetProgressToWin;
    onProgressUpdated = std::move(progressListener);
}

void ProgressManager::OnEnable() {
    PinSignals::Signal::OnUnitCountInDeadZoneIncreased.Subscribe(this, &ProgressManager::CheckDeadZone);
    PinSignals::Signal::OnUnitCountInTargetZoneIncreased.Subscribe(this, &ProgressManager::CheckTargetZone);
}

void ProgressManager::OnDisable() {
    PinSignals::Signal::OnUnitCountInDeadZoneIncreased.Unsubscribe(this, &ProgressManager::CheckDeadZone);
    PinSignals::Signal::OnUnitCountInTargetZoneIncreased.Unsubscribe(this, &ProgressManager::CheckTargetZone);
}

void ProgressManager::UpdateProgress() {
    // Both counts are cast before dividing, as an integer division would give 0 until the last
    // unit landed.
    currentProgress = static_cast<float>(unitCountInTargetZone) / static_cast<float>(totalUnitCount);
    if (onProgressUpdated) {
        onProgressUpdated(currentProgress, targetProgress);
    }
}

void ProgressManager::CheckTargetZone() {
    const GameState state = Manager().State();
    // Units that still land after the win keep filling the container.
    if (state == GameState::Playing || state == GameState::Win) {
        ++unitCountInTargetZone;
        UpdateProgress();
    }
    // With 40 units and a target of 0.75, the 30th unit gives exactly 0.75 and wins. In states
    // other than Playing the call has no effect, since Win checks the state itself.
    if (!Common::Contains(Manager().State(), GameState::Win) && currentProgress >= targetProgress) {
        Manager().Win();
    }
}

void ProgressManager::CheckDeadZone() {
    if (Manager().State() == GameState::Playing) {
        ++unitCountInDeadZone;
    }
    // Lost only once the units that are left can no longer reach the target.
    const float reachable =
        static_cast<float>(totalUnitCount - unitCountInDeadZone) / static_cast<float>(totalUnitCount);
    // With 40 units and a target of 0.75, ten lost units leave 30/40 = 0.75, which is still
    // enough; the eleventh leaves 0.725 and loses.
    if (!Common::Contains(Manager().State(), GameState::Lose) && reachable < targetProgress) {
        Manager().Lose();
    }
}

namespace Gameplay {

// --- units ----------------------------------------------------------------------------------------------------------

void GameUnit::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("gameUnitType", gameUnitType);
    fields.Required("spriteRenderer", spriteRenderer);
    fields.Required("capsuleCollider2D", capsuleCollider2D);
}

// Prepares a unit taken from the pool. Subclasses that adjust size or colour do so after this has
// run, because it overwrites collider, sprite and scale.
void GameUnit::Init(int unitIndex, Vec2 colliderSize, const PhysicsMaterial& physicsMaterial, Vec2 spawnPoint,
                    Sprite sprite, Vec2 scale) {
    index = unitIndex;
    // Zones ignore inactive units, so a reused one has to be made active again before it can be
    // counted.
    isActive = true;
    capsuleCollider2D->SetSize(colliderSize);
    capsuleCollider2D->SetMaterial(physicsMaterial);
    spriteRenderer->SetSprite(std::move(sprite));
    node->SetPosition(spawnPoint);
    node->SetLocalScale(scale * Constants::UNIT_SCALE_COEFFICIENT);
    // A reused body could still carry the speed and spin of its last fall and would shoot off from
    // the spawn point.
    if (const Ref<Body> body = node->Get<Body>()) {
        body->SetVelocity({});
        body->SetAngularVelocity(0);
    }
}

// Multiplies the present collider size and scale, so it must follow an Init that restored the full
// values; otherwise a reused unit would shrink further each time.
void GameUnit::RandomizeUnitScale() {
    const float factor = Random::Range(0.75f, 1.0f);
    capsuleCollider2D->SetSize(capsuleCollider2D->Size() * factor);
    node->SetLocalScale(node->LocalScale() * factor);
}

void Coal::Describe(Fields& fields) {
    GameUnit::Describe(fields);
    fields.Required("childSpriteRenderer", childSpriteRenderer);
    fields("particleSystem", particleSystem);
}

void Coal::Init(int unitIndex, Vec2 colliderSize, const PhysicsMaterial& physicsMaterial, Vec2 spawnPoint,
                Sprite sprite, Vec2 scale) {
    // The sprite is passed on as a copy, not moved, because the child renderer needs it on the
    // next line.
    GameUnit::Init(unitIndex, colliderSize, physicsMaterial, spawnPoint, sprite, scale);
    childSpriteRenderer->SetSprite(sprite);
    spriteRenderer->SetColor(Color(0, 0, 0, 1));
    RandomizeUnitScale();
    // An earlier use may have stopped in mid-fade. The pulse has to start from zero alpha, since
    // its first value is the low end of the loop.
    Color glow = childSpriteRenderer->GetColor();
    glow.a = 0;
    childSpriteRenderer->SetColor(glow);
    if (particleSystem) {
        particleSystem->Stop();
    }
    // Indexes start at 0 in each spawner, so its first coal glows; with a coefficient of 4, so
    // would numbers 4 and 8.
    if (index % Constants::COAL_EFFECTS_PROPORTION_COEFF == 0) {
        Glow();
    }
}

Task Coal::Glow() {
    co_await UnscaledDelay(Random::Range(0.0f, 1.0f) * 1000, WhileActive());
    Tween::Fade(childSpriteRenderer, 0.5f, Random::Range(1.0f, 2.5f)).SetLoops(-1, LoopType::Yoyo);
    if (particleSystem) {
        particleSystem->Play();
    }
}

void Coal::OnDisable() {
    // The glow loops without end, so it has to be killed here or it would go on fading a coal that
    // is out of use.
    Tween::KillTarget(childSpriteRenderer);
    if (particleSystem) {
        particleSystem->Stop();
    }
}

void GameUnitTemplate::Describe(Fields& fields) {
    fields("objectPoolType", objectPoolType);
    fields("gameUnitType", gameUnitType);
    fields.Required("spriteList", spriteList);
    fields("physicsMaterial", physicsMaterial);
    fields("colliderSize", colliderSize);
}

void GameThemeTemplate::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("gameUnitTemplate", gameUnitTemplate);
    fields.Required("targetObject", targetObject);
    fields("character", character);
}

void UnitSpawner::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("radius", radius);
    fields("unitWeight", unitWeight);
}

// Must run before SpawnUnits, which reads the template and scale stored here.
void UnitSpawner::Initialize(const GameUnitTemplate& unitTemplate, Vec2 scale) {
    gameUnitTemplate = unitTemplate;
    unitList.clear();
    unitScale = scale;
}

// Spawns one unit after each short wait, so they don't all appear inside one another. A share of
// 100 takes at least about a second; a share of 0 spawns nothing.
Task UnitSpawner::SpawnUnits(int unitCount) {
    for (int i = 0; i < unitCount; ++i) {
        co_await Delay(UNIT_SPAWN_INTERVAL_MS, Lifetime());
        unitList.push_back(SpawnUnit(i));
    }
}

Ref<GameUnit> UnitSpawner::SpawnUnit(int index) {
    const Ref<Node> object =
        Common::ObjectPoolManager::Instance()->Get(static_cast<int>(gameUnitTemplate.objectPoolType));
    // The unit becomes a sibling of the spawner, not its child. This comes before Init, which sets
    // the position and scale that count under the new parent.
    object->SetParent(node->Parent(), false);
    // Init below reads spawnPoint, so each unit needs its new point chosen first.
    SetNewSpawnPoint();
    const std::vector<Sprite>& sprites = gameUnitTemplate.spriteList;
    const Ref<GameUnit> unit = object->Get<GameUnit>();
    // The template must list at least one sprite, as at() throws on an empty list.
    unit->Init(index, gameUnitTemplate.colliderSize, gameUnitTemplate.physicsMaterial, spawnPoint,
               sprites.at(Random::Range(0, static_cast<int>(sprites.size()))), unitScale);
    return unit;
}

void UnitSpawner::SetNewSpawnPoint() {
    // Inside the circle by half a unit's height, so that no unit starts in a wall.
    const float halfHeight = gameUnitTemplate.colliderSize.y * Constants::UNIT_SCALE_COEFFICIENT / 2;
    // A circle smaller than half a unit gives a reach of 0, and its units all start at the centre.
    const float reach = std::max(0.0f, radius - halfHeight);
    const float angle = Random::Range(0.0f, 6.2831853f);
    // The square root spreads the points evenly over the area. A value of 0.25 gives half the
    // reach, and that inner circle holds a quarter of the area; without the root, units would
    // crowd the centre.
    const float distance = reach * std::sqrt(Random::Value());
    spawnPoint = node->Position() + Vec2(std::cos(angle), std::sin(angle)) * distance;
}

// --- pins -----------------------------------------------------------------------------------------------------------

void Pin::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("body", body);
    fields.Required("spriteRenderer", spriteRenderer);
    fields.Required("centerPosition", centerPosition);
    fields("canBeUsedForHint", canBeUsedForHint);
}

void Pin::Initialize() {
    const float radians = node->Rotation() * 3.14159265f / 180;
    // A pin is pulled against its own x axis: at 0 degrees it moves left, at 90 degrees down.
    pinMoveDirection = -Vec2(std::cos(radians), std::sin(radians));
    isActivated = false;
    // At magnitude 1 the pin covers its own length in the movement time: a length of 3 and a time
    // of 0.5 give a speed of 6.
    speed = spriteRenderer->Size().x * node->WorldScale().x / Constants::PIN_MOVEMENT_TIME;
    // FixedUpdate measures the distance pulled from here.
    initialPinPos = node->Position();
    isClickable = true;
    if (const Ref<Gameplay::InputManager> input = Manager().InputManager()) {
        input->RegisterPin(this);
    }
}

// The magnitude multiplies the pin's own speed. Zero marks the pin as activated without moving it,
// which a drag relies on.
void Pin::MovePin(float magnitude) {
    isActivated = true;
    body->SetVelocity(pinMoveDirection * speed * magnitude);
}

// Unlike in MovePin, the magnitude here is the speed itself, and the activated flag is left alone.
void Pin::SetVelocity(float magnitude) {
    body->SetVelocity(pinMoveDirection * magnitude);
}

// A pin let go halfway stays where it is, and FixedUpdate no longer checks its distance until it
// is moved again.
void Pin::StopPin() {
    body->SetVelocity({});
    isActivated = false;
}

float Pin::GetCalculatedVelocityVector(Vec2 point) const {
    const Vec2 drag = point - initialClickPos;
    // The part of the drag along the pull direction; none when it points backwards.
    return std::max(0.0f, glm::dot(drag, pinMoveDirection));
}

Vec2 Pin::CenterPosition() const {
    return centerPosition->Position();
}

void Pin::FixedUpdate() {
    const float length = spriteRenderer->Size().x * node->WorldScale().x;
    // The pin counts as pulled out once it has moved by its full length. isLeaving keeps later
    // physics steps from starting the removal again during the fade.
    if (!isActivated || isLeaving || glm::length(body->Position() - initialPinPos) < length) {
        return;
    }
    DestroyPin();
}

Task Pin::DestroyPin() {
    // Set before the first wait. A finger still holding the pin makes it activated again on every
    // frame, so StopPin alone would not prevent a second removal.
    isLeaving = true;
    isClickable = false;
    StopPin();
    if (const Ref<Gameplay::InputManager> input = Manager().InputManager()) {
        // Taken off the list before the fade, so that the hint cannot point at a pin that is
        // already leaving.
        input->RemovePin(this);
    }
    co_await Tween::Fade(spriteRenderer, 0, PIN_FADE_SECONDS).Await(Lifetime());
    node->SetActive(false);
}

// --- input ----------------------------------------------------------------------------------------------------------

void InputManager::Describe(Fields& fields) {
    BaseInputManager::Describe(fields);
    fields("inputType", inputType);
}

void InputManager::Start() {
    isDragging = false;
    // Asked once, at the start; the first pull reported through OnPulled switches the hint off for
    // good.
    isHintSystemActive = MiniGameSystem::Instance()->IsReadyToShowTutorial();
}

void InputManager::RegisterPin(Ref<Pin> pin) {
    // Registering a pin twice keeps a single entry, in its first place. The order matters, because
    // the hint takes the first suitable pin.
    if (std::ranges::find(activePins, pin) == activePins.end()) {
        activePins.push_back(std::move(pin));
    }
}

void InputManager::RemovePin(const Ref<Pin>& pin) {
    std::erase(activePins, pin);
}

void InputManager::Update() {
    if (!IsActive()) {
        return;
    }
    CheckUserInput();
    // Only time in play counts towards the hint, not the spawning or a pause.
    if (Manager().State() == GameState::Playing) {
        inputTimer += Time::Delta();
    }
}

void InputManager::CheckUserInput() {
    const Vec2 point = Camera::ScreenToWorld(Input::Position());
    const auto pinUnderTouch = [this] {
        const Ref<Common::Interfaces::IClickable> clickable = TryToGetClickedObject(Camera::Main());
        return clickable ? Ref<Pin>(clickable.As<Pin>()) : Ref<Pin>();
    };
    if (inputType == InputType::Click) {
        if (Input::TouchBegan()) {
            selectedPin = pinUnderTouch();
        } else if (Input::TouchEnded()) {
            const Ref<Pin> released = pinUnderTouch();
            // The press and the release must hit the same pin, so sliding the finger off it
            // cancels the pull.
            if (selectedPin && released == selectedPin) {
                selectedPin->OnClick();
                OnPulled();
            }
            selectedPin = nullptr;
        }
    } else if (inputType == InputType::Drag || inputType == InputType::ClickAndDrag) {
        if (Input::TouchBegan()) {
            draggedPin = pinUnderTouch();
            if (draggedPin && !isDragging) {
                draggedPin->initialClickPos = point;
                isDragging = true;
            }
        } else if (Input::TouchHeld() && isDragging && draggedPin) {
            // Marks the pin as activated so that FixedUpdate checks its distance. It also sets the
            // velocity to zero, so the drag's velocity has to be set after it, not before.
            draggedPin->MovePin(0);
            draggedPin->SetVelocity(draggedPin->GetCalculatedVelocityVector(point));
        } else if (Input::TouchEnded()) {
            isDragging = false;
            if (draggedPin && inputType == InputType::ClickAndDrag) {
                // OnPulled reports selectedPin, so the dragged pin is handed over first. In this
                // mode the release sends the pin off at its full speed however short the drag was,
                // so a tap is enough.
                selectedPin = draggedPin;
                draggedPin->MovePin(1);
                OnPulled();
            } else if (draggedPin) {
                draggedPin->StopPin();
            }
            draggedPin = nullptr;
            selectedPin = nullptr;
        }
    }
    // Comes after the input, so a pull made in this frame has already switched the hint off.
    CheckForHint();
}

void InputManager::OnPulled() {
    // The report reads selectedPin, so it must come before the pin is cleared below.
    OnClickedToClickableObject(
        selectedPin ? Ref<Common::Interfaces::IClickable>(selectedPin.As<Common::Interfaces::IClickable>()) : nullptr);
    DeactivateHint();
    isHintSystemActive = false;
    selectedPin = nullptr;
}

void InputManager::CheckForHint() {
    if (!isHintSystemActive || isHintActive || Manager().State() != GameState::Playing ||
        inputTimer < Constants::HINT_TIME) {
        return;
    }
    const auto pin = std::ranges::find_if(activePins, [](const Ref<Pin>& each) { return each->CanBeUsedForHint(); });
    if (pin != activePins.end()) {
        ActivateHint(*pin);
    }
}

void InputManager::ActivateHint(const Ref<Pin>& pin) {
    GuideHandController& hand = *GuideHandController::Instance();
    // Pins to the right of the world's centre line get a mirrored hand. The choice is remembered,
    // because the shared hand has to be flipped back afterwards.
    const bool mirrored = pin->CenterPosition().x > 0;
    if (mirrored) {
        hand.FlipX();
    }
    hand.Click(pin->CenterPosition(), GuideHandController::ENDLESS, "UI", HINT_SORTING_ORDER);
    Signals::MiniGames::Signal::OnGameStateChanged.Subscribe(this, &InputManager::CheckHintOnGameStateChanged);
    isHintActive = true;
    hintMirrored = mirrored;
}

void InputManager::DeactivateHint() {
    Signals::MiniGames::Signal::OnGameStateChanged.Unsubscribe(this, &InputManager::CheckHintOnGameStateChanged);
    if (isHintActive) {
        GuideHandController& hand = *GuideHandController::Instance();
        hand.Stop();
        // Reads and clears the flag in one step, so a repeated call cannot flip the hand a second
        // time.
        if (std::exchange(hintMirrored, false)) {
            hand.FlipX();
        }
    }
    isHintActive = false;
}

// A pause takes the hand away but leaves the hint system on. The timer has already passed its
// limit, so the hand returns as soon as play goes on.
void InputManager::CheckHintOnGameStateChanged(GameState state) {
    if (state == GameState::Paused) {
        DeactivateHint();
    }
}

// --- zones ----------------------------------------------------------------------------------------------------------

void Zone::OnTriggerBegin(const Contact& contact) {
    const Ref<Node>& other = contact.other->node;
    if (other->Tag() != GAME_UNIT_TAG) {
        return;
    }
    // The touching collider may sit on a child node, so the unit is looked up through the parents.
    const Ref<GameUnit> unit = other->GetInParent<GameUnit>();
    if (!unit || !unit->IsActive()) {
        return;
    }
    // Cleared before the unit is handled, so a further contact with this or another zone does not
    // count it twice.
    unit->SetActive(false);
    OnUnitEntered(unit);
}

void DeadZone::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("isDestroy", isDestroy);
}

void DeadZone::OnUnitEntered(const Ref<GameUnit>& unit) {
    // Without isDestroy the unit stays lying in the scene, inactive, so no zone counts it again.
    // The loss is reported either way.
    if (isDestroy) {
        Common::ObjectPoolManager::Instance()->ReturnToPool(unit->node);
    }
    PinSignals::Signal::OnUnitCountInDeadZoneIncreased();
}

void TargetZone::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("stages", stages);
    fields.Required("progressText", progressText);
}

// Finds the number shown after the slash by trying counts in turn, so rounding cannot make it
// differ from the win check. For 44 units and 0.3, 13 gives 0.295 and 14 gives 0.318, so the
// answer is 14. A condition above 1 gives the total.
int TargetZone::UnitsToWin(int total, float winCondition) {
    // The same test as the win: the first count whose share reaches the target.
    for (int count = 0; count <= total; ++count) {
        if (static_cast<float>(count) / static_cast<float>(total) >= winCondition) {
            return count;
        }
    }
    return total;
}

int TargetZone::UnitsInTarget(int total, float progress) {
    // Rounded, not floored: the share is a float, and 13 of 44 comes back as 12.999999.
    return Numbers::RoundToInt(progress * static_cast<float>(total));
}

void TargetZone::Initialize(int total, float winCondition) {
    totalUnitCount = total;
    target = UnitsToWin(total, winCondition);
    cachedProgress = 0;
    SetProgressText(0, target);
}

void TargetZone::OnUnitEntered(const Ref<GameUnit>& unit) {
    Common::ObjectPoolManager::Instance()->ReturnToPool(unit->node);
    PinSignals::Signal::OnUnitCountInTargetZoneIncreased();
}

void TargetZone::OnProgressUpdated(float currentProgress, float winCondition) {
    const int current = UnitsInTarget(totalUnitCount, currentProgress);
    if (!stages.empty()) {
        const int count = static_cast<int>(stages.size());
        // The way to the target is split evenly among the stages. With three stages and a target
        // of 0.75, each covers 0.25, so a progress of 0.5 is stage 2; progress beyond the target
        // stays at 3.
        const int stage =
            std::min(count, static_cast<int>(std::floor(currentProgress / (winCondition / static_cast<float>(count)))));
        // Stage 0 has no picture, hence the index one lower below. The cached stage keeps each new
        // unit from restarting the same fade.
        if (stage > 0 && stage != cachedStageIndex) {
            Tween::Fade(stages[stage - 1], 1, STAGE_FADE_SECONDS).SetEase(Ease::Linear);
            cachedStageIndex = stage;
        }
    }
    UpdateProgressText(current, target);
}

void TargetZone::UpdateProgressText(int current, int shownTarget) {
    if (current == cachedProgress) {
        return;
    }
    // cachedProgress holds the number on screen, not the last goal. If 5 is showing on the way to
    // 8 when 9 arrives, the new count runs from 5 to 9 without a jump.
    progressTextUpdateTween.Kill();
    progressTextUpdateTween =
        Tween::IntValue(this, cachedProgress, current, COUNTER_SECONDS, [this, shownTarget](int shown) {
            cachedProgress = shown;
            SetProgressText(shown, shownTarget);
        });
}

void TargetZone::SetProgressText(int current, int shownTarget) {
    progressText->SetText(std::to_string(current) + "/" + std::to_string(shownTarget));
    // Tests the number shown, so the colour changes when the running counter gets there, which can
    // be after the win itself. It changes once, and a count of 0 never triggers it.
    if (!isTargetReached && current >= shownTarget && current > 0) {
        progressText->SetColor(TARGET_REACHED_COLOR);
        isTargetReached = true;
    }
}

} // namespace Gameplay

// --- level ----------------------------------------------------------------------------------------------------------

void LevelInfo::Describe(Fields& fields) {
    fields("unitCount", unitCount);
    fields("targetProgress", targetProgress);
}

void LevelObject::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("unitSpawners", unitSpawners);
    fields("levelInfo", levelInfo);
    fields.Required("progressManager", progressManager);
    fields("characterTransform", characterTransform);
    fields.Required("targetObjectReferencePos", targetObjectReferencePos);
}

float LevelObject::GetTotalUnitWeight() const {
    float total = 0;
    for (const Ref<Gameplay::UnitSpawner>& spawner : unitSpawners) {
        total += spawner->UnitWeight();
    }
    return total;
}

// Divides the units by weight. Every share but the last is rounded and the last takes the rest, so
// the sum is exact: 100 units over three equal weights give 33, 33 and 34.
std::vector<int> LevelObject::ShareUnits(const std::vector<float>& weights, int unitCount) {
    float total = 0;
    for (const float weight : weights) {
        total += weight;
    }
    std::vector<int> shares;
    int given = 0;
    // Written as i + 1 because size() - 1 would wrap round to a huge number for an empty list.
    for (size_t i = 0; i + 1 < weights.size(); ++i) {
        shares.push_back(Numbers::RoundToInt(weights[i] / total * static_cast<float>(unitCount)));
        given += shares.back();
    }
    shares.push_back(unitCount - given);
    return shares;
}

void LevelObject::ScaleMap() {
    const float aspect = Screen::Width() / Screen::Height();
    // Narrower screens shrink the level to fit: an aspect of 0.45 scales it by 0.45 / 0.56, about
    // 0.80. Wider ones leave it as made.
    if (aspect < NARROWEST_MADE_ASPECT) {
        node->SetLocalScale(node->LocalScale() * (aspect / NARROWEST_MADE_ASPECT));
    }
}

// Builds the level in a fixed order: the theme supplies the target and the units, and the zone and
// counters are ready before the first unit appears. It finishes when the last unit has spawned.
Task LevelObject::Initialize(std::shared_ptr<PullThePinInfo> info) {
    const Ref<Node> theme = Instantiate(info->themeTemplate, node);
    themeTemplate = theme->Get<Gameplay::GameThemeTemplate>();
    const Ref<Node> target = Instantiate(themeTemplate->targetObject, targetObjectReferencePos);
    targetZone = target->GetInChildren<Gameplay::TargetZone>();
    targetZone->Initialize(levelInfo.unitCount, levelInfo.targetProgress);
    if (themeTemplate->character && characterTransform) {
        Instantiate(themeTemplate->character, characterTransform);
    }
    // Must come before the spawners are set up, since they take the level's scale for their units.
    ScaleMap();
    progressManager->Initialize(levelInfo.unitCount, levelInfo.targetProgress,
                                [zone = targetZone](float progress, float goal) {
                                    if (zone) {
                                        zone->OnProgressUpdated(progress, goal);
                                    }
                                });

    std::vector<float> weights;
    for (const Ref<Gameplay::UnitSpawner>& spawner : unitSpawners) {
        weights.push_back(spawner->UnitWeight());
    }
    const std::vector<int> shares = ShareUnits(weights, levelInfo.unitCount);
    std::vector<Task> spawning;
    for (size_t i = 0; i < unitSpawners.size(); ++i) {
        unitSpawners[i]->Initialize(themeTemplate->gameUnitTemplate, node->LocalScale());
        // The spawners run side by side, so the wait below lasts as long as the largest share
        // needs.
        spawning.push_back(unitSpawners[i]->SpawnUnits(shares[i]));
    }
    co_await WhenAll(std::move(spawning));
}

void LevelCatalog::Describe(Fields& fields) {
    fields.Required("levelList", levelList);
}

// --- the game -------------------------------------------------------------------------------------------------------

void GameManager::Describe(Fields& fields) {
    BaseGameManager::Describe(fields);
    fields.Required("levelCatalog", levelCatalog);
}

// Returns the first level not yet played out, or -1 when none is left, which callers must tell
// apart from an index.
int GameManager::GetPlayableLevelIndex() const {
    for (int level = 0; level < LevelCount(); ++level) {
        if (!IsLevelPlayedOut(Type::PullThePin, level)) {
            return level;
        }
    }
    return -1;
}

void GameManager::ManageGameFlow(GameState state) {
    if (state == GameState::Starting) {
        StartGame();
    } else if (state == GameState::Paused) {
        Time::SetScale(0);
    } else if (state == (GameState::Lose | GameState::GameEnded)) {
        // Reached when GameEnded is added to Lose, not at the loss itself, so the units stay in
        // view until the end sequence is over. A win returns them in Win instead.
        ResetObjects();
        Time::SetScale(1);
    } else if (state == GameState::Playing) {
        // A pause leaves the time scale at 0, so going back to play has to restore it.
        Time::SetScale(1);
    }
}

void GameManager::Start() {
    HideMainScenery();
    BaseGameManager::Start();
}

void GameManager::StartGame() {
    StartGameAsync();
}

Task GameManager::StartGameAsync() {
    MiniGameSystem& system = *MiniGameSystem::Instance();
    system.OnGameStart();
    // Takes back pooled objects still in use before the new level asks for its units.
    Common::ObjectPoolManager::Instance()->ResetAll();
    levelObject = Instantiate<LevelObject>(levelCatalog->levelList.at(LevelIndex()), node->Parent());
    levelObject->node->SetPosition({0, 0});
    // The cast gives null if the current game is of another type, and Initialize reads the info
    // unchecked, so this game must be the current one.
    co_await levelObject->Initialize(std::dynamic_pointer_cast<PullThePinInfo>(system.CurrentGameInfo()));
    // The manager may have been destroyed while the units were spawning.
    if (!IsAlive()) {
        co_return;
    }
    // Until this point the progress manager counts no unit, whichever zone it enters.
    ChangeGameState(GameState::Playing);
}

void GameManager::ResetObjects() {
    // Only the theme's units go back: the other pools keep what they show.
    if (levelObject && levelObject->ThemeTemplate()) {
        Common::ObjectPoolManager::Instance()->ReturnAllToPoolByType(
            static_cast<int>(levelObject->ThemeTemplate()->gameUnitTemplate.objectPoolType));
    }
}

Task GameManager::Win() {
    if (State() != GameState::Playing) {
        co_return;
    }
    // Changed before the first wait, so units that land during the pauses cannot start a second
    // win or a loss.
    ChangeGameState(GameState::Win);
    co_await BaseGameManager::Win();
    co_await Delay(WIN_PAUSE_MS, Lifetime());
    // The overlay brings the mini-game's own win sound.
    if (const Ref<::GameManager>& game = ::GameManager::Instance(); game && game->overlayAnimationCanvasController) {
        co_await game->overlayAnimationCanvasController->PlayMiniGameCompleteAnimation(true);
    }
    if (!IsAlive()) {
        co_return;
    }
    ResetObjects();
    // Set before the scene is loaded, so that the menu can read it when it opens.
    MenuUIController::menuTabToNavigate = MenuTabType::MiniGames;
    LoadingManager& loading = *LoadingManager::Instance();
    loading.LoadScene(MENU_SCENE, loading.MiniGameLoadingAnimator());
    // Added to Win rather than replacing it, so the result can still be read from the state.
    AddGameState(GameState::GameEnded);
}

Task GameManager::Lose() {
    if (State() != GameState::Playing) {
        co_return;
    }
    ChangeGameState(GameState::Lose);
    // Raised before the base class runs, so that a finish reported during its work is not
    // overwritten. The wait further down lasts until something else clears it.
    isFinishAnimationActive = true;
    co_await BaseGameManager::Lose();
    co_await Delay(LOSE_PAUSE_MS, Lifetime());
    if (const Ref<::GameManager>& game = ::GameManager::Instance(); game && game->gameUIController) {
        game->gameUIController->OpenMask(LOSE_MASK_ALPHA);
    }
    co_await WaitUntil([this] { return !isFinishAnimationActive; }, Lifetime());
    if (const Ref<FailAnimation> stamp = Scene::FindFirst<FailAnimation>()) {
        co_await stamp->GiveWay();
        // The scene may have been left while the stamp gave way; without this check the retry
        // panel could still be pushed.
        if (!IsAlive()) {
            co_return;
        }
    }
    if (const Ref<Panel> retry = MiniGameSystem::Instance()->MiniGamePanel()) {
        CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(retry), true, false);
    }
    // Comes last, since Lose together with GameEnded is the state in which ManageGameFlow returns
    // the units to the pool.
    AddGameState(GameState::GameEnded);
}

void UIController::Describe(Fields& fields) {
    BaseUIController::Describe(fields);
    fields("titleText", titleText);
}

void UIController::Start() {
    BaseUIController::Start();
    const auto info = MiniGameSystem::Instance()->CurrentGameInfo();
    // Without a title key the text keeps what the scene gave it.
    if (titleText && info && !info->titleKey.empty()) {
        titleText->SetPhrase(info->titleKey);
    }
}

} // namespace MiniGames::PullThePin
