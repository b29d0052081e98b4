// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Recovery copies: while a model has unsaved changes, each running program
// keeps a copy of it in the per-user data folder ("recovery_<process id>.kvn",
// written through the safe save: a model file, or a project file when the
// project holds more than a model file can), rewritten after a change at
// most every few seconds. A normal end or a save removes it, so a copy whose
// process has gone was left by a run that did not end normally, and the next
// start offers it back.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/project.h"

namespace kelvane {

inline constexpr std::chrono::seconds recoveryInterval{3};

// Files named after the process that wrote them ("<head><id><tail>"):
// the process id in such a name, or 0 when the name is not of that form (at
// most 9 digits). processGone is true once no process has that id; a
// process of another user still counts as running.
long processIdInName(const std::string &name, const std::string &head, const std::string &tail);
bool processGone(long id);

struct RecoveryCopy {
    std::string path;
    std::string when;  // the copy's last write, local time ("18 Dec 2026 20:41")
    std::filesystem::file_time_type written{};
};

class RecoveryStore {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    RecoveryStore();

    // The folder of the copies; empty keeps none.
    void setFolder(const std::string &folder) { m_folder = folder; }
    // This run's copy.
    std::string path() const;
    // Tests drive the time.
    void setClock(Clock clock) { m_clock = std::move(clock); }
    // Called with the reason when a copy cannot be written: once, and again
    // only after a copy has been written since, so that a folder that stays
    // unwritable is said once and not at every change.
    void setFailureNotice(std::function<void(const std::string &reason)> notice)
    {
        m_failureNotice = std::move(notice);
    }

    // The model changed: the copy is written now unless one was written less
    // than recoveryInterval ago; then it is due and tick() writes it later.
    // `model` gives the project to write (only called when writing).
    void changed(const std::function<Project()> &model);
    void tick(const std::function<Project()> &model);
    // Written at once, whenever the last write was.
    void writeNow(const std::function<Project()> &model) { write(model); }
    bool due() const { return m_due; }
    // No unsaved changes any more (saved, discarded or ended normally).
    void remove();

    // Copies left by runs whose process has gone, newest first.
    std::vector<RecoveryCopy> leftBehind() const;

private:
    void write(const std::function<Project()> &model);

    std::string m_folder;
    std::string m_name;
    Clock m_clock;
    bool m_due = false;
    bool m_everWritten = false;  // since the copy was last removed
    bool m_wrote = false;        // at all in this run
    bool m_failureTold = false;  // since the last copy that was written
    std::function<void(const std::string &)> m_failureNotice;
    std::chrono::steady_clock::time_point m_lastWrite{};
};

}  // namespace kelvane
