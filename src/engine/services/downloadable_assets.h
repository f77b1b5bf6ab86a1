#pragma once

#include "engine/services/service.h"

/// The service that offers bundles of content by GUID, and the cache in which the device keeps them. A bundle is one
/// YAML document: data, never code. Every task ends on a later frame.
class DownloadableAssets {
public:
    static constexpr char CONNECTION_PROBLEM[] = "Cannot connect to destination host";

    virtual ~DownloadableAssets() = default;

    /// The HTTP status with which the service answers for this build's catalog; 0 without a connection.
    virtual TaskOf<int> CheckCatalog() = 0;
    virtual TaskOf<bool> IsInCatalog(std::string guid) = 0;
    /// The bytes still to fetch; nothing when the question failed.
    virtual TaskOf<std::optional<std::int64_t>> GetDownloadSize(std::string guid) = 0;
    /// Gives the error's text, or an empty one.
    virtual TaskOf<std::string> Download(std::string guid) = 0;
    /// Nothing for a bundle that is not in the cache, or whose hash is not the catalog's.
    virtual TaskOf<std::optional<std::string>> Load(std::string guid) = 0;
    virtual void ClearCache(const std::string& guid) = 0;
    virtual std::int64_t FreeMegabytes() const = 0;
};
