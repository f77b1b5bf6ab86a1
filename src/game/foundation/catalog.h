#pragma once

#include "engine/assets/assets.h"
#include "engine/core/fields.h"
#include "engine/core/per_run.h"
#include "engine/core/strings.h"

/// The base of a catalog of which there is one. It is loaded on first use from the path that its full name gives:
/// `Menu::UI::LayoutItemCatalog` from "Menu/UI/LayoutItemCatalog".
template <class T>
class SingletonScriptableObject : public Object {
public:
    static const std::shared_ptr<T>& Instance() {
        static PerRun<std::shared_ptr<T>> instance;
        if (!*instance) {
            instance = Assets::Load<T>(Strings::Replace(TypeName(typeid(T)), "::", "/"));
        }
        return *instance;
    }
};

/// The base of a catalog that is just a list.
template <class T>
class Collection : public Object {
public:
    void Describe(Fields& fields) override { fields("items", items); }

    int ItemCount() const { return static_cast<int>(items.size()); }

    std::vector<T> items;
};

/// An asset without data, whose identity serves as a key.
class AssetID : public Object {};
