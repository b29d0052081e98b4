// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/importactions.h"

#include <QSaveFile>
#include <fstream>
#include <memory>
#include <sstream>

#include "exchange/dxfdrawing.h"
#include "exchange/dxfwrite.h"
#include "messages/messenger.h"
#include "ui/csvimportdialog.h"
#include "ui/dxfimportdialog.h"

namespace kelvane {
namespace {

const char *const dxfFilter = "DXF drawings|*.dxf|All files|*.*";

const char *const addOnlyReason =
    "The project has load cases, combinations, supports or actions besides the grids that name "
    "the open model's joints and members: an import can only be added to it.";

// Where the project has other cases, the dialog offers Add alone.
template <typename Dialog> void keepOtherCases(Dialog &dialog, ExchangeSources &sources)
{
    if (sources.otherCases && sources.otherCases())
        dialog.addOnly(QString::fromLatin1(addOnlyReason));
}

}  // namespace

void importDxfCommand(ExchangeSources &sources)
{
    const FileDialogRequest request{"Import DXF", dxfFilter, "dxf", sources.folder(), false, true};
    const std::optional<std::string> name = sources.messenger.openFileName(request);
    if (!name || name->empty())
        return;
    std::ifstream in(*name, std::ios::binary);
    if (!in) {
        sources.messenger.message("Cannot read " + *name, MessageIcon::Critical);
        return;
    }
    const DxfReadResult read = readDxf(in);
    if (!read.ok) {
        sources.messenger.message("Cannot import " + *name + "\n" + read.error,
                                  MessageIcon::Critical);
        return;
    }
    DxfImportDialog dialog(read.drawing, sources.openModel(), sources.parent);
    keepOtherCases(dialog, sources);
    if (dialog.exec() != QDialog::Accepted || !dialog.acceptable())
        return;
    sources.takeModel(dialog.model(), dialog.replaces() ? "Import DXF" : "Add DXF");
}

void importTablesCommand(ExchangeSources &sources)
{
    CsvImportDialog dialog(sources.messenger, sources.openModel(), sources.parent);
    keepOtherCases(dialog, sources);
    // The joints table first, as the dialog needs it; the members may follow.
    if (!dialog.chooseFile(false))
        return;
    if (dialog.exec() != QDialog::Accepted || !dialog.acceptable())
        return;
    sources.takeModel(dialog.model(), dialog.replaces() ? "Import Tables" : "Add Tables");
}

void exportDxfCommand(ExchangeSources &sources)
{
    const FileDialogRequest request{"Export DXF", dxfFilter, "dxf", sources.folder(), true, false};
    const std::optional<std::string> name = sources.messenger.saveFileName(request);
    if (!name || name->empty())
        return;
    const TrussModel model = sources.openModel();
    const AnalysisArrays *arrays = sources.results();
    DxfResultsShown results;
    if (arrays) {
        results.jointDisp = arrays->jointDisp;
        results.deflectionScale = sources.deflectionScale();
    }
    std::ostringstream text;
    writeDxf(text, model, arrays ? &results : nullptr);
    const std::string bytes = text.str();
    QSaveFile file(QString::fromStdString(*name));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !file.commit()) {
        sources.messenger.message("Error while saving file " + *name + "\n" +
                                      file.errorString().toStdString(),
                                  MessageIcon::None);
    }
}

void installExchangeActions(QMenu *fileMenu, QAction *importBefore, QAction *exportBefore,
                            ExchangeSources sources)
{
    auto shared = std::make_shared<ExchangeSources>(std::move(sources));
    auto add = [&](QAction *place, const char *caption, const char *name,
                   void (*command)(ExchangeSources &)) {
        auto *action = new QAction(QString::fromLatin1(caption), fileMenu);
        action->setObjectName(QString::fromLatin1(name));
        QObject::connect(action, &QAction::triggered, fileMenu,
                         [shared, command] { command(*shared); });
        fileMenu->insertAction(place, action);
    };
    fileMenu->insertSeparator(importBefore);
    add(importBefore, "I&mport DXF...", "mnuImportDxf", importDxfCommand);
    add(importBefore, "Import &Tables (CSV)...", "mnuImportTables", importTablesCommand);
    add(exportBefore, "Export &DXF...", "mnuExportDxf", exportDxfCommand);
}

}  // namespace kelvane
