// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The document: the one owner of the program's state (the model, the
// analysis arrays, the display state, the options, the grids and the file
// name) and the place every command runs. The windows forward their actions
// here and show what the document reports through its DocumentView.
//
// Two rules hold for every command:
// - Results always match the model. Any change of the data grids while
//   results are shown ends the analysis (result boxes unticked, "No
//   Analysis", results grids emptied) before anything is drawn.
// - One redraw per command. Commands run inside a command scope; redraw
//   requests made inside it are merged into a single drawAll at its end.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/animation.h"
#include "document/cases.h"
#include "document/documentanalysis.h"
#include "document/documentoptions.h"
#include "document/documentrecovery.h"
#include "document/documentview.h"
#include "document/equationsteps.h"
#include "document/history.h"
#include "document/programstate.h"
#include "document/recovery.h"
#include "files/filecommands.h"
#include "files/ruf.h"
#include "model/boardops.h"
#include "model/numbertext.h"

namespace kelvane {

class TrussDocument : private GridObserver {
public:
    explicit TrussDocument(Messenger &messenger, DocumentView *view = nullptr);
    ~TrussDocument() override;
    TrussDocument(const TrussDocument &) = delete;
    TrussDocument &operator=(const TrussDocument &) = delete;

    void setView(DocumentView *view) { m_view = view ? view : &m_noView; }
    ProgramState &state() { return m_state; }
    const ProgramState &state() const { return m_state; }
    TrussModel &model() { return m_state.model; }
    Messenger &messenger() { return m_state.messenger; }

    // The display's surface; null while there is none (nothing is drawn).
    void setDisplaySurface(DrawingSurface *surface) { m_state.displaySurface = surface; }

    // The per-user data folder (newTruss.kvn and this run's checkpoint).
    // Checkpoints left there by runs that were killed are removed.
    void setDataFolder(const std::string &folder);
    // The file dialogs' start folder, asked before every file command (a
    // start folder may appear meanwhile).
    void setDialogFolderSource(std::function<std::string()> source)
    {
        m_dialogFolderSource = std::move(source);
    }

    // Start-up (MDIForm_Load), safe to repeat: empty model, options and the
    // capacity as the options window holds them, grids rebuilt.
    void startUp();
    void initGrids();
    // The tables from the data grids, an open cell editor committed first.
    void gridsToModel();

    // The analysis and the results it shows.
    DocumentAnalysis &analysis() { return m_analysis; }
    // The load cases and combinations, the case shown and the results shown.
    DocumentCases &cases() { return m_cases; }
    const DocumentCases &cases() const { return m_cases; }
    const DocumentAnalysis &analysis() const { return m_analysis; }

    // The deflected-shape animation and the two scale up-downs.
    DocumentAnimation &animation() { return m_animation; }
    const DocumentAnimation &animation() const { return m_animation; }
    void setViewSwitches(const ViewSwitches &switches);

    // The one redraw entry point: inside a command it is merged into the
    // command's redraw, outside it draws at once.
    void drawAll(bool rescale);
    void zoomOut();
    // Refresh: a shown analysis ends, the tables follow the grids, a redraw.
    void refresh();
    // After edits of the data grids made outside a command (typing, paste,
    // cut, delete): the tables follow the grids and the display is drawn
    // once. Nothing when a command has read the grids since.
    void followGridEdits();
    // Drawn since the document was made; tests count redraws with it.
    int redrawCount() const { return m_redraws; }

    // File commands.
    void newModel();
    // An empty name asks. rebuildGrids rebuilds the grids for the file's
    // capacity once it has been read.
    bool openModel(const std::string &fileName, bool rebuildGrids = false);
    // True when the file was written. Save of a model that has no file of its
    // own asks for a name, in the data folder with newTruss.kvn offered. A
    // save under a new name names the window and enters the recent files, as
    // an Open does.
    bool saveModel(bool saveToCurrent);
    // The model was read from (or saved to) a file of the user's; false after
    // New, a restored recovery copy or a failed Open.
    bool hasOwnFile() const;
    // Save Picture: the view writes the display's image.
    void saveDisplayPicture();
    bool checkpointModel();
    // The end of the program: this run's checkpoint goes.
    void endProgram();

    // Board commands.
    bool setMemberValues(const std::string &list, const std::string &e, const std::string &a);
    bool setNodeLoads(const std::string &list, const std::string &x, const std::string &y);
    int generateNodeLine(const NodeLineInput &input);
    void compressGrid(Grid &grid);
    // The supports and actions (documentsupports.cpp): a list command
    // (model/actioncommands.h) for the joints or members of a list, its
    // messages shown; false when refused. The same for numbers already
    // read, the refusal returned rather than shown (the details dialogs).
    // Each is one undo step, and ends a shown analysis.
    bool applyActionList(bool joints, const std::string &list, const std::string &command);
    std::string applyActionCommand(bool joints, const std::vector<int> &numbers,
                                   const std::string &command);
    std::vector<std::string> detailLines(bool joint, int n) const;

    // Mouse edits.
    int addNode(float x, float y);
    int addMember(std::int16_t iNode, std::int16_t jNode);
    void deleteNode(int node);
    void deleteMember(int member);
    // The node details' Apply: the node's load in kN, into the joints grid
    // and the model.
    void setNodeLoad(int node, float fx, float fy);

    // An import's model (Import DXF, Import Tables) in place of the grids'
    // content, as one undo step of that name; a shown analysis ends, the
    // capacity grows where the model needs more rows, the view is fitted.
    void takeImportedModel(const TrussModel &imported, const std::string &stepName);

    // Options Apply or OK after a new capacity: the grids are rebuilt for it
    // and filled again from the model (and the results), so nothing is lost.
    void rebuildGrids();

    // The options window, the result drawing's options and the recent-files
    // list.
    DocumentOptions &options() { return m_options; }
    // A recent-file item: it becomes the newest entry, then opens. A file
    // gone since is reported by the Open and leaves the model as it was.
    // Unsaved changes are asked about first; false when the file did not
    // open (Cancel included).
    bool openRecentFile(const std::string &path);

    // The stiffness equations window's steps, on this document's model. They
    // start again whenever the model is replaced or changed.
    EquationSteps &equations() { return m_equationSteps; }

    // The editing context of the model library, with this document's hooks.
    EditContext editContext();
    // Raised by every change of the data grids; a window that shows a step of
    // the model (the stiffness equations) compares it.
    std::uint64_t modelRevision() const { return m_revision; }

    // --- unsaved changes, undo and redo (documentchanges.cpp) ---
    // One user action: the changes of the data grids made while an EditStep
    // lives become one undo step named after the action ("Paste", "Delete
    // Node 7"). Steps nest and the outermost one that has a name names the
    // step; a change made outside any step is a step of its own ("Edit").
    class EditStep {
    public:
        EditStep(TrussDocument &document, const std::string &name);
        ~EditStep();
        EditStep(const EditStep &) = delete;
        EditStep &operator=(const EditStep &) = delete;

    private:
        TrussDocument &m_document;
    };
    // The project's details as the Project Properties dialog leaves them: one
    // step to undo, and the project is modified.
    void setProjectDetails(const ProjectDetails &details);
    // The project's own units, as Options chooses them: one step to undo.
    void setProjectUnits(const Units &units);
    // The open step's name once its outcome is known ("Add Node 5").
    void renameStep(const std::string &name);

    // The model differs from the file it came from (or was never saved).
    bool modified() const { return m_history.modified(); }
    bool canUndo() const { return m_history.canUndo(); }
    bool canRedo() const { return m_history.canRedo(); }
    // "Delete Node 7"; empty when there is nothing to undo or redo.
    std::string undoName() const { return m_history.undoName(); }
    std::string redoName() const { return m_history.redoName(); }
    // An open cell editor's text is a step of its own first. A shown analysis
    // ends, as after any edit.
    void undo();
    void redo();
    const EditHistory &history() const { return m_history; }

    // Who a node or member is, so that a window showing one keeps showing it
    // while others are deleted and renumbered, and after Undo and Redo.
    // Identity of node (member) number n, 0 when there is no such row; the
    // number that identity has now, 0 once it is gone (deleted, undone, or
    // the model replaced).
    std::uint32_t nodeIdentity(int node);
    std::uint32_t memberIdentity(int member);
    int nodeNumber(std::uint32_t identity);
    int memberNumber(std::uint32_t identity);

    // Before the model is replaced or the program ends: with unsaved changes,
    // asks Save, Discard or Cancel. True when the caller may go on (saved,
    // discarded, or nothing to save); Cancel and a failed or cancelled save
    // give false and change nothing. New and Open ask by themselves.
    bool askToSave();

    // The recovery copy and this run's checkpoint.
    DocumentRecovery &recovery() { return m_recovery; }

    // A status bar panel's text (the mouse modes' coordinates and mode).
    void showStatus(int panel, const std::string &text) { m_view->statusText(panel, text); }
    // Puts the document's state on the view: status, scale labels, boxes.
    void showState();

private:
    class Command;
    friend class Command;
    friend class DocumentAnalysis;
    friend class DocumentAnimation;
    friend class DocumentCases;
    friend class DocumentOptions;
    friend class DocumentRecovery;

    // GridObserver: the data grids changed.
    void gridReshaped(const Grid &grid) override;
    void cellsChanged(const Grid &grid, int top, int left, int bottom, int right) override;
    void currentCellChanged(const Grid &) override {}
    void dataGridChanged();

    static std::unique_ptr<EquationsHost> equationsLink(TrussDocument &document);
    void resetEquations(int nodes);
    void flushRedraw();
    void redrawNow(bool rescale);
    void statusUpdate();
    FileContext fileContext();
    void refreshAfterOpen();
    void resetShownResults();

    // documentchanges.cpp
    void beginStep(const std::string &name, bool commitEditor);
    void endStep();
    void noteGridChange(const Grid &grid);
    void recordChange();
    void commitStep(const std::string &name);
    void commitOpenEdit();
    void refreshBaseline();
    // Undo (back) or Redo: one step of the history shown.
    void stepHistory(bool back);
    void restoreSnapshot(const ModelSnapshot &state);
    void resetHistory(bool saved);
    void editStateChanged();
    bool openAsked(const std::string &fileName, bool rebuildGrids);
    bool saveShownModel(FileContext &context, bool saveToCurrent);
    TrussModel modelAsShown() const;
    bool tablesFollowGrids() const;
    // Row identities: one per grid row, new rows get new ones.
    const RowIdentities &followRows();
    void renewIdentities();
    void rowsDeleted(const Grid &grid, const std::vector<int> &rows);
    ModelSnapshot snapshotNow(const ModelSnapshot *previous);

    EditHistory m_history;
    int m_stepDepth = 0;
    int m_stepNameDepth = 0;  // the depth of the step that gave the name
    bool m_stepChanged = false;
    std::string m_stepName;
    bool m_jointsDirty = true;  // cells may differ from the history's present state
    bool m_membersDirty = true;
    bool m_shownModified = false;
    std::shared_ptr<const RowIdentities> m_ids = std::make_shared<RowIdentities>();
    std::uint32_t m_nextIdentity = 1;

    DocumentView m_noView;
    DocumentView *m_view;
    ProgramState m_state;
    std::string m_dataFolder;
    std::string m_dialogFolder;
    std::string m_lastFolder;  // of the last model file opened or saved
    bool m_untitled = true;    // no file of the user's (see hasOwnFile)
    std::function<std::string()> m_dialogFolderSource;
    bool m_openRebuildsGrids = false;
    std::int16_t m_gridsCapacity = 0;  // the maximum the data grids were built for

    DocumentAnimation m_animation{*this, m_state};
    DocumentAnalysis m_analysis{*this, m_state};
    DocumentOptions m_options{*this, m_state};
    DocumentRecovery m_recovery{*this, m_state};
    DocumentCases m_cases{*this, m_state};

    int m_commandDepth = 0;
    bool m_redrawPending = false;
    bool m_rescalePending = false;
    bool m_drawing = false;
    int m_redraws = 0;
    int m_quietGrids = 0;                            // rebuilds by the document itself are no edits
    bool m_followPending = false;                    // grid edits the drawing has not followed yet
    std::unique_ptr<EquationsHost> m_equationsLink;  // the steps' view of this document
    EquationSteps m_equationSteps;
    std::uint64_t m_revision = 0;
};

}  // namespace kelvane
