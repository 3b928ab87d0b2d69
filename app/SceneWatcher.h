#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// Tells when the files a scene was built from have changed, for `play --watch`: polled from
/// the frame loop with the wall-clock time, it looks at the files' modification times and sizes
/// at most every PollSeconds, and answers true once they changed and then stayed as they are for
/// SettleSeconds (an editor that saves in several writes, or several files saved one after the
/// other, make one reload).
///
/// Paths are relative to the levels folder; others (absolute, with "..") are not watched. The
/// watcher only looks at the files' metadata, it never reads them. A missing file counts as a state of its own, so a
/// file that appears, disappears or comes back is a change too.
class SceneWatcher {
public:
    struct Timing {
        double pollSeconds = 0.2;
        double settleSeconds = 0.3;
    };

    explicit SceneWatcher(std::filesystem::path levels) : SceneWatcher(std::move(levels), Timing{}) {}
    SceneWatcher(std::filesystem::path levels, Timing timing)
        : levels_(std::move(levels)), timing_(timing) {}

    /// Watches exactly `files`, as they are now (forgets a change seen but not reported yet).
    void Watch(const std::vector<std::string>& files);
    /// Also watches `files`, as they are now; files already watched keep their state.
    void Add(const std::vector<std::string>& files);

    /// Looks at the files when PollSeconds have passed since the last look; true once their
    /// change has settled. Then their new state is the one watched, so one change answers true
    /// once. `nowSeconds` is any steady clock in seconds.
    bool Poll(double nowSeconds);

    /// The watched files, sorted.
    std::vector<std::string> Files() const;

private:
    /// What a file looks like: nothing when it is missing.
    struct Stamp {
        std::filesystem::file_time_type modified;
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    using Stamps = std::map<std::string, std::optional<Stamp>>;

    std::optional<Stamp> Look(const std::string& file) const;
    Stamps LookAll() const;

    std::filesystem::path levels_;
    Timing timing_;
    Stamps watched_;
    std::optional<Stamps> changed_;  // the state a change last came to, not reported yet
    double changedAt_ = 0.0;
    std::optional<double> lastPoll_;
};

}  // namespace app
