// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report's tables: column widths from the texts they hold, spread over
// the page width (or, for a value of absurd size, cut short with an
// ellipsis), and a part of a table painted under its title and its headings,
// so a table that runs over pages repeats them on each.

#include <QFont>
#include <QFontMetricsF>

#include <string>
#include <utility>
#include <vector>

#include "exchange/datatable.h"

class QPaintDevice;
class QPainter;

namespace kelvane {

// The report's typeface at a size in points.
QFont reportFont(double points, bool bold = false);

// A cell as every table of the report writes it: numbers with the decimals
// of their unit (kN and N/mm2 two, m and mm three), a value that rounds to
// nothing at those decimals as "0" (never "-0.00" or round-off such as
// -1.49e-13), integers and text as they are.
std::string reportCellText(const TableColumn &column, const TableCell &cell);
int unitDecimals(const std::string &unit);
std::string fixedText(double value, int decimals);

class ReportTablePainter {
public:
    // Tables as wide as width (device units) on the device.
    ReportTablePainter(QPaintDevice &device, double width);

    double titleHeight() const;  // device units
    double rowHeight() const;

    // Rows firstRow..endRow - 1 of the table beneath its title ("(continued)"
    // added after the first part) and its heading row, from top down.
    void paint(QPainter &painter, const DataTable &table, double top, int firstRow, int endRow,
               bool continued);

private:
    struct Shape {
        std::vector<int> columns;    // the report's columns of the table
        std::vector<double> widths;  // device units
        std::vector<Qt::Alignment> alignments;
    };

    double pt(double points) const { return points * m_unitsPerPoint; }
    QFontMetricsF metrics(const QFont &f) const;
    const Shape &shape(const DataTable &table);

    QPaintDevice &m_device;
    double m_width;
    double m_unitsPerPoint;
    std::vector<std::pair<const DataTable *, Shape>> m_shapes;
};

}  // namespace kelvane
