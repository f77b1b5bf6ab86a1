#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

/// The YAML files under one folder of the asset roots, to be found by their paths or the ends of those.
class AssetIndex {
public:
    /// Made once for the process, and again after the roots change.
    static const AssetIndex& Of(std::string_view folder);
    static void ForgetAll();

    /// The whole path, without the folder and the extension, or null. It stays for the process. Throws when a short
    /// path fits several.
    const std::string* Find(std::string_view path) const;
    /// Throws where `Find` gives null.
    const std::string& Get(std::string_view path) const;
    /// The whole paths, sorted.
    const std::vector<std::string>& Paths() const { return paths; }

private:
    explicit AssetIndex(std::string_view folder);

    std::string folder;
    std::vector<std::string> paths;
    std::multimap<std::string_view, const std::string*> byEnding;
};

/// "a/b/c", "b/c" and "c".
std::vector<std::string_view> PathEndings(std::string_view path);
