// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/solvecases.h"

#include <algorithm>
#include <sstream>

#include "analysis/report.h"
#include "app/solvedesign.h"
#include "exchange/casetables.h"
#include "exchange/designtable.h"
#include "exchange/equilibrium.h"
#include "exchange/modeltables.h"
#include "exchange/tableformats.h"
#include "files/filecommands.h"

#ifndef KELVANE_VERSION
// Fallback for a build that does not define the version itself. The value ends up as "version" in
// the json document.
#define KELVANE_VERSION "0.0.0"
#endif

namespace kelvane {

namespace {

const char *kindWord(ResultKind kind)
{
    return kind == ResultKind::loadCase ? "load case" : "combination";
}

// The names the project holds of one kind, for the message about a name it
// does not hold.
std::string namesOf(ResultKind kind, const ProjectData &project)
{
    // The separator goes in front of each name except the first, so the list needs no trimming.
    // Each name is quoted, which keeps names with spaces or commas apart in the message.
    std::string names;
    const auto add = [&](const std::string &name) {
        names += (names.empty() ? "" : ", ") + ("\"" + name + "\"");
    };
    if (kind == ResultKind::loadCase)
        for (const LoadCase &c : project.loadCases)
            add(c.name);
    else
        for (const Combination &c : project.combinations)
            add(c.name);
    // A project without any of this kind gives "none", so the message still ends in a word.
    return names.empty() ? "none" : names;
}

// Returns a zero-based index into the project's list of that kind, or -1. The whole list is
// searched by exact name before the text is tried as a number, so names win: with cases "Dead" and
// "1", asking for "1" gives index 1, not 0. Of two equal names the first is found.
int findResult(ResultKind kind, const std::string &name, const ProjectData &project)
{
    const auto byName = [&](const auto &list) {
        for (std::size_t k = 0; k < list.size(); ++k)
            if (list[k].name == name)
                return static_cast<int>(k);
        // A number names the case or combination in that place.
        if (!name.empty() && name.size() < 6 &&
            name.find_first_not_of("0123456789") == std::string::npos) {
            // The test above lets through one to five digits only, so std::stoi can neither throw
            // nor overflow: 99999 is the largest value it meets. Numbers count from 1, so "2"
            // gives index 1, while "0" and a number past the end fall through to -1.
            const int number = std::stoi(name);
            if (number >= 1 && static_cast<std::size_t>(number) <= list.size())
                return number - 1;
        }
        return -1;
    };
    return kind == ResultKind::loadCase ? byName(project.loadCases) : byName(project.combinations);
}

// A text table: its title in capitals on a line of its own, the headings,
// then the rows, tab-separated, numbers by the column's picture (or in full
// with precise).
void writeTextTable(std::ostream &out, const DataTable &table, bool precise)
{
    out << table.title << '\n';
    for (std::size_t c = 0; c < table.columns.size(); ++c)
        out << (c ? "\t" : "") << table.columns[c].heading;
    out << '\n';
    for (const std::vector<TableCell> &row : table.rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            // Only a cell that holds a float can be written in full; other cells go through
            // reportText even with precise. The cell's place picks its column, so a row must not
            // have more cells than the table has columns.
            const auto *value = std::get_if<float>(&row[c]);
            out << (c ? "\t" : "")
                << (precise && value ? exactText(*value) : reportText(table.columns[c], row[c]));
        }
        out << '\n';
    }
}

// The index is not checked here: the run must hold a result for every index that was chosen from
// the project. The reference points into run and lives no longer than it does.
const CaseResults &resultOf(const CaseRun &run, const ChosenResult &chosen)
{
    const std::vector<CaseResults> &list =
        chosen.kind == ResultKind::loadCase ? run.cases : run.combinations;
    return list[static_cast<std::size_t>(chosen.index)];
}

// Joins the messages of a result that cannot be shown, one to a line, with a general sentence when
// there are none.
std::string reasonOf(const CaseResults &results)
{
    std::string reason;
    for (const AnalysisMessage &message : results.messages)
        reason += (reason.empty() ? "" : "\n") + message.text;
    return reason.empty() ? "The analysis was refused" : reason;
}

// One result as a JSON object; messages receives what its member results
// table had to tell.
void writeJsonResult(std::ostream &out, const CaseResults &results, const ProjectData &project,
                     const TrussModel &model, const AnalysisArrays &arrays, const Units &units,
                     std::vector<AnalysisMessage> &messages)
{
    out << "    {\n      \"number\": " << results.number
        << ",\n      \"name\": " << jsonString(results.name);
    // The number counts from 1. A number of 0 wraps round to a huge k, so the size checks below
    // fail and the kind and factors are left out instead of being read from outside the lists.
    const auto k = static_cast<std::size_t>(results.number - 1);
    if (results.kind == ResultKind::loadCase && k < project.loadCases.size())
        out << ",\n      \"kind\": " << jsonString(loadCaseKindName(project.loadCases[k].kind));
    if (results.kind == ResultKind::combination && k < project.combinations.size()) {
        const Combination &combination = project.combinations[k];
        out << ",\n      \"kind\": " << jsonString(combinationKindName(combination.kind))
            << ",\n      \"factors\": [";
        for (std::size_t f = 0; f < combination.factors.size(); ++f) {
            const CombinationFactor &factor = combination.factors[f];
            // A stream of its own keeps the precision of out unchanged. With 17 significant digits
            // any double can be read back exactly.
            std::ostringstream value;
            value.precision(17);
            value << factor.factor;
            out << (f ? ", " : "") << "{\"case\": " << factor.loadCase
                << ", \"factor\": " << value.str() << "}";
        }
        out << "]";
    }
    out << ",\n      \"analysed\": " << (results.solved() ? "true" : "false");
    ShownResults shown;
    // Without a copy to show, the object ends here with its reason in place of the tables, and
    // messages stays as the caller passed it.
    if (!showCopy(results, model, arrays, shown)) {
        out << ",\n      \"reason\": " << jsonString(reasonOf(results)) << "\n    }";
        return;
    }
    // The context starts with no messages and gathers them while memberResultsTable builds its
    // table below.
    AnalysisContext context{shown.model, {}};
    const DataTable tables[] = {
        jointResultsTable(shown.model, shown.arrays, units),
        reactionsTable(shown.model, shown.arrays, units), memberResultsTable(context, units),
        equilibriumTable(equilibriumSums(shown.model, shown.arrays), units)};
    for (const DataTable &table : tables) {
        out << ",\n      " << jsonString(table.name) << ": ";
        // The last argument matches the indentation of the key just written: 6 here, 2 for tables
        // at the top level and 4 inside the envelope.
        writeJsonTable(out, table, 6);
    }
    // This has to come after the tables are built, since that is when the messages are gathered.
    messages = std::move(context.messages);
    out << "\n    }";
}

}  // namespace

// Selection changes only when an option is accepted; a return of 0 or -1 leaves it as it was.
// Names are only collected here, and chooseResults checks them against the project later.
int takeCaseOption(int argc, char **argv, int a, CaseSelection &selection, std::string &error)
{
    const std::string argument = argv[a];
    if (argument == "--envelope") {
        selection.envelope = true;
        return 1;
    }
    if (argument == "--all") {
        selection.all = true;
        return 1;
    }
    std::string name = argument, value;
    bool inline_ = false;
    // The split is at the first "=", so a name may hold more of them: "--case=Dead=1" gives the
    // name "Dead=1".
    if (const std::size_t equals = argument.find('='); equals != std::string::npos) {
        name = argument.substr(0, equals);
        value = argument.substr(equals + 1);
        inline_ = true;
    }
    if (name != "--case" && name != "--combination")
        return 0;
    if (!inline_) {
        if (a + 1 >= argc) {
            error = "option " + name + " needs a name";
            return -1;
        }
        // The next argument is taken as it stands, even when it begins with dashes.
        value = argv[a + 1];
    }
    // Catches both "--case=" and an empty next argument.
    if (value.empty()) {
        error = "option " + name + " needs a name";
        return -1;
    }
    selection.named.emplace_back(name == "--case" ? ResultKind::loadCase : ResultKind::combination,
                                 value);
    // The caller has to step over the name too when it stood in an argument of its own.
    return inline_ ? 1 : 2;
}

// Fills chosen with indexes for resultOf to look up. A result named twice is chosen twice, and
// with nothing named and no --all the list is empty and the call succeeds. After a failure chosen
// still holds the names found before the bad one.
bool chooseResults(const CaseSelection &selection, const ProjectData &project,
                   std::vector<ChosenResult> &chosen, std::string &error)
{
    chosen.clear();
    // A project that lists no load cases counts as having one, so --all still chooses index 0 and
    // the run must hold a result there.
    const std::size_t cases = std::max<std::size_t>(project.loadCases.size(), 1);
    if (selection.all) {
        for (std::size_t c = 0; c < cases; ++c)
            chosen.push_back({ResultKind::loadCase, static_cast<int>(c)});
        for (std::size_t c = 0; c < project.combinations.size(); ++c)
            chosen.push_back({ResultKind::combination, static_cast<int>(c)});
        // Names given along with --all are not looked up, so an unknown one causes no error here.
        return true;
    }
    for (const auto &[kind, name] : selection.named) {
        const int index = findResult(kind, name, project);
        if (index < 0) {
            error = std::string("no ") + kindWord(kind) + " \"" + name + "\" (the " +
                    (kind == ResultKind::loadCase ? "load cases" : "combinations") +
                    " are: " + namesOf(kind, project) + ")";
            return false;
        }
        chosen.push_back({kind, index});
    }
    return true;
}

// Json is written as one whole document and returns early; tsv and csv share the block layout
// after it. The precise flag reaches only the tsv result and envelope tables, not json, csv or the
// design table.
void writeCaseResults(std::ostream &out, const CaseRun &run, const ProjectData &project,
                      const std::vector<ChosenResult> &chosen, bool envelope,
                      const TrussModel &model, const AnalysisArrays &arrays, bool precise,
                      const SolveOutput &output, const std::string &modelPath, Messenger &messenger,
                      const SolveDesign *design)
{
    const Units &units = output.units;
    // The stretch messages of members without valid E and A, once: with
    // the first member table.
    bool told = false;
    if (output.format == ResultsFormat::Json) {
        const std::string name = fileNamePart(modelPath);
        out << "{\n  \"program\": \"Kelvane\",\n  \"version\": " << jsonString(KELVANE_VERSION)
            << ",\n  \"model\": " << jsonString(name);
        // A name that is not valid UTF-8 gets a second, percent-encoded form beside the first,
        // which keeps its bytes recoverable.
        if (!isUtf8(name))
            out << ",\n  \"modelPercentEncoded\": " << jsonString(percentEncoded(name));
        out << ",\n  \"analysed\": true";
        for (const DataTable &table : {jointsTable(model, units), membersTable(model, units)}) {
            out << ",\n  " << jsonString(table.name) << ": ";
            writeJsonTable(out, table, 2);
        }
        // Json groups the results by kind, load cases first, while the text formats keep the order
        // of chosen. Within a kind that order holds here too.
        for (const ResultKind kind : {ResultKind::loadCase, ResultKind::combination}) {
            bool first = true;
            for (const ChosenResult &c : chosen) {
                if (c.kind != kind)
                    continue;
                // The key and its bracket are written with the first result of the kind, so a kind
                // with none chosen leaves no empty array. The closing bracket after the loop
                // depends on the same flag.
                out << (first ? std::string(",\n  ") +
                                    (kind == ResultKind::loadCase ? "\"loadCases\""
                                                                  : "\"combinations\"") +
                                    ": [\n"
                              : ",\n");
                const CaseResults &results = resultOf(run, c);
                std::vector<AnalysisMessage> messages;
                writeJsonResult(out, results, project, model, arrays, units, messages);
                // An unsolved result must not set told, or the messages of a later solved one
                // would never be shown.
                if (!told && results.solved()) {
                    showMessages(messenger, messages);
                    told = true;
                }
                first = false;
            }
            if (!first)
                out << "\n  ]";
        }
        if (envelope) {
            out << ",\n  \"envelope\": {\n    \"over\": "
                << (run.envelope.over == ResultKind::combination ? "\"combinations\""
                                                                 : "\"loadCases\"");
            for (const DataTable &table :
                 {envelopeMembersTable(run, model, units), envelopeJointsTable(run, model, units),
                  envelopeReactionsTable(run, model, arrays, units)}) {
                out << ",\n    " << jsonString(table.name) << ": ";
                writeJsonTable(out, table, 4);
            }
            out << "\n  }";
        }
        if (design) {
            out << ",\n  " << jsonString(design->table.name) << ": ";
            writeJsonTable(out, design->table, 2);
        }
        out << "\n}\n";
        return;
    }

    bool firstBlock = true;
    // Puts a blank line between blocks but none before the first.
    const auto heading = [&](const std::string &text) {
        if (!firstBlock)
            out << '\n';
        firstBlock = false;
        out << text << '\n';
    };
    for (const ChosenResult &c : chosen) {
        const CaseResults &results = resultOf(run, c);
        heading(resultHeading(results, project));
        ShownResults shown;
        if (!showCopy(results, model, arrays, shown)) {
            // The heading is already out, so the reason stands under it and the remaining results
            // still follow.
            out << "No results: " << reasonOf(results) << '\n';
            continue;
        }
        AnalysisContext context{shown.model, {}};
        if (output.format == ResultsFormat::Csv) {
            writeCsv(out, jointResultsTable(shown.model, shown.arrays, units));
            out << '\n';
            writeCsv(out, memberResultsTable(context, units));
        } else {
            writeResults(out, context, shown.arrays, precise, units);
        }
        // Comes after the tables are written, because the context holds no messages until the
        // member results have been worked out.
        if (!told) {
            showMessages(messenger, context);
            told = true;
        }
    }
    if (envelope) {
        heading(std::string("Envelope of the ") +
                (run.envelope.over == ResultKind::combination ? "combinations" : "load cases"));
        // The first table follows the envelope heading directly; a blank line parts each later one
        // from the table before it.
        bool firstTable = true;
        for (const DataTable &table :
             {envelopeMembersTable(run, model, units), envelopeJointsTable(run, model, units),
              envelopeReactionsTable(run, model, arrays, units)}) {
            if (!firstTable)
                out << '\n';
            firstTable = false;
            if (output.format == ResultsFormat::Csv)
                writeCsv(out, table);
            else
                writeTextTable(out, table, precise);
        }
    }
    if (design) {
        // The design table does not go through heading, so its blank line is written here.
        out << '\n';
        if (output.format == ResultsFormat::Csv)
            writeCsv(out, design->table);
        else
            writeDesignTsv(out, design->table);
    }
}

}  // namespace kelvane
