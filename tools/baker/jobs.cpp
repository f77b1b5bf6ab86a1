#include "baker/jobs.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace baker {

void RunInParallel(size_t count, const std::function<void(size_t)>& job) {
    std::atomic<size_t> next = 0;
    std::mutex errorsMutex;
    std::set<std::string> errors;
    const auto work = [&] {
        for (size_t index = next++; index < count; index = next++) {
            try {
                job(index);
            } catch (const std::exception& error) {
                const std::lock_guard lock(errorsMutex);
                errors.insert(error.what());
            }
        }
    };

    std::vector<std::jthread> helpers;
    while (helpers.size() + 1 < std::min<size_t>(count, std::thread::hardware_concurrency())) {
        helpers.emplace_back(work);
    }
    work();
    helpers.clear();

    if (!errors.empty()) {
        throw std::runtime_error(fmt::format("{}", fmt::join(errors, "\n")));
    }
}

void Blaming(const Path& file, const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("{}: {}", file.string(), error.what()));
    }
}

} // namespace baker
