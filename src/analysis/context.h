#pragma once
// What an analysis step needs besides its arrays: the model it reads and
// writes, the messenger its messages go to, and a hook the windows use to
// refresh the status bar when an analysis is abandoned.

#include <functional>

#include "model/truss.h"
#include "platform/messenger.h"

namespace kelvane {

struct AnalysisContext {
    TrussModel &model;
    Messenger &messenger;
    std::function<void()> statusChanged;  // stsBarUpdate; may be empty
};

}  // namespace kelvane
