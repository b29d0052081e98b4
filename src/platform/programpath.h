#pragma once
// The path of another of the project's programs, installed beside the
// running one (kelvane starts gantrix, gantrix starts kelvane).

#include <QString>

namespace kelvane {

// `name` without extension; ".exe" is added on Windows.
QString programBeside(const QString &name);

}  // namespace kelvane
