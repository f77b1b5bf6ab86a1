#pragma once

#include "backend/core/gate.h"
#include "backend/core/message.h"
#include "backend/options.h"
#include "engine/platform/file_descriptor.h"

#include <atomic>
#include <memory>
#include <optional>

namespace backend {

class Content;
class Database;
struct World;

/// The server without its sockets: it owns the stored state, and gives each request to its endpoint in a transaction of
/// its own, one at a time. Safe to use from any thread.
class Router {
public:
    /// Throws when another server keeps its state in the same folder. One that cannot claim or open its folder, as a
    /// read-only one, answers with errors and tries again at each request.
    explicit Router(Options options);
    ~Router();

    /// Never throws: a failure becomes an error status.
    Response Answer(const Request& request);
    void InTransaction(const std::function<void(const World&)>& work);

    void SetClockOffset(std::chrono::milliseconds offset) { clockOffset = offset; }

private:
    std::unique_ptr<Database> OpenDatabase();
    /// Tells when keeping the data starts failing, and when it works again.
    void ReportStorage(const std::string& failure);

    const Options options;
    /// Held for the server's life, so that a second one on the folder is refused instead of finding the file locked.
    std::optional<FileDescriptor> folderLock;
    std::atomic<std::chrono::milliseconds> clockOffset{};

    /// One request at a time.
    Gate gate;
    std::unique_ptr<Content> content;
    std::unique_ptr<Database> database;
    /// Why the data cannot be kept, while that lasts.
    std::string storageFailure;
};

} // namespace backend
