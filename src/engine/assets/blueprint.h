#pragma once

#include "engine/core/codec.h"
#include "engine/core/math.h"

#include <map>

/// One component of a blueprint: its class, and its fields as they were written.
struct ComponentBlueprint {
    const RegisteredType* type;
    Value fields;
    bool isEnabled = true;
};

/// One node of a prefab or scene, with all its uses, overrides and shorthands worked in.
struct Blueprint {
    /// That of a prefab by its whole path; made once for the process. Throws `ValueError`.
    static const Blueprint& OfPrefab(const std::string& path);
    /// That of a scene, read afresh each time. The scene's roots are the children.
    static Blueprint OfScene(const std::string& path);
    /// That of a document which is written like a prefab.
    static Blueprint From(const Value& document, std::string name);

    /// As `Node::Find`; "." is this one.
    Blueprint* Find(std::string_view path);

    std::string name;
    std::string tag;
    int layer = 0;
    bool isActive = true;

    Vec2 at;
    float rotation = 0;
    Vec2 scale{1};
    /// The whole size along an axis whose anchors meet.
    Vec2 size;
    Rect anchors{Vec2(0.5f), Vec2(0.5f)};
    Vec2 pivot{0.5f};
    /// The distances from the anchors along an axis that stretches: left and bottom, then right and top.
    Rect margin;

    std::vector<ComponentBlueprint> components;
    std::vector<Blueprint> children;

    /// Whether this is the root of a prefab, under which references look for names.
    bool isScope = false;
    /// Whether it is incomplete until another prefab uses it.
    bool isAbstract = false;
    /// The keys that this prefab adds, each with the "Node:key" or list of those that it stands for.
    std::map<std::string, Value> parameters;
};
