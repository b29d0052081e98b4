#pragma once
// The report's two drawings of the truss, made by the display's own drawing
// code: the model with its loads and supports, and after an analysis the
// member forces and support reactions. Each is fitted to its figure with room
// for the arrows, whose force scale is chosen so the largest arrow is a fair
// part of the truss; labels are left out where members are too short on the
// page to carry them.

#include <QRectF>

#include "analysis/arrays.h"
#include "model/truss.h"
#include "platform/messenger.h"

class QPainter;

namespace kelvane {

enum class FigureKind { Loads, Results };

struct FigureInput {
    const TrussModel &model;
    const AnalysisArrays &arrays;
    FigureKind kind;
    Messenger &messenger;  // drawing-error messages
};

// Height over width of the figure the truss needs, within sensible bounds.
double figureAspect(const FigureInput &input);

// Draws the figure into target (device units); pixelSize is the device units
// a screen pixel takes (line widths and label sizes).
void paintFigure(QPainter &painter, const QRectF &target, double pixelSize,
                 const FigureInput &input);

}  // namespace kelvane
