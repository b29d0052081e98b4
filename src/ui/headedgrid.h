// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Read-only grids with one fixed heading row and one fixed heading column, as
// the stiffness equations window and the detail dialogs show them. A model is
// addressed the way the program's grids are: row 0 and column 0 hold the
// headings and cell (0, 0) is the corner. The view shows row 0 in its
// horizontal header, column 0 in its vertical header and the corner text on
// the corner button, so the headings stay in sight while a large table
// scrolls. Cell texts are computed on demand and every section has a fixed
// size, so a grid of 10^8 cells opens and scrolls without measuring anything.

#include <QAbstractTableModel>
#include <QTableView>

#include <string>

namespace kelvane {

class HeadedTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Rows and columns of the grid, the heading row and column included.
    virtual int gridRows() const = 0;
    virtual int gridCols() const = 0;
    virtual QString cellText(int row, int column) const = 0;
    // Appends the texts of cells left..right of a row, a tab between them, in
    // UTF-8: what Copy puts on the clipboard. A model of millions of cells
    // makes them faster than one QString each.
    virtual void appendRowText(int row, int left, int right, std::string &text) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Every data cell may have changed; the view repaints what it shows.
    void refreshAll();
};

// A small grid of stored texts, for the detail dialogs.
class TextGridModel : public HeadedTableModel {
    Q_OBJECT
public:
    TextGridModel(int rows, int columns, QObject *parent = nullptr);

    int gridRows() const override { return m_rows; }
    int gridCols() const override { return m_cols; }
    QString cellText(int row, int column) const override;
    // Cells outside the grid are ignored.
    void setText(int row, int column, const QString &text);

private:
    int m_rows;
    int m_cols;
    QStringList m_texts;  // row-major
};

class HeadedGridView : public QTableView {
    Q_OBJECT
public:
    explicit HeadedGridView(QWidget *parent = nullptr);

    void setHeadedModel(HeadedTableModel *model);
    HeadedTableModel *headedModel() const { return m_model; }

    // For a small grid: a fixed size that shows every row and column, data
    // columns `columnWidth` pixels wide, no scroll bars.
    void fitToContents(int columnWidth);

    // Current cell (1, 1), every data cell selected, scrolled to the top left.
    void selectAllCells();
    // The selected rectangle in grid coordinates (rows and columns from 1);
    // without a selection the current cell. False when the grid has no data cell.
    bool selectedRectangle(int &top, int &left, int &bottom, int &right) const;
    long long selectedCellCount() const;
    // The selected cells as clipboard text: a tab between the cells of a row
    // and a line feed after every row.
    std::string selectionText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitCorner();

    HeadedTableModel *m_model = nullptr;
    QWidget *m_corner = nullptr;
};

}  // namespace kelvane
