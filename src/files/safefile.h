// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading and replacing files without blocking and without losing data.
//
// Model files are read only from regular files: a folder, a named pipe, a
// device or a socket is refused at once with the reason (a pipe opened for
// reading would otherwise wait for a writer for ever).
//
// A file is replaced by writing the new contents into a temporary file with a
// short name of its own in the same folder, flushing it to the disk, renaming
// it over the old file and flushing the folder, so that after a crash or a
// power cut the file holds either the old contents or the new ones. While it
// is written the temporary file is locked; temporary files of this program
// that nobody holds locked any more (left by a save that was killed) are
// removed by the next save into the same folder.

#include <cstdio>
#include <string>
#include <sys/types.h>
#include <vector>

namespace kelvane {

// The system calls a save goes through, so that tests can make one of them
// fail. Each returns what the POSIX call returns and leaves errno set.
class SaveCalls {
public:
    virtual ~SaveCalls() = default;
    // open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode)
    virtual int createExclusive(const std::string &path, mode_t mode);
    virtual ssize_t write(int fd, const void *data, std::size_t size);
    virtual int fsync(int fd);
    virtual int rename(const std::string &from, const std::string &to);
};

// The calls themselves.
SaveCalls &systemSaveCalls();

// Opens a regular file for reading, never blocking. On failure returns null
// with the reason in `error`: the platform's description ("No such file or
// directory") or "it is a folder, not a file", "it is not a regular file
// (a pipe, device or socket)".
std::FILE *openRegularFile(const std::string &path, std::string &error);

// Replaces (or creates) the file at `path` with `bytes` as described above;
// a link is followed and the file it points to replaced. The new file keeps
// the old one's permissions. On failure returns false with the reason in
// `error`, the old file untouched and no temporary file left behind. A file
// that may be written in a folder that may not is refused with a reason that
// says so: replacing it in place could leave it half written.
bool replaceFile(const std::string &path, const std::vector<unsigned char> &bytes,
                 std::string &error, SaveCalls &calls = systemSaveCalls());

// True for the names this program gives its temporary files.
bool isSaveTemporaryName(const std::string &name);

// Removes this program's temporary files in `folder` that no save holds any
// more. Anything else, and files of other users, are left alone.
void removeStaleTemporaries(const std::string &folder);

}  // namespace kelvane
