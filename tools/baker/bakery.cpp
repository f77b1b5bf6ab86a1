#include "baker/bakery.h"

#include <fmt/format.h>

namespace baker {

Path Bakery::Cached(std::string_view key, std::string_view extension, const FileMaker& make) const {
    const Path file = InCache(key, extension);
    if (!std::filesystem::exists(file)) {
        MakeAtomically(file, make);
    }
    return file;
}

Path Bakery::InCache(std::string_view key, std::string_view extension) const {
    return cache / key.substr(0, 2) / fmt::format("{}{}", key, extension);
}

Path Bakery::Publish(const Path& file, const Path& name) const {
    WriteIfChanged(out / name, ReadFile(file));
    return out / name;
}

} // namespace baker
