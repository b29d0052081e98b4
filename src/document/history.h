// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The edit history behind Undo and Redo: a row of snapshots of everything an
// edit can change (the two data grids, cells and cursor, and the model tables
// with their counts), one per step, with the step's name. Snapshots share the
// parts a step did not change, so a cell edit in a 5,000-row model stores one
// grid's cells, not the whole model. The history also knows which snapshot
// was last saved, which is what "modified" means.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "document/cases.h"
#include "model/grid.h"
#include "model/project.h"
#include "model/truss.h"

namespace kelvane {

// A grid's cells packed into one string (each cell's length, then its bytes).
struct GridCells {
    int rows = 0;
    int cols = 0;
    std::string packed;
    bool operator==(const GridCells &other) const = default;
};

struct GridImage {
    std::shared_ptr<const GridCells> cells;
    int row = 1, col = 1, rowSel = 1, colSel = 1, topRow = 1;
};

// The counts and tables of the model, compared bit for bit.
struct TablesImage {
    std::int16_t nodeCount = 0;
    std::int16_t memberCount = 0;
    NodeTable nodes;
    MemberTable members;
};

// Who each row of the data grids is, by a number that stays with a node or
// member while others are deleted and renumbered (index = grid row; 0 unused).
// Windows that show one node or member follow it by this number, across Undo
// and Redo too.
struct RowIdentities {
    std::vector<std::uint32_t> nodes;
    std::vector<std::uint32_t> members;
};

// The project's support details and the extra actions of its load cases.
struct SupportsImage {
    SupportDetails supports;
    std::vector<ExtraActions> caseActions;
    bool operator==(const SupportsImage &other) const = default;
};

struct ModelSnapshot {
    GridImage joints;
    GridImage members;
    std::shared_ptr<const TablesImage> tables;
    std::shared_ptr<const RowIdentities> ids;
    std::shared_ptr<const ProjectDetails> details;  // the title block's texts
    std::optional<Units> units;                     // the project's own choice
    std::shared_ptr<const CaseImage> cases;         // the load cases and the one shown
    std::shared_ptr<const SupportsImage> supports;  // support details and case actions

    // Same cells and tables; the cursors may differ.
    bool sameContent(const ModelSnapshot &other) const;
};

// Takes a snapshot; parts equal to those of `previous` are shared with it.
// A grid whose cells are known not to have changed since `previous` was taken
// (gridUnchanged) is not even read.
ModelSnapshot takeSnapshot(const Grid &joints, const Grid &members, const TrussModel &model,
                           const ModelSnapshot *previous, bool jointsUnchanged = false,
                           bool membersUnchanged = false);
GridImage gridImage(const Grid &grid, const GridImage *previous = nullptr);
std::shared_ptr<const TablesImage> tablesImage(const TrussModel &model,
                                               const std::shared_ptr<const TablesImage> &previous);
// Puts a grid image back: cells, size and cursor; one reshape for its views.
void restoreGrid(const GridImage &image, Grid &grid);
// Counts and tables back into the model (capacity and analysis flag stay).
void restoreTables(const TablesImage &image, TrussModel &model);

inline constexpr std::size_t historyDepth = 100;  // undo steps kept

class EditHistory {
public:
    explicit EditHistory(std::size_t depth = historyDepth) : m_depth(depth) {}

    // A new model: this state alone, unmodified (saved) unless told otherwise.
    void reset(ModelSnapshot state, bool saved = true);
    const ModelSnapshot &current() const { return m_states[m_index]; }
    // The present state seen again (the cursor moved, the tables were rebuilt):
    // no step.
    void replaceCurrent(ModelSnapshot state) { m_states[m_index] = std::move(state); }
    // A step named `name` led to `state`; the steps that could be redone go.
    void push(std::string name, ModelSnapshot state);

    bool canUndo() const { return m_index > 0; }
    bool canRedo() const { return m_index + 1 < m_states.size(); }
    // The names of the step Undo and Redo would take back or do again; empty
    // when there is none.
    std::string undoName() const;
    std::string redoName() const;
    // Moves one step back or forward and gives the state to show.
    const ModelSnapshot &undo();
    const ModelSnapshot &redo();
    std::size_t steps() const { return m_states.size() - 1; }
    // Memory the snapshots hold, shared parts counted once (bytes).
    std::size_t bytes() const;

    // The present state is the one on disk.
    void markSaved() { m_saved = static_cast<long>(m_index); }
    bool modified() const { return m_saved != static_cast<long>(m_index); }

private:
    std::size_t m_depth;
    std::deque<ModelSnapshot> m_states{ModelSnapshot{}};
    std::deque<std::string> m_names{std::string()};  // the step that led to each state
    std::size_t m_index = 0;
    long m_saved = 0;
};

}  // namespace kelvane
