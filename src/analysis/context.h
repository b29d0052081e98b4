#pragma once
// What an analysis step needs besides its arrays: the model it reads and
// writes, the messenger its messages go to, a hook the windows use to
// refresh the status bar when an analysis is abandoned, and the working
// memory kept between analyses, if any (analysis/workspace.h).

#include <functional>

#include "model/truss.h"
#include "platform/messenger.h"

namespace kelvane {

class AnalysisWorkspace;

struct AnalysisContext {
    TrussModel &model;
    Messenger &messenger;
    std::function<void()> statusChanged;     // stsBarUpdate; may be empty
    AnalysisWorkspace *workspace = nullptr;  // may be null
};

}  // namespace kelvane
