// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an analysis step needs besides its arrays: the model it reads and
// writes, a hook the windows use to refresh the status bar when an analysis
// is abandoned, the working memory kept between analyses, if any
// (analysis/workspace.h), and the messages the steps have for the user.
//
// The steps never speak to the user themselves: they add their messages, in
// order, to the context, and the caller decides what to show and when (one
// Run Analysis shows its messages once; kelvane-solve prints them; a quiet
// check keeps only the first).

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "messages/messenger.h"
#include "model/truss.h"

namespace kelvane {

class AnalysisWorkspace;

// One message as a message box would show it. member names the member it is
// about, 0 for none.
struct AnalysisMessage {
    std::string text;
    MessageIcon icon = MessageIcon::None;
    int member = 0;
};

struct AnalysisContext {
    TrussModel &model;
    std::function<void()> statusChanged;      // stsBarUpdate; may be empty
    AnalysisWorkspace *workspace = nullptr;   // may be null
    std::vector<AnalysisMessage> messages{};  // what the steps have to tell, oldest first
};

// Shows the messages in order through the messenger.
inline void showMessages(Messenger &messenger, const std::vector<AnalysisMessage> &messages)
{
    for (const AnalysisMessage &message : messages)
        messenger.message(message.text, message.icon);
}

// Shows what the context's steps had to tell and forgets it, for a caller
// that runs steps one at a time (the stiffness equations window, the member
// details).
inline void showMessages(Messenger &messenger, AnalysisContext &context)
{
    const std::vector<AnalysisMessage> messages = std::move(context.messages);
    context.messages.clear();
    showMessages(messenger, messages);
}

}  // namespace kelvane
