// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/recovery.h"

#include <algorithm>
#include <ctime>
#include <system_error>

#include <cerrno>
#include <csignal>

#include <unistd.h>

#include "files/filecommands.h"
#include "files/projectfile.h"

namespace kelvane {

namespace {

constexpr const char *prefix = "recovery_";
constexpr const char *suffix = ".kvn";

bool processRuns(long id)
{
    if (id == static_cast<long>(::getpid()))
        return false;  // an earlier run that had this run's number
    return !processGone(id);
}

std::string localTime(std::filesystem::file_time_type written)
{
    const auto system = std::chrono::file_clock::to_sys(written);
    const std::time_t seconds = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(system));
    std::tm parts{};
    if (!::localtime_r(&seconds, &parts))
        return {};
    char text[64];
    const std::size_t length = std::strftime(text, sizeof text, "%d %b %Y %H:%M", &parts);
    return std::string(text, length);
}

}  // namespace

long processIdInName(const std::string &name, const std::string &head, const std::string &tail)
{
    if (name.size() <= head.size() + tail.size() || name.rfind(head, 0) != 0 ||
        name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return 0;
    const std::string digits = name.substr(head.size(), name.size() - head.size() - tail.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9)
        return 0;
    return std::stol(digits);
}

bool processGone(long id)
{
    return id > 0 && ::kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH;
}

RecoveryStore::RecoveryStore()
    : m_name(std::string(prefix) + std::to_string(::getpid()) + suffix),
      m_clock([] { return std::chrono::steady_clock::now(); })
{
}

std::string RecoveryStore::path() const
{
    return joinPath(m_folder, m_name);
}

void RecoveryStore::changed(const std::function<Project()> &model)
{
    if (m_everWritten && m_clock() - m_lastWrite < recoveryInterval) {
        m_due = true;
        return;
    }
    write(model);
}

void RecoveryStore::tick(const std::function<Project()> &model)
{
    if (m_due && m_clock() - m_lastWrite >= recoveryInterval)
        write(model);
}

void RecoveryStore::write(const std::function<Project()> &model)
{
    m_due = false;
    m_lastWrite = m_clock();
    m_everWritten = true;
    m_wrote = true;
    if (m_folder.empty())
        return;
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    std::string reason;
    // A copy that cannot be written is tried again after the next change; the
    // user's work is still in the program, but is told that it is not kept.
    if (saveKeepingAll(path(), model(), reason)) {
        m_failureTold = false;
        return;
    }
    if (!m_failureTold && m_failureNotice) {
        m_failureTold = true;
        m_failureNotice(reason);
    }
}

void RecoveryStore::remove()
{
    m_due = false;
    m_everWritten = false;  // the next change writes a new copy at once
    // A copy of this name that this run never wrote was left by an earlier
    // run with the same process id: it stays to be offered.
    if (m_folder.empty() || !m_wrote)
        return;
    std::error_code ignored;
    std::filesystem::remove(path(), ignored);
}

std::vector<RecoveryCopy> RecoveryStore::leftBehind() const
{
    std::vector<RecoveryCopy> copies;
    std::error_code error;
    if (m_folder.empty() || !std::filesystem::is_directory(m_folder, error))
        return copies;
    for (const auto &entry : std::filesystem::directory_iterator(m_folder, error)) {
        const long id = processIdInName(entry.path().filename().string(), prefix, suffix);
        if (id <= 0 || processRuns(id) || !entry.is_regular_file(error))
            continue;
        RecoveryCopy copy;
        copy.path = entry.path().string();
        copy.written = entry.last_write_time(error);
        copy.when = localTime(copy.written);
        copies.push_back(std::move(copy));
    }
    std::sort(copies.begin(), copies.end(),
              [](const RecoveryCopy &a, const RecoveryCopy &b) { return a.written > b.written; });
    return copies;
}

}  // namespace kelvane
