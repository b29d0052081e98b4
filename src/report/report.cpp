#include "report/report.h"

#include <QBuffer>
#include <QDateTime>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "exchange/equilibrium.h"
#include "exchange/modeltables.h"
#include "files/safefile.h"
#include "report/quietresults.h"
#include "report/reportfigures.h"
#include "report/reporttable.h"

#ifndef KELVANE_VERSION
#define KELVANE_VERSION "0.0.0"
#endif

namespace kelvane {

namespace {

constexpr const char *programName = "Kelvane";
constexpr double marginMillimetres = 15.0;

QString qs(const std::string &text)
{
    return QString::fromStdString(text);
}

// One piece of the report's flow, placed on the pages in order.
struct Block {
    enum class Kind { Title, Heading, Note, Table, Figure };
    Kind kind;
    QString text;  // heading, note or figure caption
    const DataTable *table = nullptr;
    FigureKind figure = FigureKind::Loads;
};

// A block, or the part of a table, on one page.
struct Placed {
    const Block *block;
    double top = 0.0;  // device units from the top of the page's body
    double height = 0.0;
    int firstRow = 0;  // table rows firstRow..endRow - 1
    int endRow = 0;
    bool continued = false;
};

class ReportWriter {
public:
    ReportWriter(QPagedPaintDevice &device, const ReportInput &input);
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    void paint(QPainter &painter);

private:
    double pt(double points) const { return points * m_unitsPerPoint; }
    QFont font(double points, bool bold = false) const;
    QFontMetricsF metrics(const QFont &f) const { return QFontMetricsF(f, &m_device); }

    void buildBlocks();
    void layout();
    void newPage();
    void place(const Block &block, double height, int firstRow = 0, int endRow = 0,
               bool continued = false);
    double blockHeight(const Block &block) const;

    void paintHeaderAndFooter(QPainter &painter, int page) const;
    void paintBlock(QPainter &painter, const Placed &placed);
    void paintTitle(QPainter &painter, double top) const;
    void paintTable(QPainter &painter, const Placed &placed);
    double tableRowHeight() const { return m_tablePainter.rowHeight(); }
    double tableTitleHeight() const { return m_tablePainter.titleHeight(); }
    void paintFigure(QPainter &painter, const Placed &placed) const;

    QPagedPaintDevice &m_device;
    const ReportInput &m_input;
    double m_unitsPerPoint;
    double m_width;       // printable width, device units
    double m_bodyTop;     // below the page header
    double m_bodyHeight;  // between header and footer
    double m_y = 0.0;     // next free place on the current page's body

    std::vector<std::unique_ptr<DataTable>> m_tables;
    std::vector<Block> m_blocks;
    ReportTablePainter m_tablePainter;
    std::vector<std::vector<Placed>> m_pages;
};

ReportWriter::ReportWriter(QPagedPaintDevice &device, const ReportInput &input)
    : m_device(device), m_input(input), m_tablePainter(device, device.width())
{
    m_unitsPerPoint = device.logicalDpiY() / 72.0;
    m_width = device.width();
    const double header = metrics(font(8)).height() + pt(10);
    const double footer = metrics(font(8)).height() + pt(10);
    m_bodyTop = header;
    m_bodyHeight = device.height() - header - footer;
    buildBlocks();
    layout();
}

QFont ReportWriter::font(double points, bool bold) const
{
    return reportFont(points, bold);
}

void ReportWriter::buildBlocks()
{
    const TrussModel &model = m_input.model;
    const bool analysed = model.analysisDone;
    auto table = [this](DataTable value) {
        m_tables.push_back(std::make_unique<DataTable>(std::move(value)));
        return m_tables.back().get();
    };
    using Kind = Block::Kind;
    m_blocks.push_back({Kind::Title, {}});
    m_blocks.push_back(
        {Kind::Note,
         QStringLiteral("Units: coordinates and lengths m; loads, forces and reactions kN; "
                        "E kN/mm2; A mm2; displacements and stretches mm; stresses N/mm2. "
                        "Forces are tension positive; displacements and reactions are positive "
                        "along +x and +y, with y pointing up.")});
    m_blocks.push_back({Kind::Heading, QStringLiteral("1  Model")});
    m_blocks.push_back({Kind::Figure,
                        QStringLiteral("Figure 1. The truss with its joint loads (red) and "
                                       "supports (green)."),
                        nullptr, FigureKind::Loads});
    m_blocks.push_back({Kind::Table, {}, table(jointsTable(model))});
    m_blocks.push_back({Kind::Table, {}, table(membersTable(model))});
    m_blocks.push_back({Kind::Heading, QStringLiteral("2  Results")});
    if (!analysed) {
        m_blocks.push_back({Kind::Note, QStringLiteral("No analysis results: run the analysis "
                                                       "to add them to the report.")});
        return;
    }
    m_blocks.push_back(
        {Kind::Figure,
         QStringLiteral("Figure 2. Member forces in kN (blue arrows pointing away from the "
                        "joints for tension, red-orange arrows towards them for compression; "
                        "grey circles for zero bars) and support reactions in kN (green, "
                        "with a bar across the tail)."),
         nullptr, FigureKind::Results});
    m_blocks.push_back({Kind::Table, {}, table(reactionsTable(model, m_input.arrays))});
    m_blocks.push_back({Kind::Table, {}, table(jointResultsTable(model, m_input.arrays))});
    m_blocks.push_back({Kind::Table, {}, table(quietMemberResultsTable(model))});
    m_blocks.push_back(
        {Kind::Table, {}, table(equilibriumTable(equilibriumSums(model, m_input.arrays)))});
    m_blocks.push_back(
        {Kind::Note,
         QStringLiteral("The equilibrium check sums the applied joint loads and the support "
                        "reactions; moments are taken about the origin, anticlockwise "
                        "positive. Each sum is zero, within rounding, when the truss is in "
                        "equilibrium.")});
}

double ReportWriter::blockHeight(const Block &block) const
{
    switch (block.kind) {
    case Block::Kind::Title:
        return metrics(font(18, true)).height() * 1.8 + 6 * metrics(font(9.5)).height() * 1.35 +
               pt(12);
    case Block::Kind::Heading:
        return pt(10) + metrics(font(13, true)).height() * 1.5;
    case Block::Kind::Note: {
        const QRectF box =
            metrics(font(9)).boundingRect(QRectF(0, 0, m_width, 1e9), Qt::TextWordWrap, block.text);
        return box.height() + pt(8);
    }
    case Block::Kind::Figure: {
        const FigureInput figure{m_input.model, m_input.arrays, block.figure, m_input.messenger};
        const QRectF caption = metrics(font(8.5)).boundingRect(QRectF(0, 0, m_width, 1e9),
                                                               Qt::TextWordWrap, block.text);
        return m_width * figureAspect(figure) + pt(6) + caption.height() + pt(12);
    }
    case Block::Kind::Table:
        break;
    }
    return 0.0;
}

void ReportWriter::newPage()
{
    m_pages.emplace_back();
    m_y = 0.0;
}

void ReportWriter::place(const Block &block, double height, int firstRow, int endRow,
                         bool continued)
{
    m_pages.back().push_back(Placed{&block, m_y, height, firstRow, endRow, continued});
    m_y += height;
}

void ReportWriter::layout()
{
    newPage();
    const double rowHeight = tableRowHeight();
    const double tableHead = tableTitleHeight() + rowHeight;
    for (std::size_t b = 0; b < m_blocks.size(); ++b) {
        const Block &block = m_blocks[b];
        if (block.kind != Block::Kind::Table) {
            double height = blockHeight(block);
            // A heading keeps at least the start of what follows with it.
            const double keep =
                block.kind == Block::Kind::Heading ? tableHead + 3 * rowHeight : 0.0;
            if (m_y > 0.0 && m_y + height + keep > m_bodyHeight)
                newPage();
            place(block, std::min(height, m_bodyHeight));
            continue;
        }
        const int rows = static_cast<int>(block.table->rows.size());
        const auto rowsFitting = [&](double top) {
            return static_cast<int>(
                std::floor((m_bodyHeight - top - tableHead - pt(10)) / rowHeight));
        };
        int row = 0;
        for (;;) {
            const int fit = rowsFitting(m_y);
            // A table starts where at least a few of its rows fit beneath its
            // headings; one that a fresh page holds whole is not split for
            // less than half of it.
            const bool fewFit = fit < std::min(3, rows - row);
            const bool splitsShort =
                row == 0 && fit < rows && rowsFitting(0.0) >= rows && 2 * fit < rows;
            if ((fewFit || splitsShort) && m_y > 0.0) {
                newPage();
                continue;
            }
            const int end = row + std::max(0, std::min(std::max(fit, 1), rows - row));
            place(block, tableHead + (end - row) * rowHeight + pt(10), row, end, row > 0);
            row = end;
            if (row >= rows)
                break;
            newPage();
        }
    }
}

void ReportWriter::paint(QPainter &painter)
{
    for (std::size_t page = 0; page < m_pages.size(); ++page) {
        if (page > 0)
            m_device.newPage();
        paintHeaderAndFooter(painter, static_cast<int>(page) + 1);
        for (const Placed &placed : m_pages[page])
            paintBlock(painter, placed);
    }
}

void ReportWriter::paintHeaderAndFooter(QPainter &painter, int page) const
{
    const QFont small = font(8);
    const QFontMetricsF m = metrics(small);
    painter.setFont(small);
    painter.setPen(QColor(90, 90, 90));
    const QString name =
        m_input.modelName.empty() ? QStringLiteral("Unsaved model") : qs(m_input.modelName);
    const QRectF header(0, 0, m_width, m.height());
    painter.drawText(header, Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("%1 truss calculation report").arg(QLatin1String(programName)));
    painter.drawText(header, Qt::AlignRight | Qt::AlignVCenter, name);
    painter.setPen(QPen(QColor(150, 150, 150), pt(0.5)));
    painter.drawLine(QPointF(0, m.height() + pt(4)), QPointF(m_width, m.height() + pt(4)));

    const double footerTop = m_device.height() - m.height();
    painter.drawLine(QPointF(0, footerTop - pt(4)), QPointF(m_width, footerTop - pt(4)));
    painter.setPen(QColor(90, 90, 90));
    const QRectF footer(0, footerTop, m_width, m.height());
    painter.drawText(
        footer, Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("%1 %2, %3")
            .arg(QLatin1String(programName), QLatin1String(KELVANE_VERSION), qs(m_input.date)));
    painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("Page %1 of %2").arg(page).arg(pageCount()));
}

void ReportWriter::paintBlock(QPainter &painter, const Placed &placed)
{
    const Block &block = *placed.block;
    const double top = m_bodyTop + placed.top;
    painter.setPen(Qt::black);
    switch (block.kind) {
    case Block::Kind::Title:
        paintTitle(painter, top);
        break;
    case Block::Kind::Heading: {
        painter.setFont(font(13, true));
        painter.drawText(QRectF(0, top + pt(10), m_width, placed.height - pt(10)),
                         Qt::AlignLeft | Qt::AlignVCenter, block.text);
        break;
    }
    case Block::Kind::Note:
        painter.setFont(font(9));
        painter.drawText(QRectF(0, top, m_width, placed.height), Qt::TextWordWrap, block.text);
        break;
    case Block::Kind::Table:
        paintTable(painter, placed);
        break;
    case Block::Kind::Figure:
        paintFigure(painter, placed);
        break;
    }
}

void ReportWriter::paintTitle(QPainter &painter, double top) const
{
    const QFont title = font(18, true);
    painter.setFont(title);
    const double titleHeight = metrics(title).height() * 1.8;
    painter.drawText(QRectF(0, top, m_width, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Truss calculation report"));

    const TrussModel &model = m_input.model;
    const QString name =
        m_input.modelName.empty() ? QStringLiteral("Unsaved model") : qs(m_input.modelName);
    const std::pair<QString, QString> lines[] = {
        {QStringLiteral("Model file"), name},
        {QStringLiteral("Date"), qs(m_input.date)},
        {QStringLiteral("Program"),
         QStringLiteral("%1 %2 (direct stiffness method, "
                        "linear elastic plane trusses)")
             .arg(QLatin1String(programName), QLatin1String(KELVANE_VERSION))},
        {QStringLiteral("Joints"), QString::number(model.nodeCount)},
        {QStringLiteral("Members"), QString::number(model.memberCount)},
        {QStringLiteral("Analysis"),
         model.analysisDone ? QStringLiteral("done: results included") : QStringLiteral("not run")},
    };
    const QFont plain = font(9.5);
    const QFont bold = font(9.5, true);
    const double lineHeight = metrics(plain).height() * 1.35;
    const double boxTop = top + titleHeight;
    const double boxHeight = lineHeight * 6 + pt(6);
    painter.setPen(QPen(QColor(150, 150, 150), pt(0.5)));
    painter.setBrush(QColor(245, 245, 245));
    painter.drawRect(QRectF(0, boxTop, m_width, boxHeight));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::black);
    const double keyWidth = pt(80);
    for (int i = 0; i < 6; ++i) {
        const QRectF key(pt(8), boxTop + pt(3) + i * lineHeight, keyWidth, lineHeight);
        painter.setFont(bold);
        painter.drawText(key, Qt::AlignLeft | Qt::AlignVCenter, lines[i].first);
        painter.setFont(plain);
        painter.drawText(QRectF(key.right(), key.top(), m_width - key.right() - pt(8), lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, lines[i].second);
    }
}

void ReportWriter::paintTable(QPainter &painter, const Placed &placed)
{
    m_tablePainter.paint(painter, *placed.block->table, m_bodyTop + placed.top, placed.firstRow,
                         placed.endRow, placed.continued);
}

void ReportWriter::paintFigure(QPainter &painter, const Placed &placed) const
{
    const Block &block = *placed.block;
    const FigureInput figure{m_input.model, m_input.arrays, block.figure, m_input.messenger};
    const double top = m_bodyTop + placed.top + pt(4);
    const QRectF area(0, top, m_width, m_width * figureAspect(figure));
    // One screen pixel of the display as a 1/96 inch on paper.
    kelvane::paintFigure(painter, area, m_device.logicalDpiX() / 96.0, figure);
    painter.setPen(QPen(QColor(150, 150, 150), pt(0.5)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area);
    painter.setPen(Qt::black);
    painter.setFont(font(8.5));
    painter.drawText(QRectF(0, area.bottom() + pt(4), m_width, placed.height), Qt::TextWordWrap,
                     block.text);
}

}  // namespace

PaperSize defaultPaperSize()
{
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? PaperSize::Letter
                                                                              : PaperSize::A4;
}

std::string reportDateNow()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
}

int paintReport(QPagedPaintDevice &device, const ReportInput &input)
{
    ReportWriter writer(device, input);
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    writer.paint(painter);
    painter.end();
    return writer.pageCount();
}

std::string writeReportPdf(const std::string &path, const ReportInput &input, PaperSize paper)
{
    // Drawn in memory and written through the core's file replacement: the
    // path is bytes, which a QString could not always carry unchanged (a
    // name that is not UTF-8).
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("%1 %2").arg(QLatin1String(programName),
                                                      QLatin1String(KELVANE_VERSION)));
        writer.setTitle(QStringLiteral("Truss calculation report: %1").arg(qs(input.modelName)));
        writer.setPageLayout(QPageLayout(
            QPageSize(paper == PaperSize::Letter ? QPageSize::Letter : QPageSize::A4),
            QPageLayout::Portrait,
            QMarginsF(marginMillimetres, marginMillimetres, marginMillimetres, marginMillimetres),
            QPageLayout::Millimeter));
        if (paintReport(writer, input) == 0)
            return "The report could not be drawn";
    }
    std::string error;
    if (!replaceFile(path, std::vector<unsigned char>(pdf.cbegin(), pdf.cend()), error))
        return error;
    return {};
}

}  // namespace kelvane
