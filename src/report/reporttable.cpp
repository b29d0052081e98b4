// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/reporttable.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kelvane {

namespace {

QString qs(const std::string &text)
{
    return QString::fromStdString(text);
}

}  // namespace

int unitDecimals(const std::string &unit)
{
    if (unit == "m" || unit == "mm" || unit == "ft" || unit == "in" || unit == "in2")
        return 3;
    if (unit == "kN/mm2" || unit == "mm2")
        return 1;
    return 2;  // kN, kNm, N/mm2
}

std::string fixedText(double value, int decimals)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    const double step = std::pow(10.0, -decimals);
    if (std::fabs(value) < 0.5 * step)
        return "0";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

std::string reportCellText(const TableColumn &column, const TableCell &cell)
{
    if (const auto *value = std::get_if<float>(&cell); value && !column.unit.empty())
        return fixedText(*value, unitDecimals(column.unit));
    return reportText(column, cell);
}

QFont reportFont(double points, bool bold)
{
    QFont f(QStringLiteral("Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

ReportTablePainter::ReportTablePainter(QPaintDevice &device, double width)
    : m_device(device), m_width(width), m_unitsPerPoint(device.logicalDpiY() / 72.0)
{
}

QFontMetricsF ReportTablePainter::metrics(const QFont &f) const
{
    return QFontMetricsF(f, &m_device);
}

double ReportTablePainter::rowHeight() const
{
    return metrics(reportFont(8.5)).height() * 1.45;
}

double ReportTablePainter::titleHeight() const
{
    return metrics(reportFont(10, true)).height() * 1.6;
}

const ReportTablePainter::Shape &ReportTablePainter::shape(const DataTable &table)
{
    for (const auto &known : m_shapes)
        if (known.first == &table)
            return known.second;
    Shape s;
    s.columns = reportColumns(table);
    const QFontMetricsF plain = metrics(reportFont(8.5));
    const QFontMetricsF bold = metrics(reportFont(8.5, true));
    const double padding = pt(6);
    double total = 0.0;
    std::vector<double> headings;  // the least each column needs
    for (int c : s.columns) {
        const TableColumn &column = table.columns[static_cast<std::size_t>(c)];
        double width = bold.horizontalAdvance(qs(column.heading));
        headings.push_back(width + 2 * padding);
        bool text = false;
        for (const auto &row : table.rows) {
            const TableCell &cell = row[static_cast<std::size_t>(c)];
            text = text || std::holds_alternative<std::string>(cell);
            width = std::max(width, plain.horizontalAdvance(qs(reportCellText(column, cell))));
        }
        width += 2 * padding;
        s.widths.push_back(width);
        total += width;
        if (!text)
            s.alignments.push_back(Qt::AlignRight | Qt::AlignVCenter);
        else if (c == 0)
            s.alignments.push_back(Qt::AlignLeft | Qt::AlignVCenter);
        else
            s.alignments.push_back(Qt::AlignHCenter | Qt::AlignVCenter);
    }
    if (total <= m_width) {
        // Spread over the page width.
        const double spare = (m_width - total) / static_cast<double>(s.widths.size());
        for (double &width : s.widths)
            width += spare;
    } else {
        // Too wide (a value of absurd size): the widest columns give way down
        // to their headings, and their cells are cut short with an ellipsis.
        auto capped = [&](double cap) {
            double sum = 0.0;
            for (std::size_t k = 0; k < s.widths.size(); ++k)
                sum += std::min(s.widths[k], std::max(headings[k], cap));
            return sum;
        };
        double low = 0.0, high = m_width;
        for (int step = 0; step < 40; ++step) {
            const double cap = (low + high) / 2.0;
            (capped(cap) <= m_width ? low : high) = cap;
        }
        double sum = 0.0;
        for (std::size_t k = 0; k < s.widths.size(); ++k) {
            s.widths[k] = std::min(s.widths[k], std::max(headings[k], low));
            sum += s.widths[k];
        }
        for (double &width : s.widths)
            width *= std::min(1.0, m_width / sum);
    }
    m_shapes.emplace_back(&table, std::move(s));
    return m_shapes.back().second;
}

void ReportTablePainter::paint(QPainter &painter, const DataTable &table, double top, int firstRow,
                               int endRow, bool continued)
{
    const Shape &s = shape(table);
    double y = top;
    const double titleSpace = titleHeight();
    painter.setFont(reportFont(10, true));
    painter.setPen(Qt::black);
    const QString title =
        qs(table.title) + (continued ? QStringLiteral(" (continued)") : QString());
    painter.drawText(QRectF(0, y, m_width, titleSpace), Qt::AlignLeft | Qt::AlignBottom, title);
    y += titleSpace;

    const double rowSpace = rowHeight();
    const double padding = pt(6);
    auto cells = [&](double rowTop, auto textOf) {
        double x = 0.0;
        const QFontMetricsF m = metrics(painter.font());
        for (std::size_t k = 0; k < s.columns.size(); ++k) {
            const double room = s.widths[k] - 2 * padding;
            painter.drawText(QRectF(x + padding, rowTop, room, rowSpace),
                             static_cast<int>(s.alignments[k]),
                             m.elidedText(textOf(s.columns[k]), Qt::ElideRight, room));
            x += s.widths[k];
        }
    };
    painter.fillRect(QRectF(0, y, m_width, rowSpace), QColor(225, 225, 225));
    painter.setFont(reportFont(8.5, true));
    cells(y, [&](int c) { return qs(table.columns[static_cast<std::size_t>(c)].heading); });
    const double bodyTop = y + rowSpace;
    painter.setFont(reportFont(8.5));
    for (int r = firstRow; r < endRow; ++r) {
        const double rowTop = bodyTop + (r - firstRow) * rowSpace;
        if ((r - firstRow) % 2 == 1)
            painter.fillRect(QRectF(0, rowTop, m_width, rowSpace), QColor(244, 244, 244));
        const auto &row = table.rows[static_cast<std::size_t>(r)];
        cells(rowTop, [&](int c) {
            return qs(reportCellText(table.columns[static_cast<std::size_t>(c)],
                                     row[static_cast<std::size_t>(c)]));
        });
    }
    const double bottom = bodyTop + (endRow - firstRow) * rowSpace;
    painter.setPen(QPen(QColor(110, 110, 110), pt(0.6)));
    painter.drawLine(QPointF(0, y), QPointF(m_width, y));
    painter.drawLine(QPointF(0, bodyTop), QPointF(m_width, bodyTop));
    painter.drawLine(QPointF(0, bottom), QPointF(m_width, bottom));
}

}  // namespace kelvane
