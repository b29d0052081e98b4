// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The model file (".kvn"): a plain little-endian image of one truss model,
// with no signature, version or checksum. Three signed 16-bit integers
// (maxNodesOrMembers, nodeCount, memberCount) followed by NodeTable and then
// MemberTable as 32-bit floats, column by column with the row index varying
// fastest, rows 0 and columns 0 included: 70 + 24 N + 40 M bytes in all.
// The same format serves the checkpoint file written before every analysis.

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "model/truss.h"

namespace kelvane {

// Size in bytes of the file of a model with these counts (both >= 0).
std::size_t modelFileSize(int nodeCount, int memberCount);

// The bytes of the whole model file. Rows 0..nodeCount and 0..memberCount are
// written; a row the table does not hold (counts out of step) is written as 0.
std::vector<unsigned char> modelFileBytes(const TrussModel &model);

// Writes the whole model: maxNodesOrMembers, nodeCount, memberCount (int16
// little-endian), then NodeTable and MemberTable column by column, rows 0
// included (32-bit float little-endian).
bool writeModelFile(std::ostream &out, const TrussModel &model);

// Reads a model into `model`. On success replaces maxNodesOrMembers, the
// counts and both tables (analysisDone is not touched). On any failure (file
// ends early, negative count, read error) returns false with a reason in
// *error and leaves `model` exactly as it was. Reads no byte past the member
// table; bytes after it are ignored. Counts above the file's own maximum are
// taken as they stand.
bool readModelFile(std::istream &in, TrussModel &model, std::string *error = nullptr);

// Decodes a whole file image, as readModelFile does.
bool modelFromBytes(const std::vector<unsigned char> &bytes, TrussModel &model,
                    std::string *error = nullptr);

// The numbers of a model just read, as the program holds them: the one rule
// for every reader of a model file (Open in the desktop, kelvane-solve), so
// that one file gives one model and one outcome. The entries are columns 1
// to 5 of rows 1 to the counts (a joint's x, y, loads and support code; a
// member's node numbers, E, A and initial force); an entry that is not a
// finite number (NaN, an infinity) is read as 0, as the data grids read an
// entry that is not a number. The rest of the tables (row 0, column 0 and
// the columns an analysis works out) holds no entry and is read as 0. The
// entries of a file the program wrote read unchanged. Returns the message that names
// the entries set to 0, empty when there were none.
std::string takeModelNumbers(TrussModel &model);

// The whole file written exactly (no old bytes left behind) and replaced
// safely (replaceFile), so a failed save never destroys the previous file.
// `error` gets the reason of a failure ("No such file or directory").
bool saveModelFile(const std::string &path, const TrussModel &model, std::string &error);
// Reads only a regular file (openRegularFile), never blocking; the reason of
// a failure goes into `error`, as readModelFile gives it.
bool loadModelFile(const std::string &path, TrussModel &model, std::string &error);

}  // namespace kelvane
