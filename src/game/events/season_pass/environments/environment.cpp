/*
 * Builds and shows the items of one scenery page. An environment keeps the full list of its items
 * in build order, and beside it the ones already taken; an item spreads a build over its parts,
 * and each part hides its sprites, plays a pooled burst and then fades in. The burst stays with
 * the part until the item's build animation is stopped, so whoever plays a build has to follow it
 * with that call. An item can be taken before its node is switched on, which is how a build is
 * reserved ahead of time.
 */
#include "game/events/season_pass/environments/environment.h"

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite_renderer.h"
#include "game/events/season_pass/environments/environment_system.h"
#include "game/level/loop/pools/object_pool_controller.h"

REGISTER_TYPE(EnvironmentSystems::ItemPart);
REGISTER_TYPE(EnvironmentSystems::Item);
REGISTER_TYPE(EnvironmentSystems::ItemIndicator);
REGISTER_TYPE(EnvironmentSystems::BuildAnimation);
REGISTER_TYPE(EnvironmentSystems::Environment);

namespace EnvironmentSystems {

namespace {

// A part's build lasts about 750 + 350 + 900 = 2000 ms: the burst, the fade and the rest.
constexpr int BURST_MS = 750;
constexpr int REST_MS = 900;
constexpr float FADE_SECONDS = 0.35f;

// The parent of the pages is moved by this same offset at start, so a burst point stored in world
// coordinates needs it too in order to stay over its part.
Vec2 Offset() {
    const Ref<EnvironmentSystem> system = EnvironmentSystem::Instance();
    return system ? system->EnvironmentPositionOffset() : Vec2(0);
}

} // namespace

void ItemPart::Describe(Fields& fields) {
    fields("sortingGroup", sortingGroup);
    fields("objectsToDestroy", objectsToDestroy);
    fields("customizeAnimationPosition", customizeAnimationPosition);
    fields("animationPosition", animationPosition);
}

// Collected on first use and kept, so sprites added under the node later are neither hidden nor
// faded. The optional tells a part not yet searched from one that has no sprites.
const std::vector<Ref<SpriteRenderer>>& ItemPart::SpriteRenderers() {
    if (!spriteRenderers) {
        spriteRenderers = node->GetAllInChildren<SpriteRenderer>(true);
    }
    return *spriteRenderers;
}

int ItemPart::SortingOrder() const {
    return sortingGroup ? sortingGroup->SortingOrder() : 0;
}

Task ItemPart::Build() {
    const Ref<ItemPart> self = this;
    Hide();
    co_await SetBuildAnimationState(true);
    if (self) {
        co_await Show(true, true);
    }
    co_await Delay(REST_MS, Lifetime());
}

Task ItemPart::Show(bool playFadeInAnimation, bool playEntryAnimation) {
    if (playEntryAnimation) {
        PlayEntryAnimation();
    }
    // Runs with and without a fade, so a page restored without animation is also rid of the
    // objects that the part replaces.
    DestroyObjects();
    if (!playFadeInAnimation) {
        for (const Ref<SpriteRenderer>& sprite : SpriteRenderers()) {
            sprite->SetAlpha(1);
        }
        co_return;
    }
    PlayStarDust();
    std::vector<Task> fades;
    for (const Ref<SpriteRenderer>& sprite : SpriteRenderers()) {
        sprite->SetAlpha(0);
        fades.push_back(Tween::Fade(sprite, 1, FADE_SECONDS).SetEase(Ease::Linear).Await());
    }
    // The fades run together, so the wait is one fade long however many sprites there are.
    co_await WhenAll(std::move(fades));
}

Task ItemPart::SetBuildAnimationState(bool isActive) {
    // A stop hands the burst back and forgets it, so a second stop does nothing and the next build
    // asks the pool again.
    if (!isActive) {
        if (buildAnimation) {
            buildAnimation->Stop();
        }
        buildAnimation = nullptr;
        co_return;
    }
    if (!buildAnimation) {
        buildAnimation =
            ObjectPoolController::Instance()->GetObject<BuildAnimation>(ObjectType::EnvironmentBuildAnimation);
    }
    const Ref<BuildAnimation> effect = buildAnimation;
    // The first match decides the burst's place: the stored point, the node of a part without
    // sprites, the first object that is to vanish, or the area that the sprites cover.
    if (customizeAnimationPosition) {
        co_await effect->Play(animationPosition + Offset(), SortingOrder());
    } else if (SpriteRenderers().empty()) {
        co_await effect->Play(node->Position(), SortingOrder());
    } else if (!objectsToDestroy.empty() && objectsToDestroy.front()) {
        co_await effect->Play(objectsToDestroy.front()->Position(), SortingOrder());
    } else {
        co_await effect->Play(GetParticleMesh(), SortingOrder());
    }
}

void ItemPart::Hide() {
    for (const Ref<SpriteRenderer>& sprite : SpriteRenderers()) {
        sprite->SetAlpha(0);
    }
}

void ItemPart::PlayEntryAnimation() {
    for (const Ref<Animator>& animator : node->GetAllInChildren<Animator>(true)) {
        animator->SetTrigger("Entry");
    }
}

void ItemPart::DestroyObjects() {
    for (const Ref<Node>& object : objectsToDestroy) {
        if (!object) {
            continue;
        }
        for (const Ref<ParticleSystem>& particles : object->GetAllInChildren<ParticleSystem>()) {
            particles->Stop();
        }
        // The objects are switched off, not destroyed, so they stay in the list and a later call
        // meets them again.
        object->SetActive(false);
    }
}

void ItemPart::PlayStarDust() {
    if (SpriteRenderers().empty()) {
        return;
    }
    const Vec2 origin = node->Position();
    const Ref<ParticleSystem> dust =
        ObjectPoolController::Instance()->GetParticleEffect(ObjectType::BuildStarDust, origin, 0, false);
    for (const Ref<ParticleSystem>& system : dust->node->GetAllInChildren<ParticleSystem>(true)) {
        std::vector<ParticleSettings::Triangle> mesh = GetParticleMesh();
        // The dust is placed at the part's position and its mesh is relative to it: with the
        // origin at (3, 1), a world corner at (5, 2) becomes (2, 1).
        for (ParticleSettings::Triangle& triangle : mesh) {
            for (Vec2& corner : triangle) {
                corner -= origin;
            }
        }
        system->Settings().mesh = std::move(mesh);
    }
    dust->Play();
}

// Covers each sprite's bounds with two triangles. A box from (0, 0) to (2, 1) gives (0, 0), (2,
// 0), (2, 1) and (0, 0), (2, 1), (0, 1). Renderers without a sprite are left out, so the result
// can be empty.
std::vector<ParticleSettings::Triangle> ItemPart::GetParticleMesh() {
    std::vector<ParticleSettings::Triangle> mesh;
    for (const Ref<SpriteRenderer>& sprite : SpriteRenderers()) {
        if (!sprite->GetSprite()) {
            continue;
        }
        const Rect box = sprite->Bounds();
        mesh.push_back({box.min, Vec2(box.max.x, box.min.y), box.max});
        mesh.push_back({box.min, box.max, Vec2(box.min.x, box.max.y)});
    }
    return mesh;
}

void Item::Describe(Fields& fields) {
    fields("ID", id);
    fields("parts", parts);
}

Task Item::PlayBuildAnimation() {
    if (parts.empty()) {
        co_return;
    }
    // These builds are started without being awaited, so the parts build side by side; with a
    // single part the loop does not run.
    for (std::size_t index = 0; index + 1 < parts.size(); ++index) {
        parts[index]->Build();
    }
    co_await parts.back()->Build();
}

Task Item::ShowItem(bool withAnimation, bool playEntryAnimation) {
    // The list is copied because the item can go away while a part's fade is awaited. Parts are
    // shown one after another here, unlike in a build.
    const std::vector<Ref<ItemPart>> shown = parts;
    for (const Ref<ItemPart>& part : shown) {
        if (part) {
            co_await part->Show(withAnimation, playEntryAnimation);
        }
    }
}

void Item::StopBuildAnimation() {
    for (const Ref<ItemPart>& part : parts) {
        part->SetBuildAnimationState(false);
    }
}

void ItemIndicator::Describe(Fields& fields) {
    fields.Required("itemIndicatorIcon", itemIndicatorIcon);
    fields("targetItem", targetItem);
}

void BuildAnimation::Describe(Fields& fields) {
    fields("sortingGroup", sortingGroup);
    fields.Required("buildParticle", buildParticle);
}

Task BuildAnimation::Play(Vec2 position, int sortingOrder) {
    if (sortingGroup) {
        // Draws the burst above the part it covers: a part at order 10 gets its burst at 12.
        sortingGroup->SetSortingOrder(sortingOrder + defaultSortingOrder);
    }
    node->SetLocalScale(Vec2(1));
    buildParticle->node->SetPosition(position);
    buildParticle->Play();
    co_await Delay(BURST_MS, Lifetime());
}

Task BuildAnimation::Play(const std::vector<ParticleSettings::Triangle>& mesh, int sortingOrder) {
    // The box starts inverted so that the first corner replaces both ends. An empty mesh would
    // leave it that way, so the burst then plays where its node stands.
    Rect box{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const auto& triangle : mesh) {
        for (const Vec2 corner : triangle) {
            box.min = glm::min(box.min, corner);
            box.max = glm::max(box.max, corner);
        }
    }
    return Play(mesh.empty() ? node->Position() : box.Center(), sortingOrder);
}

void BuildAnimation::Stop() {
    ObjectPoolController::Instance()->ResetObject(node);
}

void Environment::Describe(Fields& fields) {
    fields("id", id);
    fields("allItems", allItems);
}

// Goes by the nodes, while MissingItemCount goes by the taken items. With 5 items, 2 built and 1
// reserved but still switched off, 3 are passive and 2 are missing. On a hidden page all items
// count as passive.
int Environment::PassiveItemCount() const {
    return static_cast<int>(
        std::ranges::count_if(allItems, [](const Ref<Item>& item) { return !item->node->IsActiveInHierarchy(); }));
}

Task Environment::Initialize(int activeItemCount) {
    activeItems.clear();
    // The count is clamped to the list: of 4 items, -1 builds none and 9 builds all four.
    const Items built(allItems.begin(),
                      allItems.begin() + std::clamp(activeItemCount, 0, static_cast<int>(allItems.size())));
    for (const Ref<Item>& item : built) {
        item->node->SetActive(true);
        co_await item->ShowItem(false, false);
        // A double entry would make IsCompleted true too early, since it compares only the sizes
        // of the two lists.
        if (std::ranges::find(activeItems, item) == activeItems.end()) {
            activeItems.push_back(item);
        }
    }
}

void Environment::SetActive(bool isActive) {
    node->SetActive(isActive);
}

Environment::Items Environment::AddActiveItems(int itemCount) {
    Items added;
    for (int count = 0; count < itemCount; ++count) {
        const Ref<Item> next = GetNextItem();
        if (!next) {
            break;
        }
        // Listed before the next search, which would otherwise return the same item. When the page
        // runs out the result is shorter: a request for 5 with 2 left yields 2. The nodes stay as
        // they are until BuildItem.
        activeItems.push_back(next);
        added.push_back(next);
    }
    return added;
}

void Environment::AddActiveItems(const Items& items) {
    for (const Ref<Item>& item : items) {
        if (std::ranges::find(activeItems, item) == activeItems.end()) {
            activeItems.push_back(item);
        }
    }
}

Ref<Item> Environment::BuildItem(const Ref<Item>& item) {
    item->node->SetActive(true);
    if (std::ranges::find(activeItems, item) == activeItems.end()) {
        activeItems.push_back(item);
    }
    return item;
}

// Takes the first item that is not listed, not the one at the position of the count, so an item
// skipped earlier comes first.
Ref<Item> Environment::GetNextItem() const {
    for (const Ref<Item>& item : allItems) {
        if (std::ranges::find(activeItems, item) == activeItems.end()) {
            return item;
        }
    }
    return nullptr;
}

Ref<Item> Environment::GetItemWithID(const std::string& itemID) const {
    const auto found =
        std::ranges::find_if(allItems, [&itemID](const Ref<Item>& item) { return item->ID() == itemID; });
    return found != allItems.end() ? *found : nullptr;
}

} // namespace EnvironmentSystems
