#pragma once

#include "engine/core/fields.h"
#include "engine/particles/particle_system.h"

NAMED_ENUM(ParticlePlayMode, ZubZorph, Match3);

template <class T>
struct ModifierData {
    void Describe(Fields& fields) {
        fields("index", index);
        fields("value", value);
        fields("playMode", playMode);
    }

    T value{};
    int index = 0;
    ParticlePlayMode playMode = ParticlePlayMode::ZubZorph;
};

using FloatModifierData = ModifierData<float>;
using IntModifierData = ModifierData<int>;
using MinMaxModifierData = ModifierData<FloatRange>;

/// Changes one setting of an effect by an index, such as the lives of the block that popped.
class BaseModifier : public Component {
public:
    virtual void ModifyParticle(int index, const Ref<ParticleSystem>& effect, ParticlePlayMode playMode) = 0;
};

/// A modifier with a table of values. The row of index 0 in the main game is the rest value: it is never applied on
/// request, but when the effect goes back to its pool.
template <class T>
class TableModifier : public BaseModifier {
public:
    void Describe(Fields& fields) override { fields.Required("values", values); }

    void ModifyParticle(int index, const Ref<ParticleSystem>& effect, ParticlePlayMode playMode) override {
        const bool isRest = index == 0 && playMode == ParticlePlayMode::ZubZorph;
        if (const T* value = Find(index, playMode); value && !isRest) {
            mainParticle = effect;
            Apply(*effect, *value);
        }
    }

protected:
    virtual void Apply(ParticleSystem& effect, const T& value) = 0;

    void OnDisable() override {
        if (const T* rest = Find(0, ParticlePlayMode::ZubZorph); rest && mainParticle) {
            Apply(*mainParticle, *rest);
        }
    }

private:
    const T* Find(int index, ParticlePlayMode playMode) const {
        for (const ModifierData<T>& row : values) {
            if (row.index == index && row.playMode == playMode) {
                return &row.value;
            }
        }
        return nullptr;
    }

    std::vector<ModifierData<T>> values;
    Ref<ParticleSystem> mainParticle;
};

class BurstCountModifier : public TableModifier<float> {
    void Apply(ParticleSystem& effect, const float& count) override;
};

class MaxParticlesModifier : public TableModifier<int> {
    void Apply(ParticleSystem& effect, const int& count) override { effect.Settings().maxParticles = count; }
};

class OrderInLayerModifier : public TableModifier<int> {
    void Apply(ParticleSystem& effect, const int& order) override { effect.SetSortingOrder(order); }
};

class ShapeRadiusModifier : public TableModifier<float> {
    void Apply(ParticleSystem& effect, const float& radius) override { effect.Settings().radius = radius; }
};

class StartSizeModifier : public TableModifier<FloatRange> {
    void Apply(ParticleSystem& effect, const FloatRange& size) override { effect.Settings().size = size; }
};

class StartSpeedModifier : public TableModifier<FloatRange> {
    void Apply(ParticleSystem& effect, const FloatRange& speed) override { effect.Settings().speed = speed; }
};

namespace GamePlay::ParticleModifiers {

class RateOverTimeModifier : public TableModifier<FloatRange> {
    void Apply(ParticleSystem& effect, const FloatRange& rate) override { effect.Settings().rate = rate; }
};

} // namespace GamePlay::ParticleModifiers

/// Applies every modifier on or below its node, each to the effect on its own node.
class ParticleModifierOrganizer : public Component {
public:
    void InvokeModifiers(int index, ParticlePlayMode playMode = ParticlePlayMode::ZubZorph);
};
