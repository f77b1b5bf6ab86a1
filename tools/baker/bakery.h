#pragma once

#include "baker/files.h"

namespace baker {

/// The folders of one run, and the cache that makes each step incremental.
struct Bakery {
    /// The cached file named `key` + `extension`, which `make` writes if it is not there yet. The key must be a Hash of
    /// all that the file depends on, a version of the recipe included. Several runs may share one cache at once.
    Path Cached(std::string_view key, std::string_view extension, const FileMaker& make) const;

    /// A file of the cache that another cached file names, such as an atlas page listed in its area's description.
    /// Asking for it counts as using it, so that pruning keeps it as long as what names it.
    Path FromCache(std::string_view key, std::string_view extension) const;

    /// Copies a file to `name` under the output folder, unless it is there already, and returns the copy's path.
    Path Publish(const Path& file, const Path& name) const;

    Path assets;
    Path out;
    Path cache;
};

/// Holds a share of the cache for one run. Every edit of an asset leaves its old products behind, so a run that
/// succeeded prunes what no run has used for a while, but only while no other run holds a share.
class CacheLease {
public:
    explicit CacheLease(const Path& cache);
    ~CacheLease();
    CacheLease(const CacheLease&) = delete;
    CacheLease& operator=(const CacheLease&) = delete;

    /// Deletes the files that no run has used for `UNUSED_DAYS`. Does nothing while another run holds the cache.
    void Prune();

    static constexpr int UNUSED_DAYS = 30;

private:
    Path cache;
    int descriptor = -1;
};

} // namespace baker
