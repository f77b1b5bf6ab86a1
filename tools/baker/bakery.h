#pragma once

#include "baker/files.h"

namespace baker {

/// The folders of one run, and the cache that makes each step incremental.
struct Bakery {
    /// The cached file named `key` + `extension`, which `make` writes if it is not there yet. The key must be a Hash of
    /// all that the file depends on, a version of the recipe included. Several runs may share one cache at once.
    Path Cached(std::string_view key, std::string_view extension, const FileMaker& make) const;

    /// Where the cache keeps the file of a key.
    Path InCache(std::string_view key, std::string_view extension) const;

    /// Copies a file to `name` under the output folder, unless it is there already, and returns the copy's path.
    Path Publish(const Path& file, const Path& name) const;

    Path assets;
    Path out;
    Path cache;
};

} // namespace baker
