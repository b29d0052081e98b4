// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fresh memory from the system is mapped in page by page, at the first touch
// of each page, and on a large model the first analysis of a process spends
// more time in those page faults than in its arithmetic. populatePages maps
// the pages of a block in one call instead, before the block is filled.
// Memory already in use (an analysis run again) is left alone, so the warm
// analysis pays nothing for it.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelvane {

// Maps in, writable, the whole pages of [data, data + bytes). Blocks of a few
// pages are left to the faults, which cost less than the call. Only a hint:
// where the system cannot (an older kernel), the pages come by faults as
// before. The contents are not changed.
inline void populatePages(const void *data, std::size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
    constexpr std::size_t worthIt = 16 * 4096;
    if (data == nullptr || bytes < worthIt)
        return;
    // madvise starts at a page boundary: from the first one inside the
    // block (the page before it, shared with other data, takes its fault).
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::size_t skip = (page - reinterpret_cast<std::uintptr_t>(data) % page) % page;
    auto *begin = const_cast<char *>(static_cast<const char *>(data)) + skip;
    madvise(begin, bytes - skip, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)bytes;
#endif
}

// Reserves room for count elements; when that takes a new block, its pages
// are mapped in at once.
template <class T> void reservePopulated(std::vector<T> &vector, std::size_t count)
{
    if (vector.capacity() >= count)
        return;
    vector.reserve(count);
    populatePages(vector.data(), vector.capacity() * sizeof(T));
}

}  // namespace kelvane
