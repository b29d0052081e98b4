// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/safefile.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace kelvane {

namespace {

constexpr const char *temporaryPrefix = ".kvn-";
constexpr const char *temporarySuffix = ".tmp";
constexpr std::size_t temporaryRandomLength = 10;
constexpr const char *temporaryAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";

const char *const folderReason = "it is a folder, not a file";
const char *const notRegularReason = "it is not a regular file (a pipe, device or socket)";

std::string errnoText(int code)
{
    return std::error_code(code, std::generic_category()).message();
}

std::string lastError(const char *fallback)
{
    return errno != 0 ? errnoText(errno) : fallback;
}

// Closes a descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

std::string folderOf(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string joined(const std::string &folder, const std::string &name)
{
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// A link is followed to the file it names, so that saving through it replaces
// that file and keeps the link. A dangling link is replaced itself.
std::string resolvedTarget(const std::string &path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char *resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return path;
    std::string result = resolved;
    std::free(resolved);
    return result;
}

std::string randomName(std::mt19937 &random)
{
    std::string name = temporaryPrefix;
    std::uniform_int_distribution<std::size_t> pick(0, 35);
    for (std::size_t i = 0; i < temporaryRandomLength; ++i)
        name += temporaryAlphabet[pick(random)];
    return name + temporarySuffix;
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Creates and locks a temporary file beside the target. The lock tells a
// concurrent save that the file is in use; a file taken by one in the moment
// between creating and locking it is left to that save and another made. On
// failure `code` holds the errno of the creation.
int createTemporary(const std::string &folder, mode_t mode, std::string &name, SaveCalls &calls,
                    int &code)
{
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 32; ++attempt) {
        name = joined(folder, randomName(random));
        errno = 0;
        Descriptor fd(calls.createExclusive(name, mode));
        if (fd.get() < 0) {
            code = errno;
            if (code == EEXIST)
                continue;
            return -1;
        }
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK)
                continue;
            // A file system without locks: nobody can take the file either.
            return fd.release();
        }
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd.get(), &opened) == 0 && ::stat(name.c_str(), &named) == 0 &&
            sameFile(opened, named))
            return fd.release();
    }
    code = EEXIST;
    return -1;
}

bool writeAll(int fd, const std::vector<unsigned char> &bytes, SaveCalls &calls, std::string &error)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        errno = 0;
        const ssize_t wrote = calls.write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            error = lastError("write error");
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// The folder's entry for the renamed file reaches the disk too. Some file
// systems cannot flush a folder; the file is in place either way.
void syncFolder(const std::string &folder)
{
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        ::fsync(fd.get());
}

bool isWritable(const std::string &path)
{
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    return fd.get() >= 0;
}

std::string readOnlyFolderReason(const std::string &folder, int code)
{
    return "the folder " + folder + " cannot be written to (" + errnoText(code) +
           "), so the file cannot be replaced safely and has been left as it was; "
           "save the model into another folder with Save As";
}

}  // namespace

int SaveCalls::createExclusive(const std::string &path, mode_t mode)
{
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
}

ssize_t SaveCalls::write(int fd, const void *data, std::size_t size)
{
    return ::write(fd, data, size);
}

int SaveCalls::fsync(int fd)
{
    return ::fsync(fd);
}

int SaveCalls::rename(const std::string &from, const std::string &to)
{
    return ::rename(from.c_str(), to.c_str());
}

SaveCalls &systemSaveCalls()
{
    static SaveCalls calls;
    return calls;
}

std::FILE *openRegularFile(const std::string &path, std::string &error)
{
    errno = 0;
    // Non-blocking, so that a named pipe without a writer cannot hold the open.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        error = lastError("cannot open the file");
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        error = lastError("cannot open the file");
        return nullptr;
    }
    if (S_ISDIR(info.st_mode)) {
        error = folderReason;
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        error = notRegularReason;
        return nullptr;
    }
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags >= 0)
        ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
    std::FILE *file = ::fdopen(fd.get(), "rb");
    if (!file) {
        error = lastError("cannot open the file");
        return nullptr;
    }
    fd.release();
    return file;
}

bool replaceFile(const std::string &path, const std::vector<unsigned char> &bytes,
                 std::string &error, SaveCalls &calls)
{
    const std::string target = resolvedTarget(path);
    const std::string folder = folderOf(target);

    // What is there already must be a regular file the user may write: a
    // read-only file stays as it is, as it would with a plain overwrite.
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists) {
        if (S_ISDIR(old.st_mode)) {
            error = folderReason;
            return false;
        }
        if (!S_ISREG(old.st_mode)) {
            error = notRegularReason;
            return false;
        }
        errno = 0;
        if (!isWritable(target)) {
            error = lastError("cannot write the file");
            return false;
        }
    }
    const mode_t mode = exists ? (old.st_mode & 0777) : 0666;

    removeStaleTemporaries(folder);
    std::string temporary;
    int code = 0;
    Descriptor fd(createTemporary(folder, mode, temporary, calls, code));
    if (fd.get() < 0) {
        if (exists && (code == EACCES || code == EPERM || code == EROFS))
            error = readOnlyFolderReason(folder, code);
        else
            error = code != 0 ? errnoText(code) : "cannot create a file";
        return false;
    }

    bool ok = writeAll(fd.get(), bytes, calls, error);
    if (ok && exists) {
        // The new file keeps the old one's permissions (the umask may have
        // narrowed them) and, where the system allows it (root's saves of
        // another user's file), its owner; neither is worth failing a save.
        const int modeKept = ::fchmod(fd.get(), mode);
        const int ownerKept = ::fchown(fd.get(), old.st_uid, old.st_gid);
        static_cast<void>(modeKept);
        static_cast<void>(ownerKept);
    }
    if (ok) {
        errno = 0;
        if (calls.fsync(fd.get()) != 0) {
            error = lastError("cannot write the file to the disk");
            ok = false;
        }
    }
    if (ok) {
        errno = 0;
        if (calls.rename(temporary, target) != 0) {
            error = lastError("cannot replace the file");
            ok = false;
        }
    }
    if (!ok)
        ::unlink(temporary.c_str());
    fd.reset();
    if (ok)
        syncFolder(folder);
    return ok;
}

bool isSaveTemporaryName(const std::string &name)
{
    const std::string prefix = temporaryPrefix;
    const std::string suffix = temporarySuffix;
    if (name.size() != prefix.size() + temporaryRandomLength + suffix.size() ||
        name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < prefix.size() + temporaryRandomLength; ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

void removeStaleTemporaries(const std::string &folder)
{
    DIR *directory = ::opendir(folder.c_str());
    if (!directory)
        return;
    std::vector<std::string> candidates;
    while (const dirent *entry = ::readdir(directory)) {
        if (isSaveTemporaryName(entry->d_name))
            candidates.emplace_back(entry->d_name);
    }
    ::closedir(directory);

    for (const std::string &name : candidates) {
        const std::string path = joined(folder, name);
        struct stat named {};
        if (::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode) ||
            named.st_uid != ::geteuid())
            continue;
        Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
        struct stat opened {};
        // A save still writing holds the lock; only an abandoned file is free.
        if (fd.get() < 0 || ::fstat(fd.get(), &opened) != 0 || !sameFile(named, opened) ||
            ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        struct stat again {};
        if (::lstat(path.c_str(), &again) == 0 && sameFile(again, opened))
            ::unlink(path.c_str());
    }
}

}  // namespace kelvane
