#include "backend/model/content.h"

#include <yaml-cpp/yaml.h>

#include <fstream>

namespace backend {
namespace {

Json ScalarToJson(const YAML::Node& node) {
    const bool isQuoted = node.Tag() == "!";
    const Json literal = isQuoted ? Json() : Json::parse(node.Scalar(), nullptr, false);
    return literal.is_number() || literal.is_boolean() ? literal : Json(node.Scalar());
}

Json ToJson(const YAML::Node& node) {
    Json json;
    if (node.IsScalar()) {
        json = ScalarToJson(node);
    } else if (node.IsSequence()) {
        json = Json::array();
        for (const YAML::Node& item : node) {
            json.push_back(ToJson(item));
        }
    } else if (node.IsMap()) {
        json = Json::object();
        for (const auto& member : node) {
            const std::string& key = member.first.Scalar();
            const Json value = ToJson(member.second);
            json[key] = key.ends_with("SpecificData") && value.is_object() ? Json(ToText(value)) : value;
        }
    }
    return json;
}

} // namespace

std::vector<int> AvatarSet::Ids() const {
    std::vector<int> ids(count);
    std::iota(ids.begin(), ids.end(), firstId);
    return ids;
}

const Json& Content::Document(const std::string& name) {
    if (!documents.contains(name)) {
        documents.emplace(name, ToJson(YAML::LoadFile(options.assetsFolder / "config/backend" / (name + ".yaml"))));
    }
    return documents.at(name);
}

std::optional<std::string> Content::AvatarPicture(int id) {
    if (!TeamAvatars().Contains(id) && !BuiltInAvatars().Contains(id) && !RewardAvatars().Contains(id)) {
        return std::nullopt;
    }
    const std::filesystem::path path = options.bakedFolder / "avatars" / fmt::format("{}.png", id);
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("Cannot read " + path.string());
    }
    return std::string(std::istreambuf_iterator<char>(file), {});
}

AvatarSet Content::Avatars(const char* set) {
    const Json& avatars = Document("avatars").at(set);
    return {avatars.at("firstId"), avatars.at("count")};
}

} // namespace backend
