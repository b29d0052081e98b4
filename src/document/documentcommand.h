// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scopes the document's commands run in. Command: redraw requests made
// while a command runs are merged into one drawAll at the end of the
// outermost command. QuietGrids: the document's own grid rebuilds.

#include "document/trussdocument.h"

namespace kelvane {

class TrussDocument::Command {
public:
    explicit Command(TrussDocument &document) : m_document(document)
    {
        ++m_document.m_commandDepth;
    }
    ~Command()
    {
        if (--m_document.m_commandDepth == 0) {
            m_document.flushRedraw();
            m_document.m_view->modelShown();
        }
    }
    Command(const Command &) = delete;
    Command &operator=(const Command &) = delete;

private:
    TrussDocument &m_document;
};

// Rebuilds of the data grids made by the document itself are no edits of
// the model: while a QuietGrids lives, grid changes are not recorded.
class QuietGrids {
public:
    explicit QuietGrids(int &depth) : m_depth(depth) { ++m_depth; }
    ~QuietGrids() { --m_depth; }
    QuietGrids(const QuietGrids &) = delete;
    QuietGrids &operator=(const QuietGrids &) = delete;

private:
    int &m_depth;
};

}  // namespace kelvane
