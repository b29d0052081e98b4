// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/dxfwrite.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "analysis/calcs.h"
#include "exchange/datatable.h"
#include "model/numbertext.h"

namespace kelvane {
namespace {

// Layers and their colours (the CAD program's colour numbers).
struct LayerStyle {
    const char *name;
    int colour;
};
// The first four names must stay equal to the layer constants in dxfimport.h, or an exported
// drawing no longer gets its layers chosen by default on import. An entity layer added to the
// export belongs here too, so that the LAYER table defines it.
constexpr LayerStyle layers[] = {{"MEMBERS", 7}, {"JOINTS", 7}, {"SUPPORTS", 3}, {"LOADS", 1},
                                 {"NUMBERS", 4}, {"FORCES", 6}, {"DEFLECTED", 5}};

// Writes the drawing as pairs of lines, a group code and then its value, straight to the stream.
// Nothing is buffered or reordered, so the order of the calls is the order of the file. An entity
// stays open until the next group 0, and groups written after line() or text() still belong to it.
class Writer {
public:
    explicit Writer(std::ostream &out) : m_out(out) {}

    void group(int code, const std::string &value) { m_out << code << '\n' << value << '\n'; }
    // A double passed here would be cut to a whole number without an error (0.5 becomes 0); real
    // values must go through number().
    void group(int code, int value) { group(code, std::to_string(value)); }
    // Numbers keep every digit of the model's 32-bit values.
    void number(int code, double value) { group(code, exactNumber(value)); }
    // The codes of y and z follow from that of x: base 10 writes 10, 20 and 30, base 11 writes 11,
    // 21 and 31.
    void point(int base, double x, double y)
    {
        number(base, x);
        number(base + 10, y);
        number(base + 20, 0.0);
    }

    static std::string exactNumber(double value)
    {
        // Values that came from the model survive the trip to float and back, so they are written
        // in full: 0.1F widened to double passes the test. Computed values such as label positions
        // often do not, like the double 0.1, and get at most six decimals.
        const float asFloat = static_cast<float>(value);
        if (static_cast<double>(asFloat) == value)
            return exactText(asFloat);
        return formatPicture(value, "0.0#####");
    }

    void line(const char *layer, double x1, double y1, double x2, double y2)
    {
        group(0, "LINE");
        group(8, layer);
        point(10, x1, y1);
        point(11, x2, y2);
    }

    void text(const char *layer, double x, double y, double height, const std::string &value)
    {
        group(0, "TEXT");
        group(8, layer);
        point(10, x, y);
        number(40, height);
        group(1, value);
    }

    // Belongs between an INSERT that announces attributes and its SEQEND. The position is in
    // drawing coordinates, not relative to the block, so the caller adds the joint's own.
    // importDxf finds the value again by its tag.
    void attribute(const char *layer, double x, double y, double height, const char *tag,
                   const std::string &value)
    {
        group(0, "ATTRIB");
        group(8, layer);
        point(10, x, y);
        number(40, height);
        group(1, value);
        group(2, tag);
        group(70, 0);
    }

private:
    std::ostream &m_out;
};

void writeTables(Writer &w)
{
    w.group(0, "SECTION");
    w.group(2, "TABLES");
    w.group(0, "TABLE");
    w.group(2, "LTYPE");
    w.group(70, 1);
    w.group(0, "LTYPE");
    w.group(2, "CONTINUOUS");
    w.group(70, 0);
    w.group(3, "Solid line");
    w.group(72, 65);
    w.group(73, 0);
    w.number(40, 0.0);
    w.group(0, "ENDTAB");
    w.group(0, "TABLE");
    w.group(2, "LAYER");
    // The count covers the seven styles and layer "0", so 8; layer "0" is written by hand because
    // the blocks draw on it.
    w.group(70, static_cast<int>(std::size(layers)) + 1);
    w.group(0, "LAYER");
    w.group(2, "0");
    w.group(70, 0);
    w.group(62, 7);
    w.group(6, "CONTINUOUS");
    for (const LayerStyle &layer : layers) {
        w.group(0, "LAYER");
        w.group(2, layer.name);
        w.group(70, 0);
        w.group(62, layer.colour);
        w.group(6, "CONTINUOUS");
    }
    w.group(0, "ENDTAB");
    w.group(0, "TABLE");
    w.group(2, "STYLE");
    w.group(70, 1);
    w.group(0, "STYLE");
    w.group(2, "STANDARD");
    w.group(70, 0);
    w.number(40, 0.0);
    w.number(41, 1.0);
    w.number(50, 0.0);
    w.group(71, 0);
    w.number(42, 1.0);
    w.group(3, "txt");
    w.group(4, "");
    w.group(0, "ENDTAB");
    w.group(0, "TABLE");
    w.group(2, "APPID");
    w.group(70, 2);
    w.group(0, "APPID");
    w.group(2, "ACAD");
    w.group(70, 0);
    w.group(0, "APPID");
    // The name must be registered here for the extended data that writeDxf attaches to each member
    // under it.
    w.group(2, "KELVANE");
    w.group(70, 0);
    w.group(0, "ENDTAB");
    w.group(0, "ENDSEC");
}

// SUPPORT: a triangle under its base point; LOAD: an arrow of unit length
// pointing at its base point from the left. Both carry their attributes'
// definitions.
void writeBlocks(Writer &w, double size)
{
    w.group(0, "SECTION");
    w.group(2, "BLOCKS");
    // The height y is measured from the block's base point. The tags must match those written with
    // each INSERT.
    const auto definition = [&](const char *tag, double y) {
        w.group(0, "ATTDEF");
        w.group(8, "0");
        w.point(10, 0.0, y);
        w.number(40, size * 0.5);
        w.group(1, "");
        w.group(3, tag);
        w.group(2, tag);
        w.group(70, 1);  // invisible: the drawing shows the symbol
    };
    w.group(0, "BLOCK");
    w.group(8, "0");
    w.group(2, "SUPPORT");
    // The flag says that the block contains attribute definitions.
    w.group(70, 2);
    w.point(10, 0.0, 0.0);
    w.group(3, "SUPPORT");
    // Block geometry is already in metres at its final size, so the INSERTs need no scale factors.
    w.line("0", 0.0, 0.0, -size, -size);
    w.line("0", -size, -size, size, -size);
    w.line("0", size, -size, 0.0, 0.0);
    definition("CODE", -size);
    w.group(0, "ENDBLK");
    w.group(8, "0");
    w.group(0, "BLOCK");
    w.group(8, "0");
    w.group(2, "LOAD");
    w.group(70, 2);
    w.point(10, 0.0, 0.0);
    w.group(3, "LOAD");
    // The shaft is three sizes long. For a truss 10 m across, size is 0.2: the line runs from x =
    // -0.6 to the base point, and the barbs reach 0.12 back and 0.06 to either side.
    w.line("0", -3.0 * size, 0.0, 0.0, 0.0);
    w.line("0", 0.0, 0.0, -size * 0.6, size * 0.3);
    w.line("0", 0.0, 0.0, -size * 0.6, -size * 0.3);
    definition("FX", size);
    definition("FY", 2.0 * size);
    w.group(0, "ENDBLK");
    w.group(8, "0");
    w.group(0, "ENDSEC");
}

// Must hold before the ends are used to look up coordinates. Both member loops ask it, so the
// deflected shape shows the same members as the drawing.
bool memberDrawn(const TrussModel &model, int m)
{
    const int i = nodeIndex(model.members(m, MEMBER_NODE_I));
    const int j = nodeIndex(model.members(m, MEMBER_NODE_J));
    return isExistingNode(model, i) && isExistingNode(model, j);
}

}  // namespace

// Writes header, tables, blocks and entities in that order, so layers, blocks and the application
// name are defined before an entity uses them. The extent of the nodes is measured first, because
// the size of symbols and text follows from it and goes into the block definitions. A null results
// leaves out the forces and the deflected shape; the rest is the same.
void writeDxf(std::ostream &out, const TrussModel &model, const DxfResultsShown *results)
{
    Writer w(out);
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    for (int n = 1; n <= model.nodeCount; ++n) {
        const double x = model.nodes(n, NODE_X), y = model.nodes(n, NODE_Y);
        // The first node sets all four bounds; starting from 0 would stretch the box of a truss at
        // x = 100 to 110 back to the origin. Without nodes the bounds stay 0.
        minX = n == 1 ? x : std::min(minX, x);
        maxX = n == 1 ? x : std::max(maxX, x);
        minY = n == 1 ? y : std::min(minY, y);
        maxY = n == 1 ? y : std::max(maxY, y);
    }
    // Symbols and text in proportion to the truss: a fiftieth of its size.
    const double extent = std::max(maxX - minX, maxY - minY);
    // With no nodes, or all of them at one place, the extent is 0 and the symbols would vanish, so
    // a fixed size is used.
    const double size = extent > 0.0 ? extent / 50.0 : 0.1;

    w.group(999, "Kelvane truss, units m and kN");
    w.group(0, "SECTION");
    w.group(2, "HEADER");
    w.group(9, "$ACADVER");
    w.group(1, "AC1009");
    w.group(9, "$INSUNITS");
    // Code 6 is metres, from which defaultDxfOptions takes the scale when the file is read back.
    w.group(70, 6);
    w.group(9, "$EXTMIN");
    w.point(10, minX, minY);
    w.group(9, "$EXTMAX");
    w.point(10, maxX, maxY);
    w.group(0, "ENDSEC");
    writeTables(w);
    writeBlocks(w, size);

    w.group(0, "SECTION");
    w.group(2, "ENTITIES");
    const auto x = [&](int n) { return static_cast<double>(model.nodes(n, NODE_X)); };
    const auto y = [&](int n) { return static_cast<double>(model.nodes(n, NODE_Y)); };
    for (int m = 1; m <= model.memberCount; ++m) {
        if (!memberDrawn(model, m))
            continue;
        const int i = nodeIndex(model.members(m, MEMBER_NODE_I));
        const int j = nodeIndex(model.members(m, MEMBER_NODE_J));
        w.line("MEMBERS", x(i), y(i), x(j), y(j));
        // Must directly follow the LINE it belongs to, before any other entity. The three values
        // share one code, so only their order E, A, initial force tells them apart.
        w.group(1001, "KELVANE");
        w.number(1040, model.members(m, MEMBER_E));
        w.number(1040, model.members(m, MEMBER_A));
        w.number(1040, model.members(m, MEMBER_PS));
        const double mx = (x(i) + x(j)) / 2.0, my = (y(i) + y(j)) / 2.0;
        // The label is the table row, so a member that is not drawn leaves a gap in the numbers.
        w.text("NUMBERS", mx, my + size * 0.3, size * 0.8, std::to_string(m));
        if (results)
            w.text("FORCES", mx, my - size * 1.2, size * 0.8,
                   formatPicture(getMemberForce(model, m), "#0.0#") + " " +
                       tensionOrCompression(model, m));
    }
    // Each node gets its point in table order, even one that no member uses; importing the points
    // in that order is what keeps the joint numbers.
    for (int n = 1; n <= model.nodeCount; ++n) {
        w.group(0, "POINT");
        w.group(8, "JOINTS");
        w.point(10, x(n), y(n));
        w.text("NUMBERS", x(n) + size * 0.4, y(n) + size * 0.4, size * 0.8, std::to_string(n));
        const float code = model.nodes(n, NODE_SUPPORT);
        if (code != 0.0F) {
            w.group(0, "INSERT");
            w.group(8, "SUPPORTS");
            // Announces that attributes follow, up to the SEQEND.
            w.group(66, 1);
            w.group(2, "SUPPORT");
            w.point(10, x(n), y(n));
            w.attribute("SUPPORTS", x(n), y(n) - size, size * 0.5, "CODE", exactText(code));
            w.group(0, "SEQEND");
            w.group(8, "SUPPORTS");
        }
        const float fx = model.nodes(n, NODE_FX), fy = model.nodes(n, NODE_FY);
        if (fx != 0.0F || fy != 0.0F) {
            // The arrow points the way the load acts.
            const double angle = std::atan2(static_cast<double>(fy), static_cast<double>(fx));
            w.group(0, "INSERT");
            w.group(8, "LOADS");
            w.group(66, 1);
            w.group(2, "LOAD");
            w.point(10, x(n), y(n));
            // In degrees, turning a block that points along +x: fx = 0, fy = -10 gives -90, an
            // arrow coming down onto the joint. Its length does not show the size of the load; the
            // attributes carry both signed components, even when one is 0.
            w.number(50, angle * 180.0 / std::numbers::pi);
            w.attribute("LOADS", x(n), y(n) + size, size * 0.5, "FX", exactText(fx));
            w.attribute("LOADS", x(n), y(n) + 2.0 * size, size * 0.5, "FY", exactText(fy));
            w.group(0, "SEQEND");
            w.group(8, "LOADS");
        }
    }
    if (results) {
        // Displacements are in mm; the drawing is in m.
        const auto shifted = [&](int n, int axis) {
            // The displacements count from 1, two for each node, x before y: node 3 has entries 5
            // and 6. An entry beyond the end of the list counts as no movement. With a scale of
            // 100, 5 mm is drawn as 0.5 m.
            const std::size_t dof = static_cast<std::size_t>(2 * n - 1 + axis);
            const double d = dof < results->jointDisp.size() ? results->jointDisp[dof] : 0.0;
            return d * results->deflectionScale / 1000.0;
        };
        for (int m = 1; m <= model.memberCount; ++m) {
            if (!memberDrawn(model, m))
                continue;
            const int i = nodeIndex(model.members(m, MEMBER_NODE_I));
            const int j = nodeIndex(model.members(m, MEMBER_NODE_J));
            w.line("DEFLECTED", x(i) + shifted(i, 0), y(i) + shifted(i, 1), x(j) + shifted(j, 0),
                   y(j) + shifted(j, 1));
        }
    }
    w.group(0, "ENDSEC");
    w.group(0, "EOF");
}

}  // namespace kelvane
