#pragma once

#include "engine/particles/particle_settings.h"
#include "engine/scene/component.h"

class ParticleSystem;
class SortingGroup;
class SpriteRenderer;

namespace EnvironmentSystems {

class BuildAnimation;

/// A group of sprites of an item, drawn in one sorting group, that builds with a burst and a fade.
class ItemPart : public Component {
public:
    void Describe(Fields& fields) override;

    /// Hides, bursts for 750 ms, fades in, and rests 900 ms.
    Task Build();
    Task Show(bool playFadeInAnimation, bool playEntryAnimation);
    Task SetBuildAnimationState(bool isActive);
    void Hide();
    void PlayEntryAnimation();
    void DestroyObjects();
    void PlayStarDust();
    /// The part's sprites, as triangles in the world.
    std::vector<ParticleSettings::Triangle> GetParticleMesh();

private:
    const std::vector<Ref<SpriteRenderer>>& SpriteRenderers();
    int SortingOrder() const;

    Ref<SortingGroup> sortingGroup;
    Ref<BuildAnimation> buildAnimation;
    std::vector<Ref<Node>> objectsToDestroy;
    bool customizeAnimationPosition = false;
    Vec2 animationPosition{0};
    std::optional<std::vector<Ref<SpriteRenderer>>> spriteRenderers;
};

/// One thing of a page that a builder builds.
class Item : public Component {
public:
    void Describe(Fields& fields) override;

    const std::string& ID() const { return id; }
    /// Ends with the last part's build.
    Task PlayBuildAnimation();
    Task ShowItem(bool withAnimation, bool playEntryAnimation);
    void StopBuildAnimation();

private:
    std::string id;
    std::vector<Ref<ItemPart>> parts;
};

/// Marks the item that is to be built next; the environment system shows its icon as a button.
class ItemIndicator : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<SpriteRenderer> itemIndicatorIcon;
    /// The item that the icon marks.
    Ref<Item> targetItem;
};

/// The pooled burst that covers a part while it is built.
class BuildAnimation : public Component {
public:
    void Describe(Fields& fields) override;

    Task Play(Vec2 position, int sortingOrder);
    Task Play(const std::vector<ParticleSettings::Triangle>& mesh, int sortingOrder);
    void Stop();

private:
    Ref<SortingGroup> sortingGroup;
    Ref<ParticleSystem> buildParticle;
    int defaultSortingOrder = 2;
};

/// One page of the menu's environment: a scene whose items are built one after another.
class Environment : public Component {
public:
    using Items = std::vector<Ref<Item>>;

    void Describe(Fields& fields) override;

    const std::string& ID() const { return id; }
    void SetID(std::string value) { id = std::move(value); }
    bool IsCompleted() const { return activeItems.size() >= allItems.size(); }
    int PassiveItemCount() const;
    int MissingItemCount() const { return static_cast<int>(allItems.size() - activeItems.size()); }

    /// Shows the first so many items built, without animation.
    Task Initialize(int activeItemCount);
    void SetActive(bool isActive);
    /// Reserves up to so many next items.
    Items AddActiveItems(int itemCount);
    void AddActiveItems(const Items& items);
    Ref<Item> BuildItem(const Ref<Item>& item);
    Ref<Item> GetNextItem() const;
    const Items& GetAllItems() const { return allItems; }
    const Items& GetActiveItems() const { return activeItems; }
    Ref<Item> GetItemWithID(const std::string& itemID) const;

private:
    std::string id;
    Items allItems;
    Items activeItems;
};

} // namespace EnvironmentSystems
