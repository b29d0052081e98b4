#pragma once
// The scope every command of the document runs in: redraw requests made
// while a command runs are merged into one drawAll at the end of the
// outermost command.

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
        if (--m_document.m_commandDepth == 0)
            m_document.flushRedraw();
    }
    Command(const Command &) = delete;
    Command &operator=(const Command &) = delete;

private:
    TrussDocument &m_document;
};

}  // namespace kelvane
