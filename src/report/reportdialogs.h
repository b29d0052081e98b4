// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report's two dialogs: Project Properties, where the title block's
// texts are typed (project, job number, engineer, checker, revision and
// notes), and the choice of what a report does with its long tables.

#include <optional>

#include "model/project.h"
#include "report/report.h"

class QWidget;

namespace kelvane {

// Shows the project's details for editing; the details as left by OK, none
// after Cancel. The dialog's fields are named txtTitle, txtJobNumber,
// txtEngineer, txtChecker, txtRevision and txtNotes.
std::optional<ProjectDetails> editProjectDetails(QWidget *parent, const ProjectDetails &details);

// Asks whether tables of more than longTableRows rows (the longest has
// `rows`) are printed whole, shortened to their extremes or left out; none
// after Cancel. Options optFullTables, optExtremes and optLeaveOut.
std::optional<TableChoice> askTableChoice(QWidget *parent, int rows);

}  // namespace kelvane
