// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The in-memory truss: the node and member tables, their counts, the capacity
// and the analysis flag. Units: coordinates m, loads and forces kN, E kN/mm2,
// A mm2; the analysis columns of MemberTable hold the length in mm.
//
// Each table has rows 0..count (row 0 holds zeros and is the node an unset node
// number refers to) and a fixed set of columns starting at 0 (column 0 unused).

#include <cstdint>
#include <vector>

namespace kelvane {

// NodeTable columns
inline constexpr int NODE_X = 1;        // m
inline constexpr int NODE_Y = 2;        // m, positive upwards
inline constexpr int NODE_FX = 3;       // kN
inline constexpr int NODE_FY = 4;       // kN
inline constexpr int NODE_SUPPORT = 5;  // 0 free, 1 y held, 2 x held, any other value both
inline constexpr int nodeColumnCount = 6;

// MemberTable columns
inline constexpr int MEMBER_NODE_I = 1;  // node number held as a float
inline constexpr int MEMBER_NODE_J = 2;
inline constexpr int MEMBER_E = 3;       // kN/mm2
inline constexpr int MEMBER_A = 4;       // mm2
inline constexpr int MEMBER_PS = 5;      // initial force, kN, tension positive
inline constexpr int MEMBER_LENGTH = 6;  // mm
inline constexpr int MEMBER_COS = 7;
inline constexpr int MEMBER_SIN = 8;
inline constexpr int MEMBER_FORCE = 9;  // kN, tension positive
inline constexpr int memberColumnCount = 10;

// A table of 32-bit floats with rows 0..lastRow and a fixed number of columns.
class FloatTable {
public:
    explicit FloatTable(int columnCount);

    // Rows 0..lastRow, every value 0. A negative lastRow gives row 0 only.
    void recreate(int lastRow);
    int lastRow() const { return m_rowCount - 1; }
    int rowCount() const { return m_rowCount; }
    int columnCount() const { return m_columnCount; }

    float &operator()(int row, int column) { return m_values[index(row, column)]; }
    float operator()(int row, int column) const { return m_values[index(row, column)]; }

    bool operator==(const FloatTable &other) const = default;

private:
    std::size_t index(int row, int column) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columnCount) +
               static_cast<std::size_t>(column);
    }

    int m_columnCount;
    int m_rowCount = 1;
    std::vector<float> m_values;
};

class NodeTable : public FloatTable {
public:
    NodeTable() : FloatTable(nodeColumnCount) {}
};

class MemberTable : public FloatTable {
public:
    MemberTable() : FloatTable(memberColumnCount) {}
};

inline constexpr std::int16_t defaultMaxNodesOrMembers = 20;

// One truss model. The tables always have rows 0..nodeCount and
// 0..memberCount; resetTables() keeps them in step with the counts.
struct TrussModel {
    std::int16_t nodeCount = 0;
    std::int16_t memberCount = 0;
    std::int16_t maxNodesOrMembers = defaultMaxNodesOrMembers;
    bool analysisDone = false;
    NodeTable nodes;
    MemberTable members;

    // Recreate both tables, all zeros, for the current counts.
    void resetTables();

    bool operator==(const TrussModel &other) const = default;
};

// A node number held as a float, used as a row index: rounded to the nearest
// integer, halves to even. Values beyond the int range (and NaN) give -1, so
// they are never a valid node.
int nodeIndex(float storedNodeNumber);

// True when the rounded node number names a row 1..nodeCount.
bool isExistingNode(const TrussModel &model, int node);

}  // namespace kelvane
