/*
 * Turns the YAML of a prefab or scene into a tree of Blueprint nodes in which everything inherited
 * is already merged. From calls Expand, which copies the used prefab's blueprint and lays the
 * node's own keys over it with Apply. Apply sorts the keys into stages and hands each to ApplyKey,
 * which picks a parameter, a node key, a component field or a shorthand. Children and overrides
 * lead back into Expand and Apply, so nested nodes follow the same rules. OfPrefab keeps its
 * results for the process, and through them notices a prefab that uses itself.
 */
#include "engine/assets/blueprint.h"

#include "engine/assets/assets.h"
#include "engine/assets/prefab.h"
#include "engine/assets/shorthand.h"
#include "engine/core/strings.h"
#include "engine/core/yaml.h"
#include "engine/scene/layers.h"

namespace {

constexpr int MAX_REPEAT = 1000;
#ifdef DEVELOPMENT_BUILD
constexpr bool IS_DEVELOPMENT_BUILD = true;
#else
constexpr bool IS_DEVELOPMENT_BUILD = false;
#endif

void Apply(Blueprint& node, const Value& keys);
void ApplyKey(Blueprint& node, const std::string& key, const Value& value);

/// Reads a value with a function that knows nothing of places.
template <class Read>
auto At(const Value& value, Read read) {
    try {
        return read(value.AsText());
    } catch (const std::invalid_argument& error) {
        value.Fail(error.what());
    }
}

/// [left, bottom, right, top], [x, y] for both sides, or one number for all.
Rect ReadEdges(const Value& value) {
    return value.Size() == 4 ? FromAsset<Rect>(value) : Rect{FromAsset<Vec2>(value), FromAsset<Vec2>(value)};
}

Rect ReadAnchors(const Value& value) {
    // Each is a lower left and an upper right corner as fractions, with y upwards: equal corners
    // make a point, while "stretch-top" spans x from 0 to 1 at y 1.
    static const std::map<std::string, Rect> PRESETS = {
        {"center", {{0.5f, 0.5f}, {0.5f, 0.5f}}}, {"top", {{0.5f, 1}, {0.5f, 1}}},
        {"bottom", {{0.5f, 0}, {0.5f, 0}}},       {"left", {{0, 0.5f}, {0, 0.5f}}},
        {"right", {{1, 0.5f}, {1, 0.5f}}},        {"top-left", {{0, 1}, {0, 1}}},
        {"top-right", {{1, 1}, {1, 1}}},          {"bottom-left", {{0, 0}, {0, 0}}},
        {"bottom-right", {{1, 0}, {1, 0}}},       {"stretch", {{0, 0}, {1, 1}}},
        {"stretch-top", {{0, 1}, {1, 1}}},        {"stretch-bottom", {{0, 0}, {1, 0}}},
        {"stretch-left", {{0, 0}, {0, 1}}},       {"stretch-right", {{1, 0}, {1, 1}}},
        {"stretch-x", {{0, 0.5f}, {1, 0.5f}}},    {"stretch-y", {{0.5f, 0}, {0.5f, 1}}},
    };
    if (value.IsText()) {
        if (!PRESETS.contains(value.AsText())) {
            value.FailExpecting("a place such as top-left, center, stretch, stretch-top or stretch-x");
        }
        return PRESETS.at(value.AsText());
    }
    return ReadEdges(value);
}

// Records merge member by member and anything else is replaced whole: {size: {x: 1, y: 2}} with
// {size: {y: 5}} gives x 1 and y 5, but a new list drops the old one.
void MergeFields(Value& fields, const Value& overrides) {
    for (const Value& member : overrides.Members()) {
        Value* present = fields.Find(member.Key());
        // A record of another class starts afresh.
        if (present && present->IsMap() && member.IsMap() && !member.Find("type")) {
            MergeFields(*present, member);
        } else {
            fields.Set(member.Key(), member);
        }
    }
}

void SetField(ComponentBlueprint& component, const std::string& field, const Value& value) {
    if (field == "enabled") {
        component.isEnabled = value.AsBool();
        return;
    }
    // Wrapped in a record of one member, so that a record given for the field merges into the
    // present one.
    Value overrides;
    overrides.Add(field, value);
    MergeFields(component.fields, overrides);
}

const RegisteredType& ComponentClass(const std::string& name, const Value& place) {
    const RegisteredType* type = RegisteredType::Find(Value(name).PlacedAt(place), &CastTo<Component>);
    if (!type) {
        place.Fail(fmt::format("unknown component \"{}\"", name));
    }
    return *type;
}

ComponentBlueprint& AddComponent(Blueprint& node, const RegisteredType& type, const Value& place) {
    return node.components.emplace_back(ComponentBlueprint{&type, Value::Map().PlacedAt(place)});
}

ComponentBlueprint* FindComponent(Blueprint& node, Caster cast) {
    const auto found = std::ranges::find_if(node.components, [cast](const auto& each) { return each.type->Is(cast); });
    return found != node.components.end() ? &*found : nullptr;
}

/// Each entry overrides the first inherited component of its class, of a subclass or of a base class that no earlier
/// entry took, or else is a new one.
void ApplyComponents(Blueprint& node, const Value& list) {
    // Indexes rather than pointers, as adding a component may move the others. New components are
    // not entered here, so two entries of one class that match nothing inherited give two
    // components.
    std::vector<std::size_t> inherited(node.components.size());
    std::iota(inherited.begin(), inherited.end(), 0);

    const auto apply = [&](const std::string& name, const Value& fields) {
        const RegisteredType& type = ComponentClass(name, fields);
        const auto match = std::ranges::find_if(inherited, [&](std::size_t index) {
            return type.Is(node.components[index].type->cast) || node.components[index].type->Is(type.cast);
        });
        ComponentBlueprint& component =
            match != inherited.end() ? node.components[*match] : AddComponent(node, type, fields);
        if (match != inherited.end()) {
            inherited.erase(match);
        }
        // An entry that names a subclass turns the inherited component into that class and keeps
        // its fields; one that names a base class leaves the more special class in place.
        if (type.Is(component.type->cast)) {
            component.type = &type;
        }
        component.fields = component.fields.PlacedAt(fields);
        for (const Value& field : fields.Members()) {
            SetField(component, field.Key(), field);
        }
    };

    for (const Value& entry : list.Items()) {
        if (entry.IsText()) {
            apply(entry.AsText(), Value().PlacedAt(entry));
            continue;
        }
        for (const Value& member : entry.Members()) {
            apply(member.Key(), member);
        }
    }
}

void ApplyShorthand(Blueprint& node, const std::string& key, const Value& value) {
    const std::vector<const Shorthand*> meanings = Shorthand::WithKey(key);
    if (meanings.empty()) {
        value.Fail(fmt::format("unknown key \"{}\"", key));
    }
    // The node's order of components decides, not the order of meanings: the first component that
    // has this key under any meaning takes the value.
    for (ComponentBlueprint& component : node.components) {
        for (const Shorthand* meaning : meanings) {
            if (component.type->Is(meaning->cast)) {
                SetField(component, std::string(meaning->field), value);
                return;
            }
        }
    }
    const RegisteredType* type = RegisteredType::Of(meanings.front()->type);
    // With no fitting component on the node, one is added only if the key has a single meaning;
    // among several there is nothing to choose by.
    if (meanings.size() > 1 || !type) {
        value.Fail(fmt::format("\"{}\" needs a component such as {}", key, TypeName(meanings.front()->type)));
    }
    SetField(AddComponent(node, *type, value), std::string(meanings.front()->field), value);
}

/// A key of the form "Component.field".
void ApplyField(Blueprint& node, const std::string& key, const Value& value) {
    // Only the first dot divides. A component of a subclass is accepted too, and a new one is
    // added if there is none.
    const std::size_t dot = key.find('.');
    const RegisteredType& type = ComponentClass(key.substr(0, dot), value);
    ComponentBlueprint* component = FindComponent(node, type.cast);
    SetField(component ? *component : AddComponent(node, type, value), key.substr(dot + 1), value);
}

Blueprint& Descendant(Blueprint& node, const std::string& path, const Value& place) {
    Blueprint* found = node.Find(path);
    if (!found) {
        place.Fail(fmt::format("there is no node \"{}\" in {}", path, node.name));
    }
    return *found;
}

/// One value stands for a list of one.
std::span<const Value> OneOrMany(const Value& value) {
    return value.IsList() ? value.Items() : std::span(&value, 1);
}

/// The node and the key that "Node:key" or "key" means.
std::pair<Blueprint&, std::string> ParameterTarget(Blueprint& node, const Value& target) {
    const std::string& text = target.AsText();
    const std::size_t colon = text.find(':');
    // A first colon that is followed by another does not divide the text, which is then as a whole
    // a key of this node.
    if (colon == text.npos || text[colon + 1] == ':') {
        return {node, text};
    }
    return {Descendant(node, text.substr(0, colon), target), text.substr(colon + 1)};
}

void ApplyParameter(Blueprint& node, const std::string& name, const Value& value) {
    // Taken out meanwhile, so that a parameter may stand for the ordinary key of the same name.
    auto parameter = node.parameters.extract(name);
    for (const Value& target : OneOrMany(parameter.mapped())) {
        const auto [receiver, key] = ParameterTarget(node, target);
        // The key may itself be a parameter of the receiver, so a value can pass down through
        // several nested prefabs.
        ApplyKey(receiver, key, value);
    }
    node.parameters.insert(std::move(parameter));
}

void DeclareParameters(Blueprint& node, const Value& declarations) {
    for (const Value& declaration : declarations.Members()) {
        for (const Value& target : OneOrMany(declaration)) {
            // Called only for its check: a parameter aimed at an absent node fails where it is
            // declared rather than at its first use.
            ParameterTarget(node, target);
        }
        node.parameters[declaration.Key()] = declaration;
    }
}

bool RemoveDescendant(Blueprint& node, const Blueprint* doomed) {
    for (auto child = node.children.begin(); child != node.children.end(); ++child) {
        // Compared by address, as names may occur more than once. Erasing ends the walk, since it
        // invalidates the iterators of this loop.
        if (&*child == doomed) {
            node.children.erase(child);
            return true;
        }
        if (RemoveDescendant(*child, doomed)) {
            return true;
        }
    }
    return false;
}

void ApplyRemovals(Blueprint& node, const Value& names) {
    for (const Value& name : OneOrMany(names)) {
        // A node comes before a component of the same name. One name takes away the first such
        // node with all below it, or else all components of that name.
        if (const Blueprint* descendant = node.Find(name.AsText())) {
            RemoveDescendant(node, descendant);
        } else if (std::erase_if(node.components, [&](auto& each) { return each.type->IsNamed(name.AsText()); }) == 0) {
            name.Fail(fmt::format("there is no node or component \"{}\" in {}", name.AsText(), node.name));
        }
    }
}

/// Puts the copy's index for "$i" and its number for "$n" into every text.
Value Numbered(const Value& value, int index) {
    if (value.IsText() && value.AsText().find('$') != std::string::npos) {
        const std::string text = Strings::Replace(value.AsText(), "$i", std::to_string(index));
        return Value::Scalar(Strings::Replace(text, "$n", std::to_string(index + 1))).PlacedAt(value);
    }
    if (value.Size() == 0) {
        return value;
    }
    Value copy = Value().PlacedAt(value);
    // Keys stay as written; with index 2, a value "coin_$i of $n" becomes "coin_2 of 3".
    for (const Value& child : value.IsList() ? value.Items() : value.Members()) {
        value.IsList() ? copy.Add(Numbered(child, index)) : copy.Add(child.Key(), Numbered(child, index));
    }
    return copy;
}

Blueprint Expand(const Value& keys) {
    Blueprint node;
    if (const Value* use = keys.Find("use")) {
        // Returned by value, so the keys applied below change a copy and not the prefab's kept
        // blueprint.
        node = At(*use, [](const std::string& path) { return Prefab(path).GetBlueprint(); });
        // The user of an abstract prefab is complete unless its own keys say "abstract" again.
        node.isAbstract = false;
    }
    Value ownKeys = keys;
    ownKeys.Remove("use");
    Apply(node, ownKeys);
    return node;
}

void AddChildren(Blueprint& node, const Value& list) {
    for (const Value& listed : list.Items()) {
        // A developer's tool: other builds leave it out without reading its prefab, whose types they lack.
        const Value* development = listed.Find("development");
        if (development && development->AsBool() && !IS_DEVELOPMENT_BUILD) {
            continue;
        }
        Value entry = listed;
        entry.Remove("development");
        const Value* repeat = entry.Find("repeat");
        if (!repeat) {
            node.children.push_back(Expand(entry));
            continue;
        }
        const Vec2 step = entry.Find("step") ? FromAsset<Vec2>(entry["step"]) : Vec2(0);
        // A second copy, because `repeat` points into `entry` and is read again at each turn of
        // the loop.
        Value keys = entry;
        keys.Remove("repeat");
        keys.Remove("step");
        for (int index = 0; index < repeat->AsInteger(0, MAX_REPEAT); ++index) {
            node.children.push_back(Expand(Numbered(keys, index)));
            // Added once the copy is expanded, as its keys or its prefab may set `at`: with at [5,
            // 0] and step [10, 0], three copies stand at x 5, 15 and 25.
            node.children.back().at += step * static_cast<float>(index);
        }
    }
}

void ApplyOverrides(Blueprint& node, const Value& overrides) {
    for (const Value& keys : overrides.Members()) {
        // Each node's overrides are staged on their own, and may use the parameters of the node
        // that they are for.
        Apply(Descendant(node, keys.Key(), keys), keys);
    }
}

using KeyHandler = void (*)(Blueprint& node, const Value& value);

template <auto MEMBER>
void Assign(Blueprint& node, const Value& value) {
    ReadValue(node.*MEMBER, value, {.format = Coding::Format::Asset});
}

const std::map<std::string, KeyHandler> NODE_KEYS = {
    {"name", Assign<&Blueprint::name>},
    {"tag", Assign<&Blueprint::tag>},
    {"active", Assign<&Blueprint::isActive>},
    {"abstract", Assign<&Blueprint::isAbstract>},
    {"at", Assign<&Blueprint::at>},
    {"size", Assign<&Blueprint::size>},
    {"scale", Assign<&Blueprint::scale>},
    {"rotation", Assign<&Blueprint::rotation>},
    {"layer", [](Blueprint& node, const Value& value) { node.layer = At(value, Layers::Index); }},
    {"pivot", [](Blueprint& node, const Value& value) { node.pivot = ReadAnchors(value).Center(); }},
    {"anchor", [](Blueprint& node, const Value& value) { node.anchors = ReadAnchors(value); }},
    {"margin", [](Blueprint& node, const Value& value) { node.margin = ReadEdges(value); }},
    {"components", ApplyComponents},
    {"children", AddChildren},
    {"remove", ApplyRemovals},
    {"set", ApplyOverrides},
    {"params", DeclareParameters},
};

void ApplyKey(Blueprint& node, const std::string& key, const Value& value) {
    // A parameter hides an ordinary key: once "size" is declared as "Icon:size", users who write
    // it resize that node instead of the root.
    if (node.parameters.contains(key)) {
        ApplyParameter(node, key, value);
    } else if (const auto handler = NODE_KEYS.find(key); handler != NODE_KEYS.end()) {
        handler->second(node, value);
    } else if (key.find('.') != key.npos) {
        ApplyField(node, key, value);
    } else {
        ApplyShorthand(node, key, value);
    }
}

/// Keys act in this order, however they are written, as each stage needs what the earlier ones made.
enum class Stage { Removals, Parameters, Structure, OwnShorthands, SharedShorthands, Overrides, Declarations };

Stage StageOf(const Blueprint& node, const std::string& key) {
    if (node.parameters.contains(key)) {
        return Stage::Parameters;
    }
    if (NODE_KEYS.contains(key)) {
        return key == "remove"   ? Stage::Removals
               : key == "set"    ? Stage::Overrides
               : key == "params" ? Stage::Declarations
                                 : Stage::Structure;
    }
    // A shorthand with one meaning may add its component, which a shared one can then find, so the
    // shared ones wait. A key without any meaning goes with the earlier group.
    return Shorthand::WithKey(key).size() > 1 ? Stage::SharedShorthands : Stage::OwnShorthands;
}

void Apply(Blueprint& node, const Value& keys) {
    // All keys get their stage before any of them acts, so parameters declared among them do not
    // catch their neighbours. Within one stage a multimap keeps the order of insertion, which is
    // that of Members.
    std::multimap<Stage, const Value*> staged;
    for (const Value& member : keys.Members()) {
        staged.emplace(StageOf(node, member.Key()), &member);
    }
    for (const auto& [stage, member] : staged) {
        ApplyKey(node, member->Key(), *member);
    }
}

/// "ui/price_button" gives "PriceButton".
std::string DefaultName(const std::string& path) {
    std::string name;
    // Without a slash rfind gives npos, and npos + 1 is 0, so the whole path is taken. Empty words
    // are left out, so front() has a character to raise.
    for (std::string word : Strings::SplitNonEmpty(path.substr(path.rfind('/') + 1), '_')) {
        word.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(word.front())));
        name += word;
    }
    return name;
}

} // namespace

const Blueprint& Blueprint::OfPrefab(const std::string& path) {
    // An empty entry is a prefab that is being expanded.
    static std::map<std::string, std::optional<Blueprint>> expanded;
    // Entered before the expansion, so that a use of the same path further down meets the empty
    // entry. Nested prefabs add entries meanwhile, which leaves this iterator valid in a map.
    const auto [entry, isNew] = expanded.try_emplace(path);
    if (isNew) {
        try {
            // Parsed afresh rather than through the cache of documents: the blueprint is all that is kept of it.
            const std::string file = fmt::format("prefabs/{}.yaml", path);
            entry->second = From(Yaml::Parse(Assets::Text(file), file), DefaultName(path));
        } catch (...) {
            // Otherwise a later request would find the empty entry and wrongly report that the
            // prefab uses itself.
            expanded.erase(entry);
            throw;
        }
    }
    if (!entry->second) {
        throw std::invalid_argument(fmt::format("the prefab \"{}\" uses itself", path));
    }
    return *entry->second;
}

Blueprint Blueprint::OfScene(const std::string& path) {
    // Not kept: every level is a scene of its own, and one run may go through all of them.
    const std::string file = fmt::format("scenes/{}.yaml", path);
    return From(Yaml::Parse(Assets::Text(file), file), DefaultName(path));
}

Blueprint Blueprint::From(const Value& document, std::string name) {
    Blueprint root;
    if (document.IsList()) {
        AddChildren(root, document);
    } else {
        root = Expand(document);
    }
    // Looks at the document alone: a name that came with "use" gives way to the one passed in.
    if (!document.Find("name")) {
        root.name = std::move(name);
    }
    root.isScope = true;
    return root;
}

Blueprint* Blueprint::Find(std::string_view path) {
    if (path == ".") {
        return this;
    }
    const std::size_t slash = path.find('/');
    // Goes level by level, so the nearest node wins. Each part of a path may lie at any depth
    // below the one before: for "a/b", an "a" without a "b" under it is passed over and the search
    // goes on.
    for (std::deque<Blueprint*> open{this}; !open.empty(); open.pop_front()) {
        for (Blueprint& child : open.front()->children) {
            if (child.name == path.substr(0, slash)) {
                if (Blueprint* found = slash == path.npos ? &child : child.Find(path.substr(slash + 1))) {
                    return found;
                }
            }
            open.push_back(&child);
        }
    }
    return nullptr;
}
