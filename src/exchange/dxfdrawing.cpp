// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/dxfdrawing.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <set>
#include <sstream>

#include "model/numbertext.h"

namespace kelvane {
namespace {

// Versions from release 12 (AC1009) on; a file without a header is read as
// release 12, the oldest form that many small programs still write.
const std::set<std::string> supportedVersions = {"AC1009", "AC1012", "AC1014", "AC1015", "AC1018",
                                                 "AC1021", "AC1024", "AC1027", "AC1032"};

// Longest name or text handed on; dxflib reads lines into a buffer of 1024.
constexpr std::size_t longestValue = 255;

struct Group {
    int code = 0;
    std::string value;
    int line = 0;  // of the group code
};

std::string trimmed(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string quotedStart(const std::string &text)
{
    std::string shown;
    for (const char c : text.substr(0, 40))
        shown += (static_cast<unsigned char>(c) < 32) ? '?' : c;
    return "\"" + shown + (text.size() > 40 ? "...\"" : "\"");
}

// The groups of the file, or the reason it is not a DXF text file.
bool splitGroups(const std::string &text, std::vector<Group> &groups, std::string &error)
{
    if (text.rfind("AutoCAD Binary DXF", 0) == 0) {
        error = "This is a binary DXF file; Kelvane reads DXF files saved as text.";
        return false;
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    for (std::size_t k = 0; k < lines.size(); k += 2) {
        const int lineNumber = static_cast<int>(k) + 1;
        const std::string code = trimmed(lines[k]);
        int value = 0;
        const auto [end, failure] = std::from_chars(code.data(), code.data() + code.size(), value);
        if (code.empty() || failure != std::errc() || end != code.data() + code.size() ||
            value < 0 || value > 1071) {
            if (code.empty() && k + 1 >= lines.size())
                break;  // a blank last line
            error = "Line " + std::to_string(lineNumber) + ": " + quotedStart(code) +
                    " is not a group code, so this is not a DXF file.";
            return false;
        }
        if (k + 1 >= lines.size()) {
            error = "Line " + std::to_string(lineNumber) +
                    ": the file ends in the middle of a group (cut short?).";
            return false;
        }
        groups.push_back(Group{value, lines[k + 1], lineNumber});
    }
    return true;
}

// One entity of the ENTITIES section: its type, groups and first line.
struct Entity {
    std::string type;
    int line = 0;
    std::vector<Group> groups;
};

// A checked entity as it is handed to dxflib: its text, and what dxflib
// cannot carry back (the layer, the line, the member's properties).
struct Record {
    std::string layer;
    int line = 0;
    bool hasProperties = false;
    double e = 0.0, a = 0.0, ps = 0.0;
};

std::string numberText(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string cleanValue(const std::string &value)
{
    std::string clean;
    for (const char c : trimmed(value))
        if (static_cast<unsigned char>(c) >= 32 && clean.size() < longestValue)
            clean += c;
    return clean;
}

class Reader {
public:
    explicit Reader(std::vector<Group> groups) : m_groups(std::move(groups))
    {
        m_out << "0\nSECTION\n2\nENTITIES\n";
    }

    bool run(DxfReadResult &result);
    const std::string &error() const { return m_error; }
    // The checked entities as a DXF text for dxflib, and what each stands for.
    std::string checkedText() const { return m_out.str(); }
    const std::vector<Record> &records() const { return m_records; }

private:
    bool fail(const std::string &message)
    {
        m_error = message;
        return false;
    }
    bool number(const Group &group, const Entity &entity, double &value);
    bool readHeader(std::size_t &k, DxfDrawing &drawing);
    bool readEntities(std::size_t &k, DxfDrawing &drawing);
    bool takeEntity(const std::vector<Entity> &entities, std::size_t &e, DxfDrawing &drawing);
    int record(const Entity &entity);

    std::vector<Group> m_groups;
    std::string m_error;
    std::ostringstream m_out;  // the checked entities, for dxflib
    std::vector<Record> m_records;
};

bool Reader::number(const Group &group, const Entity &entity, double &value)
{
    const auto parsed = parseNumber(group.value);
    if (!parsed || !std::isfinite(*parsed))
        return fail("Line " + std::to_string(group.line + 1) + ": " + quotedStart(group.value) +
                    " is not a finite number (" + entity.type + " at line " +
                    std::to_string(entity.line) + ").");
    value = *parsed;
    return true;
}

int Reader::record(const Entity &entity)
{
    Record r;
    r.line = entity.line;
    r.layer = "0";
    for (const Group &g : entity.groups)
        if (g.code == 8)
            r.layer = cleanValue(g.value);
    m_records.push_back(r);
    return static_cast<int>(m_records.size()) - 1;
}

bool Reader::readHeader(std::size_t &k, DxfDrawing &drawing)
{
    for (; k < m_groups.size(); ++k) {
        const Group &g = m_groups[k];
        if (g.code == 0)
            return true;
        if (g.code != 9 || k + 1 >= m_groups.size())
            continue;
        const Group &v = m_groups[k + 1];
        if (g.value == "$ACADVER" && v.code == 1) {
            drawing.version = cleanValue(v.value);
        } else if (g.value == "$INSUNITS" && v.code == 70) {
            const auto units = toInt16(v.value);
            if (!units)
                return fail("Line " + std::to_string(v.line + 1) + ": the drawing unit " +
                            quotedStart(v.value) + " is not a number.");
            drawing.insunits = *units;
        }
    }
    return true;
}

bool Reader::readEntities(std::size_t &k, DxfDrawing &drawing)
{
    std::vector<Entity> entities;
    for (; k < m_groups.size(); ++k) {
        const Group &g = m_groups[k];
        if (g.code == 0) {
            if (g.value == "ENDSEC" || g.value == "EOF")
                break;
            entities.push_back(Entity{cleanValue(g.value), g.line, {}});
        } else if (!entities.empty()) {
            entities.back().groups.push_back(g);
        }
    }
    for (std::size_t e = 0; e < entities.size(); ++e)
        if (!takeEntity(entities, e, drawing))
            return false;
    return true;
}

// Writes one checked entity for dxflib, with its record's number as its
// layer; polylines and inserts take their vertices and attributes along
// (e is left on the last entity taken).
bool Reader::takeEntity(const std::vector<Entity> &entities, std::size_t &e, DxfDrawing &drawing)
{
    const Entity &entity = entities[e];
    const auto coordinate = [&](int code, double &value) {
        value = 0.0;
        for (const Group &g : entity.groups)
            if (g.code == code && !number(g, entity, value))
                return false;
        return true;
    };
    const auto flags = [&](const Entity &of) {
        for (const Group &g : of.groups)
            if (g.code == 70)
                return toInt16(g.value).value_or(0);
        return std::int16_t{0};
    };
    // Entities drawn upside down (extrusion 0, 0, -1) have their x mirrored.
    const auto mirrored = [&](const Entity &of) {
        for (const Group &g : of.groups)
            if (g.code == 230)
                return parseNumber(g.value).value_or(1.0) < 0.0;
        return false;
    };
    if (entity.type == "LINE") {
        double x1, y1, x2, y2;
        if (!coordinate(10, x1) || !coordinate(20, y1) || !coordinate(11, x2) ||
            !coordinate(21, y2))
            return false;
        const int r = record(entity);
        for (std::size_t k = 0; k < entity.groups.size(); ++k) {
            if (entity.groups[k].code != 1001 || cleanValue(entity.groups[k].value) != "KELVANE")
                continue;
            double values[3] = {0.0, 0.0, 0.0};
            int found = 0;
            for (std::size_t j = k + 1; j < entity.groups.size() && found < 3; ++j) {
                if (entity.groups[j].code == 1001)
                    break;
                if (entity.groups[j].code != 1040)
                    continue;
                if (!number(entity.groups[j], entity, values[found]))
                    return false;
                // A member's E, A and PS are 32-bit floats.
                if (std::fabs(values[found]) >
                    static_cast<double>(std::numeric_limits<float>::max()))
                    return fail("Line " + std::to_string(entity.groups[j].line + 1) + ": " +
                                quotedStart(entity.groups[j].value) +
                                " is too large for a member's property (LINE at line " +
                                std::to_string(entity.line) + ").");
                ++found;
            }
            if (found == 3) {
                m_records[static_cast<std::size_t>(r)].hasProperties = true;
                m_records[static_cast<std::size_t>(r)].e = values[0];
                m_records[static_cast<std::size_t>(r)].a = values[1];
                m_records[static_cast<std::size_t>(r)].ps = values[2];
            }
        }
        m_out << "0\nLINE\n8\n"
              << r << "\n10\n"
              << numberText(x1) << "\n20\n"
              << numberText(y1) << "\n11\n"
              << numberText(x2) << "\n21\n"
              << numberText(y2) << '\n';
    } else if (entity.type == "POINT") {
        double x, y;
        if (!coordinate(10, x) || !coordinate(20, y))
            return false;
        m_out << "0\nPOINT\n8\n"
              << record(entity) << "\n10\n"
              << numberText(x) << "\n20\n"
              << numberText(y) << '\n';
    } else if (entity.type == "LWPOLYLINE") {
        std::vector<std::pair<double, double>> vertices;
        for (const Group &g : entity.groups) {
            double value = 0.0;
            if ((g.code == 10 || g.code == 20) && !number(g, entity, value))
                return false;
            if (g.code == 10)
                vertices.emplace_back(value, 0.0);
            else if (g.code == 20 && !vertices.empty())
                vertices.back().second = value;
        }
        const double sign = mirrored(entity) ? -1.0 : 1.0;
        if (vertices.empty())
            return true;
        m_out << "0\nLWPOLYLINE\n8\n"
              << record(entity) << "\n90\n"
              << vertices.size() << "\n70\n"
              << (flags(entity) & 1) << '\n';
        for (const auto &[x, y] : vertices)
            m_out << "10\n" << numberText(sign * x) << "\n20\n" << numberText(y) << '\n';
    } else if (entity.type == "POLYLINE") {
        // 3-D meshes and polyface meshes are surfaces, not lines.
        const int polylineFlags = flags(entity);
        const bool surface = (polylineFlags & (16 | 64)) != 0;
        const double sign = mirrored(entity) ? -1.0 : 1.0;
        const int r = surface ? -1 : record(entity);
        if (surface)
            ++drawing.ignored["POLYLINE (mesh)"];
        else
            m_out << "0\nPOLYLINE\n8\n" << r << "\n66\n1\n70\n" << (polylineFlags & 1) << '\n';
        while (e + 1 < entities.size() && entities[e + 1].type == "VERTEX") {
            const Entity &vertex = entities[++e];
            if (surface || (flags(vertex) & 128))
                continue;
            double x = 0.0, y = 0.0;
            for (const Group &g : vertex.groups) {
                if (g.code == 10 && !number(g, vertex, x))
                    return false;
                if (g.code == 20 && !number(g, vertex, y))
                    return false;
            }
            m_out << "0\nVERTEX\n8\n"
                  << r << "\n10\n"
                  << numberText(sign * x) << "\n20\n"
                  << numberText(y) << '\n';
        }
        if (e + 1 < entities.size() && entities[e + 1].type == "SEQEND")
            ++e;
        if (!surface)
            m_out << "0\nSEQEND\n8\n" << r << '\n';
    } else if (entity.type == "INSERT") {
        double x, y;
        if (!coordinate(10, x) || !coordinate(20, y))
            return false;
        std::string block;
        for (const Group &g : entity.groups)
            if (g.code == 2)
                block = cleanValue(g.value);
        if (block.empty())
            block = "?";
        const int r = record(entity);
        m_out << "0\nINSERT\n8\n"
              << r << "\n2\n"
              << block << "\n10\n"
              << numberText(mirrored(entity) ? -x : x) << "\n20\n"
              << numberText(y) << '\n';
        while (e + 1 < entities.size() && entities[e + 1].type == "ATTRIB") {
            const Entity &attribute = entities[++e];
            std::string tag, value;
            for (const Group &g : attribute.groups) {
                if (g.code == 2)
                    tag = cleanValue(g.value);
                else if (g.code == 1)
                    value = cleanValue(g.value);
            }
            if (!tag.empty())
                m_out << "0\nATTRIB\n8\n"
                      << r << "\n2\n"
                      << tag << "\n1\n"
                      << value << "\n10\n0\n20\n0\n40\n1\n";
        }
        if (e + 1 < entities.size() && entities[e + 1].type == "SEQEND")
            ++e;
    } else {
        ++drawing.ignored[entity.type];
    }
    return true;
}

// Receives the entities from dxflib and turns them into segments and markers.
class Collector : public DL_CreationAdapter {
public:
    Collector(const std::vector<Record> &records, DxfDrawing &drawing)
        : m_records(records), m_drawing(drawing)
    {
    }

    void addLine(const DL_LineData &data) override
    {
        endPolyline();
        const Record *r = current();
        if (!r)
            return;
        DxfSegment segment{r->layer, data.x1,          data.y1, data.x2, data.y2,
                           r->line,  r->hasProperties, r->e,    r->a,    r->ps};
        m_drawing.segments.push_back(segment);
        layer(r->layer).segments++;
    }

    void addPoint(const DL_PointData &data) override
    {
        endPolyline();
        if (const Record *r = current())
            addMarker(*r, "", data.x, data.y);
    }

    void addInsert(const DL_InsertData &data) override
    {
        endPolyline();
        if (const Record *r = current())
            addMarker(*r, data.name, data.ipx, data.ipy);
    }

    void addAttribute(const DL_AttributeData &data) override
    {
        const Record *r = current();
        if (!r || m_drawing.markers.empty() || m_drawing.markers.back().line != r->line)
            return;
        std::string tag = data.tag;
        std::transform(tag.begin(), tag.end(), tag.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        m_drawing.markers.back().attributes[tag] = data.text;
    }

    void addPolyline(const DL_PolylineData &data) override
    {
        endPolyline();
        m_polyline = current();
        m_closed = (data.flags & 1) != 0;
        m_vertices.clear();
    }

    void addVertex(const DL_VertexData &data) override
    {
        if (m_polyline)
            m_vertices.emplace_back(data.x, data.y);
    }

    void endEntity() override { endPolyline(); }
    void endSequence() override { endPolyline(); }

    void endPolyline()
    {
        if (!m_polyline)
            return;
        const Record &r = *m_polyline;
        m_polyline = nullptr;
        if (m_closed && m_vertices.size() > 2)
            m_vertices.push_back(m_vertices.front());
        for (std::size_t k = 1; k < m_vertices.size(); ++k) {
            m_drawing.segments.push_back(DxfSegment{r.layer, m_vertices[k - 1].first,
                                                    m_vertices[k - 1].second, m_vertices[k].first,
                                                    m_vertices[k].second, r.line});
            layer(r.layer).segments++;
        }
        m_vertices.clear();
    }

private:
    const Record *current()
    {
        const std::string name = getAttributes().getLayer();
        int index = -1;
        const auto [end, failure] = std::from_chars(name.data(), name.data() + name.size(), index);
        if (failure != std::errc() || index < 0 || index >= static_cast<int>(m_records.size()))
            return nullptr;
        return &m_records[static_cast<std::size_t>(index)];
    }

    DxfLayer &layer(const std::string &name)
    {
        for (DxfLayer &l : m_drawing.layers)
            if (l.name == name)
                return l;
        m_drawing.layers.push_back(DxfLayer{name, 0, 0});
        return m_drawing.layers.back();
    }

    void addMarker(const Record &r, const std::string &block, double x, double y)
    {
        m_drawing.markers.push_back(DxfMarker{r.layer, block, x, y, r.line, {}});
        layer(r.layer).markers++;
    }

    const std::vector<Record> &m_records;
    DxfDrawing &m_drawing;
    const Record *m_polyline = nullptr;
    bool m_closed = false;
    std::vector<std::pair<double, double>> m_vertices;
};

bool Reader::run(DxfReadResult &result)
{
    std::size_t k = 0;
    while (k < m_groups.size() && m_groups[k].code == 999)
        ++k;
    if (k >= m_groups.size())
        return fail("The file is empty: it holds no drawing.");
    if (m_groups[k].code != 0 || trimmed(m_groups[k].value) != "SECTION")
        return fail("Line " + std::to_string(m_groups[k].line) +
                    ": this is not a DXF file (it does not begin with a SECTION).");
    bool ended = false;
    bool hadEntities = false;
    while (k < m_groups.size()) {
        const Group &g = m_groups[k];
        if (g.code == 0 && trimmed(g.value) == "EOF") {
            ended = true;
            break;
        }
        if (g.code == 0 && trimmed(g.value) == "SECTION" && k + 1 < m_groups.size() &&
            m_groups[k + 1].code == 2) {
            const std::string name = trimmed(m_groups[k + 1].value);
            k += 2;
            if (name == "HEADER" && !readHeader(k, result.drawing))
                return false;
            if (name == "ENTITIES") {
                if (!result.drawing.version.empty() &&
                    !supportedVersions.count(result.drawing.version))
                    return fail("The drawing is of version " + result.drawing.version +
                                ", which Kelvane does not read: it reads DXF of release 12 "
                                "(AC1009) and later.");
                hadEntities = true;
                if (!readEntities(k, result.drawing))
                    return false;
            }
            continue;
        }
        ++k;
    }
    if (!result.drawing.version.empty() && !supportedVersions.count(result.drawing.version))
        return fail("The drawing is of version " + result.drawing.version +
                    ", which Kelvane does not read: it reads DXF of release 12 (AC1009) and "
                    "later.");
    if (!ended)
        return fail("The drawing ends at line " +
                    std::to_string(m_groups.empty() ? 0 : m_groups.back().line + 1) +
                    " without its end mark (EOF): the file is cut short.");
    if (!hadEntities)
        return fail("The drawing has no ENTITIES section: there is nothing drawn in it.");
    m_out << "0\nENDSEC\n0\nEOF\n";
    return true;
}

}  // namespace

DxfReadResult readDxfText(const std::string &text)
{
    DxfReadResult result;
    std::vector<Group> groups;
    if (!splitGroups(text, groups, result.error))
        return result;
    Reader reader(std::move(groups));
    if (!reader.run(result)) {
        result.error = reader.error();
        result.drawing = {};
        return result;
    }
    std::stringstream checked(reader.checkedText());
    Collector collector(reader.records(), result.drawing);
    DL_Dxf dxf;
    dxf.in(checked, &collector);
    collector.endPolyline();
    result.ok = true;
    return result;
}

DxfReadResult readDxf(std::istream &in)
{
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return readDxfText(text);
}

double metresPerInsunit(int insunits)
{
    switch (insunits) {
    case 1:
        return 0.0254;
    case 2:
        return 0.3048;
    case 3:
        return 1609.344;
    case 4:
        return 0.001;
    case 5:
        return 0.01;
    case 6:
        return 1.0;
    case 7:
        return 1000.0;
    case 10:
        return 0.9144;
    case 14:
        return 0.1;
    default:
        return 0.0;
    }
}

std::string insunitName(int insunits)
{
    switch (insunits) {
    case 1:
        return "inches";
    case 2:
        return "feet";
    case 3:
        return "miles";
    case 4:
        return "millimetres";
    case 5:
        return "centimetres";
    case 6:
        return "metres";
    case 7:
        return "kilometres";
    case 10:
        return "yards";
    case 14:
        return "decimetres";
    default:
        return "no unit";
    }
}

}  // namespace kelvane
