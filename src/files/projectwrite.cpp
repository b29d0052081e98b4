// Writing the project file: the Project as JSON values, then laid out with
// one line per joint, member, load and factor, so that a model of thousands
// of joints stays a file a person can read and compare.

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "files/projectfile.h"

namespace kelvane {

namespace {

using Json = nlohmann::ordered_json;

// A value JSON cannot hold, with its place.
struct WriteFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr double exactIntegerLimit = 9007199254740992.0;  // 2^53

Json integralOrDouble(double value, const std::string &place)
{
    if (!std::isfinite(value))
        throw WriteFailure(place + ": " + (std::isnan(value) ? "not a number" : "infinite") +
                           ", which a project file cannot hold");
    // -0 stays a double, so that its sign reads back.
    const bool negativeZero = value == 0.0 && std::signbit(value);
    if (value == std::trunc(value) && std::fabs(value) < exactIntegerLimit && !negativeZero)
        return Json(static_cast<std::int64_t>(value));
    return Json(value);
}

// A double is written as the shortest text that reads back to it.
Json doubleValue(double value, const std::string &place)
{
    return integralOrDouble(value, place);
}

// A float of the model's tables is written as the shortest text that reads
// back, through a double, to the same float.
Json floatValue(float value, const std::string &place)
{
    double wide = static_cast<double>(value);
    if (std::isfinite(value) && value != std::trunc(value)) {
        char text[64];
        const auto written = std::to_chars(text, text + sizeof text, value);
        double shortest = 0.0;
        if (written.ec == std::errc{} &&
            std::from_chars(text, written.ptr, shortest).ec == std::errc{} &&
            std::bit_cast<std::uint32_t>(static_cast<float>(shortest)) ==
                std::bit_cast<std::uint32_t>(value))
            wide = shortest;
    }
    return integralOrDouble(wide, place);
}

float cell(const FloatTable &table, int row, int column)
{
    return row <= table.lastRow() ? table(row, column) : 0.0f;
}

bool isZero(float value)
{
    return std::bit_cast<std::uint32_t>(value) == 0u;
}

void putUnknown(Json &object, const UnknownFields &fields)
{
    for (const UnknownField &field : fields)
        object[field.name] = Json::parse(field.json);
}

std::string at(const char *array, std::size_t index)
{
    return std::string(array) + "[" + std::to_string(index) + "]";
}

Json detailsJson(const ProjectDetails &details)
{
    Json out = Json::object();
    out["title"] = details.title;
    out["jobNumber"] = details.jobNumber;
    out["engineer"] = details.engineer;
    out["checker"] = details.checker;
    out["notes"] = details.notes;
    putUnknown(out, details.unknown);
    return out;
}

const UnknownFields *unknownAt(const std::vector<UnknownFields> &fields, int number)
{
    const auto index = static_cast<std::size_t>(number - 1);
    return index < fields.size() && !fields[index].empty() ? &fields[index] : nullptr;
}

Json jointsJson(const Project &project, int nodeCount)
{
    const NodeTable &nodes = project.model.nodes;
    Json out = Json::array();
    for (int r = 1; r <= nodeCount; ++r) {
        const std::string place = at("joints", static_cast<std::size_t>(r - 1));
        Json joint = Json::object();
        joint["x"] = floatValue(cell(nodes, r, NODE_X), place + ".x");
        joint["y"] = floatValue(cell(nodes, r, NODE_Y), place + ".y");
        joint["support"] = floatValue(cell(nodes, r, NODE_SUPPORT), place + ".support");
        if (const UnknownFields *unknown = unknownAt(project.jointUnknown, r))
            putUnknown(joint, *unknown);
        out.push_back(std::move(joint));
    }
    return out;
}

Json membersJson(const Project &project, int memberCount)
{
    const MemberTable &members = project.model.members;
    Json out = Json::array();
    for (int r = 1; r <= memberCount; ++r) {
        const std::string place = at("members", static_cast<std::size_t>(r - 1));
        Json member = Json::object();
        member["i"] = floatValue(cell(members, r, MEMBER_NODE_I), place + ".i");
        member["j"] = floatValue(cell(members, r, MEMBER_NODE_J), place + ".j");
        member["e"] = floatValue(cell(members, r, MEMBER_E), place + ".e");
        member["a"] = floatValue(cell(members, r, MEMBER_A), place + ".a");
        if (const UnknownFields *unknown = unknownAt(project.memberUnknown, r))
            putUnknown(member, *unknown);
        out.push_back(std::move(member));
    }
    return out;
}

// Case 1's loads and initial forces come from the model's tables: a joint
// or member with a value that is not +0, or whose entry had unknown fields.
void firstCaseActions(const Project &project, const LoadCase &loadCase, int nodeCount,
                      int memberCount, Json &loads, Json &forces, const std::string &place)
{
    std::vector<const UnknownFields *> loadUnknown(static_cast<std::size_t>(nodeCount) + 1);
    for (const JointLoad &load : loadCase.loads)
        if (load.joint >= 1 && load.joint <= nodeCount && !load.unknown.empty())
            loadUnknown[static_cast<std::size_t>(load.joint)] = &load.unknown;
    const NodeTable &nodes = project.model.nodes;
    for (int r = 1; r <= nodeCount; ++r) {
        const float fx = cell(nodes, r, NODE_FX);
        const float fy = cell(nodes, r, NODE_FY);
        const UnknownFields *unknown = loadUnknown[static_cast<std::size_t>(r)];
        if (isZero(fx) && isZero(fy) && !unknown)
            continue;
        const std::string entry = place + ".loads[" + std::to_string(loads.size()) + "]";
        Json load = Json::object();
        load["joint"] = r;
        load["fx"] = floatValue(fx, entry + ".fx");
        load["fy"] = floatValue(fy, entry + ".fy");
        if (unknown)
            putUnknown(load, *unknown);
        loads.push_back(std::move(load));
    }

    std::vector<const UnknownFields *> forceUnknown(static_cast<std::size_t>(memberCount) + 1);
    for (const InitialForce &force : loadCase.initialForces)
        if (force.member >= 1 && force.member <= memberCount && !force.unknown.empty())
            forceUnknown[static_cast<std::size_t>(force.member)] = &force.unknown;
    const MemberTable &members = project.model.members;
    for (int r = 1; r <= memberCount; ++r) {
        const float ps = cell(members, r, MEMBER_PS);
        const UnknownFields *unknown = forceUnknown[static_cast<std::size_t>(r)];
        if (isZero(ps) && !unknown)
            continue;
        const std::string entry = place + ".initialForces[" + std::to_string(forces.size()) + "]";
        Json force = Json::object();
        force["member"] = r;
        force["force"] = floatValue(ps, entry + ".force");
        if (unknown)
            putUnknown(force, *unknown);
        forces.push_back(std::move(force));
    }
}

Json loadCasesJson(const Project &project, int nodeCount, int memberCount)
{
    // Every project has case 1, the model's own load set.
    const std::vector<LoadCase> firstOnly{
        LoadCase{firstLoadCaseName, LoadCaseKind::Other, {}, {}, {}}};
    const std::vector<LoadCase> &cases = project.loadCases.empty() ? firstOnly : project.loadCases;
    Json out = Json::array();
    for (std::size_t c = 0; c < cases.size(); ++c) {
        const LoadCase &loadCase = cases[c];
        const std::string place = at("loadCases", c);
        Json loads = Json::array();
        Json forces = Json::array();
        if (c == 0) {
            firstCaseActions(project, loadCase, nodeCount, memberCount, loads, forces, place);
        } else {
            for (std::size_t k = 0; k < loadCase.loads.size(); ++k) {
                const JointLoad &load = loadCase.loads[k];
                const std::string entry = place + ".loads[" + std::to_string(k) + "]";
                Json item = Json::object();
                item["joint"] = load.joint;
                item["fx"] = doubleValue(load.fx, entry + ".fx");
                item["fy"] = doubleValue(load.fy, entry + ".fy");
                putUnknown(item, load.unknown);
                loads.push_back(std::move(item));
            }
            for (std::size_t k = 0; k < loadCase.initialForces.size(); ++k) {
                const InitialForce &force = loadCase.initialForces[k];
                const std::string entry = place + ".initialForces[" + std::to_string(k) + "]";
                Json item = Json::object();
                item["member"] = force.member;
                item["force"] = doubleValue(force.force, entry + ".force");
                putUnknown(item, force.unknown);
                forces.push_back(std::move(item));
            }
        }
        Json item = Json::object();
        item["name"] = loadCase.name;
        item["kind"] = loadCaseKindName(loadCase.kind);
        item["loads"] = std::move(loads);
        item["initialForces"] = std::move(forces);
        putUnknown(item, loadCase.unknown);
        out.push_back(std::move(item));
    }
    return out;
}

Json combinationsJson(const Project &project)
{
    Json out = Json::array();
    for (std::size_t c = 0; c < project.combinations.size(); ++c) {
        const Combination &combination = project.combinations[c];
        const std::string place = at("combinations", c);
        Json factors = Json::array();
        for (std::size_t k = 0; k < combination.factors.size(); ++k) {
            const CombinationFactor &factor = combination.factors[k];
            Json item = Json::object();
            item["case"] = factor.loadCase;
            item["factor"] =
                doubleValue(factor.factor, place + ".factors[" + std::to_string(k) + "].factor");
            putUnknown(item, factor.unknown);
            factors.push_back(std::move(item));
        }
        Json item = Json::object();
        item["name"] = combination.name;
        item["kind"] = combinationKindName(combination.kind);
        item["factors"] = std::move(factors);
        putUnknown(item, combination.unknown);
        out.push_back(std::move(item));
    }
    return out;
}

// The cells of the tables that hold no model data but are not +0.
Json modelFileCellsJson(const Project &project, int nodeCount, int memberCount)
{
    Json out = Json::array();
    const auto add = [&](const FloatTable &table, const char *name, int row, int column) {
        const float value = cell(table, row, column);
        if (isZero(value))
            return;
        Json item = Json::object();
        item["table"] = name;
        item["row"] = row;
        item["column"] = column;
        item["value"] = floatValue(value, at("modelFileCells", out.size()) + ".value");
        out.push_back(std::move(item));
    };
    for (int r = 0; r <= nodeCount; ++r)
        for (int c = 0; c < nodeColumnCount; ++c)
            if (!holdsModelData(false, r, c))
                add(project.model.nodes, "joints", r, c);
    for (int r = 0; r <= memberCount; ++r)
        for (int c = 0; c < memberColumnCount; ++c)
            if (!holdsModelData(true, r, c))
                add(project.model.members, "members", r, c);
    return out;
}

bool allScalars(const Json &value)
{
    for (const Json &item : value)
        if (item.is_structured())
            return false;
    return true;
}

std::string scalarText(const Json &value)
{
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Objects and arrays of scalars on one line, anything else one item a line.
void layOut(const Json &value, std::string &out, int indent)
{
    if (!value.is_structured()) {
        out += scalarText(value);
        return;
    }
    const bool object = value.is_object();
    const char open = object ? '{' : '[';
    const char close = object ? '}' : ']';
    if (value.empty()) {
        out += open;
        out += close;
        return;
    }
    const bool inline_ = allScalars(value);
    const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
    out += open;
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first)
            out += inline_ ? ", " : ",";
        first = false;
        if (!inline_) {
            out += '\n';
            out += inner;
        }
        if (object) {
            out += scalarText(Json(it.key()));
            out += ": ";
        }
        layOut(*it, out, indent + 2);
    }
    if (!inline_) {
        out += '\n';
        out.append(static_cast<std::size_t>(indent), ' ');
    }
    out += close;
}

}  // namespace

bool projectFileText(const Project &project, std::string &text, std::string &error)
{
    try {
        // A negative count is written as no rows, as the model file does.
        const int nodeCount = std::max<int>(project.model.nodeCount, 0);
        const int memberCount = std::max<int>(project.model.memberCount, 0);
        Json root = Json::object();
        root["format"] = projectFormatName;
        root["version"] =
            std::to_string(projectFormatMajor) + "." + std::to_string(projectFormatMinor);
        root["project"] = detailsJson(project.details);
        root["capacity"] = project.model.maxNodesOrMembers;
        root["joints"] = jointsJson(project, nodeCount);
        root["members"] = membersJson(project, memberCount);
        root["loadCases"] = loadCasesJson(project, nodeCount, memberCount);
        root["combinations"] = combinationsJson(project);
        Json cells = modelFileCellsJson(project, nodeCount, memberCount);
        if (!cells.empty())
            root["modelFileCells"] = std::move(cells);
        putUnknown(root, project.unknown);
        std::string out;
        layOut(root, out, 0);
        out += '\n';
        text = std::move(out);
        return true;
    } catch (const std::exception &failure) {
        error = failure.what();
        return false;
    }
}

}  // namespace kelvane
