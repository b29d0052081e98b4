// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The display's own values, the board switches the drawing reads, and the
// context every drawing operation gets: the model, the options and analysis
// results it draws, the display values it reads and writes, and the messenger
// its drawing-error messages go to.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/arrays.h"
#include "messages/messenger.h"
#include "model/actions.h"
#include "model/options.h"
#include "model/truss.h"

namespace kelvane {

struct DisplayState {
    bool keepView = false;  // written by drawAll: false fits the view first
    bool showDeflected = false;
    bool showForces = false;
    bool showReactions = false;
    float deflectionScale = 100.0f;  // mm drawn per mm of displacement
    float loadsScale = 10.0f;        // kN per m of arrow
    // Model extents (m) of the last fit; they always include the origin.
    float xMin = 0.0f;
    float xMax = 0.0f;
    float yMin = 0.0f;
    float yMax = 0.0f;
    // Mouse modes shared with the drawing.
    bool drawNodeMode = false;
    bool drawMemberMode = false;
    // A drawing-error message is open and waits for its OK.
    bool drawingErrorShown = false;
    // Of the last drawing with fitted result scales: member force values
    // with no free place at this zoom (the drawing says how many).
    int hiddenForceValues = 0;
    // Drawn for print: the notes point to the tables rather than the zoom.
    bool onPaper = false;
    // The legend's extent from the top-left corner (px); 0 for none.
    float legendRight = 0.0f;
    float legendBottom = 0.0f;
    // While the envelope of the combinations is shown: each member's largest
    // tension and largest compression (kN, index = member, 0 unused); the
    // drawing marks and labels both. Empty otherwise.
    std::vector<float> envelopeTension;
    std::vector<float> envelopeCompression;
};

// The control board's view check boxes that drawTruss reads at every drawing.
struct ViewSwitches {
    bool nodeNumbers = true;    // nodeChk
    bool memberNumbers = true;  // memberChk
    bool loads = false;         // loadsChk
    bool supports = false;      // SupportsChk
    bool grid = false;          // gridChk
};

class LabelPlacer;

struct DisplayContext {
    const TrussModel &model;
    const Options &options;
    const AnalysisArrays &arrays;  // jointDisp (mm) and reactions (kN)
    DisplayState &state;
    ViewSwitches switches;
    Messenger &messenger;
    // The main window's EndAnalysis with redraw true, run when the deflected
    // shape cannot be drawn. May be empty: the result layers are then only
    // switched off.
    std::function<void()> endAnalysis;
    // Where the layers put their labels, so that one placing pass over all
    // of them keeps them apart; drawAll sets it. Empty: each layer places its
    // own labels when it is done.
    LabelPlacer *labels = nullptr;
    // The model's support details and the extra actions of the load case
    // shown, drawn with the supports and the loads; null for none.
    const SupportDetails *supportDetails = nullptr;
    const ExtraActions *actions = nullptr;
};

// A run-time failure while drawing: a description for the message box and a
// number (the classic run-time error numbers: 5 invalid argument, 6 overflow,
// 7 out of memory (also a grid too dense to draw), 9 subscript out of range,
// 11 division by zero).
class DrawingFailure : public std::runtime_error {
public:
    DrawingFailure(int number, const std::string &description)
        : std::runtime_error(description), m_number(number)
    {
    }
    int number() const { return m_number; }

private:
    int m_number;
};

inline constexpr int failureInvalidArgument = 5;
inline constexpr int failureOverflow = 6;
inline constexpr int failureTooLarge = 7;
inline constexpr int failureOutOfRange = 9;
inline constexpr int failureDivisionByZero = 11;

}  // namespace kelvane
