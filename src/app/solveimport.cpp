// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/solveimport.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "exchange/csvimport.h"
#include "files/projectfile.h"

namespace kelvane {
namespace {

bool readText(const std::string &path, std::string &text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

int importCsvTables(const std::string &joints, const std::string &members, const std::string &out,
                    std::ostream &errors)
{
    std::string jointText, memberText;
    for (const auto &[path, text] : {std::pair{&joints, &jointText}, {&members, &memberText}}) {
        if (!readText(*path, *text)) {
            errors << "kelvane-solve: cannot read " << *path << '\n';
            return 2;
        }
    }
    const CsvTable jointTable = splitDelimited(jointText);
    const CsvTable memberTable = splitDelimited(memberText);
    const CsvRows jointRows = readJointRows(jointTable, guessMapping(jointTable, false));
    const CsvRows memberRows = readMemberRows(memberTable, guessMapping(memberTable, true),
                                              static_cast<int>(jointRows.values.size()));
    for (const auto &[path, rows] : {std::pair{&joints, &jointRows}, {&members, &memberRows}})
        for (const CsvProblem &problem : rows->problems)
            errors << "kelvane-solve: " << *path << ": " << problemText(problem) << '\n';
    const CsvImportResult result = csvModel(jointRows, memberRows);
    if (!result.ok) {
        errors << "kelvane-solve: " << result.error << '\n';
        return 2;
    }
    std::string error;
    if (!saveAnyFile(out, projectFromModel(result.model), formatForName(out), error)) {
        errors << "kelvane-solve: cannot write " << out << ": " << error << '\n';
        return 4;
    }
    return 0;
}

}  // namespace kelvane
