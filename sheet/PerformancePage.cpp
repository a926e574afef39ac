// SPDX-License-Identifier: GPL-3.0-or-later
#include "PerformancePage.h"

#include "DesignCharts.h"
#include "PaintedChart.h"
#include "PerformanceTable.h"
#include "SheetMarks.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace quillet {

namespace {

// Between neighbouring charts, and between the table's two halves.
constexpr double kGutterMm = 4;
constexpr double kColumnGapMm = 10;
constexpr double kCaptionGapMm = 4;
// Between the table, the note and the charts.
constexpr double kBlockGapMm = 4;
constexpr double kLineSpacing = 1.4;

constexpr charts::TextStyle kBody{kBodyTextMm, false};
constexpr charts::TextStyle kHeading{kHeadingTextMm, true};

constexpr charts::ChartKind kPageCharts[] = {charts::ChartKind::Pattern, charts::ChartKind::Sweep,
                                             charts::ChartKind::Smith, charts::ChartKind::Impedance,
                                             charts::ChartKind::Turns};

double Pitch(charts::TextStyle style) {
    return style.emMm * kLineSpacing;
}

// Where each of `count` charts goes in `area`: in the grid of 1 to `count` columns that draws
// them largest, each chart keeping the shape it is laid out in.
std::vector<QRectF> ChartCells(const QRectF& area, int count) {
    const double aspect = charts::kChartWidthMm / charts::kChartHeightMm;
    int bestColumns = 1;
    double bestWidth = 0;
    for (int columns = 1; columns <= count; ++columns) {
        const int rows = (count + columns - 1) / columns;
        const double cellWidth = (area.width() - (columns - 1) * kGutterMm) / columns;
        const double cellHeight = (area.height() - (rows - 1) * kGutterMm) / rows;
        const double width = std::min(cellWidth, cellHeight * aspect);
        if (width > bestWidth) {
            bestWidth = width;
            bestColumns = columns;
        }
    }
    const int rows = (count + bestColumns - 1) / bestColumns;
    const QSizeF cell((area.width() - (bestColumns - 1) * kGutterMm) / bestColumns,
                      (area.height() - (rows - 1) * kGutterMm) / rows);
    std::vector<QRectF> cells;
    for (int index = 0; index < count; ++index) {
        const int row = index / bestColumns;
        const int column = index % bestColumns;
        cells.emplace_back(QPointF(area.left() + column * (cell.width() + kGutterMm),
                                   area.top() + row * (cell.height() + kGutterMm)),
                           cell);
    }
    return cells;
}

// How wide `count` charts are drawn in `area`.
double ChartWidth(const QRectF& area, int count) {
    const std::vector<QRectF> cells = ChartCells(area, count);
    const double aspect = charts::kChartWidthMm / charts::kChartHeightMm;
    return std::min(cells.front().width(), cells.front().height() * aspect);
}

// The most charts, of `left`, that fit in `area` at kMinChartWidthMm or wider; none when even
// one does not (and the area is not too small for any).
int ChartsFitting(const QRectF& area, int left) {
    int count = 0;
    while (count < left && area.height() > 0 && ChartWidth(area, count + 1) >= kMinChartWidthMm) {
        ++count;
    }
    return count;
}

// The table, the note and the charts of the pages, as they are laid out once and painted later.
struct Content {
    DesignRecord design;
    nec::Simulation simulation;
    nec::PerformanceTable table;
    QStringList notes; // each a paragraph under the table
    // The charts there is something to draw for, in the order of kPageCharts.
    std::vector<charts::ChartKind> kinds;
    // The charts of each page, by their index in `kinds`.
    std::vector<std::pair<int, int>> pages; // first chart, count
    double tableHeight = 0;
};

struct Column {
    QString heading;
    std::vector<nec::PerformanceLine> lines;
};

double CaptionWidth(const std::vector<nec::PerformanceLine>& lines) {
    double width = 0;
    for (const nec::PerformanceLine& line : lines) {
        width = std::max(width, charts::ChartCanvas::TextSize(line.caption, kBody).width());
    }
    return width;
}

double ColumnWidth(const Column& column) {
    double values = 0;
    for (const nec::PerformanceLine& line : column.lines) {
        values = std::max(values, charts::ChartCanvas::TextSize(line.value, kBody).width());
    }
    return std::max(CaptionWidth(column.lines) + kCaptionGapMm + values,
                    charts::ChartCanvas::TextSize(column.heading, kHeading).width());
}

std::vector<Column> TableColumns(const Content& content) {
    std::vector<Column> columns{{QStringLiteral("At the design frequency, %1")
                                     .arg(nec::FrequencyText(content.design.FrequencyMHz)),
                                 content.table.atDesign}};
    if (!content.table.bands.empty()) {
        const nec::SweepBand& band = content.simulation.performance.sweep->band;
        columns.push_back(
            {QStringLiteral("Bands in the sweep, %1 to %2")
                 .arg(nec::FrequencyText(band.lowMHz), nec::FrequencyText(band.highMHz)),
             content.table.bands});
    }
    return columns;
}

// Side by side when they fit the width, else one under the other.
bool SideBySide(const std::vector<Column>& columns, double width) {
    double total = -kColumnGapMm;
    for (const Column& column : columns) {
        total += ColumnWidth(column) + kColumnGapMm;
    }
    return total <= width;
}

double ColumnHeight(const Column& column) {
    return Pitch(kHeading) + static_cast<double>(column.lines.size()) * Pitch(kBody);
}

// Draws the table and the note from the top of `area`; returns how far down they reach.
double PaintTable(charts::ChartCanvas* canvas, const Content& content, const QRectF& area) {
    const std::vector<Column> columns = TableColumns(content);
    const bool across = SideBySide(columns, area.width());
    double x = area.left();
    double top = area.top();
    double bottom = top;
    for (const Column& column : columns) {
        double baseline = top + kHeading.emMm;
        if (canvas != nullptr) {
            canvas->Text(QPointF(x, baseline), column.heading, kHeading,
                         Qt::AlignLeft | Qt::AlignBaseline);
        }
        const double valueX = x + CaptionWidth(column.lines) + kCaptionGapMm;
        for (const nec::PerformanceLine& line : column.lines) {
            baseline += Pitch(kBody);
            if (canvas != nullptr) {
                canvas->Text(QPointF(x, baseline), line.caption, kBody,
                             Qt::AlignLeft | Qt::AlignBaseline);
                canvas->Text(QPointF(valueX, baseline), line.value, kBody,
                             Qt::AlignLeft | Qt::AlignBaseline);
            }
        }
        bottom = std::max(bottom, top + ColumnHeight(column));
        if (across) {
            x += ColumnWidth(column) + kColumnGapMm;
        } else {
            top += ColumnHeight(column) + kBlockGapMm / 2;
        }
    }
    if (content.notes.isEmpty()) {
        return bottom;
    }
    double baseline = bottom + kBlockGapMm / 2;
    for (const QString& note : content.notes) {
        for (const QString& line : WrapText(note, area.width(), kBodyTextMm, false)) {
            baseline += Pitch(kBody);
            if (canvas != nullptr) {
                canvas->Text(QPointF(area.left(), baseline), line, kBody,
                             Qt::AlignLeft | Qt::AlignBaseline);
            }
        }
    }
    return baseline + kBodyTextMm * (kLineSpacing - 1);
}

void PaintPage(QPainter& painter, const QRectF& area, const Content& content, std::size_t page) {
    QRectF chartArea = area;
    if (page == 0) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        charts::ChartCanvas canvas(&painter, charts::kAllLayers);
        chartArea.setTop(PaintTable(&canvas, content, area) + kBlockGapMm);
        painter.restore();
    }
    const auto [first, count] = content.pages.at(page);
    if (count == 0) {
        return;
    }
    const std::vector<QRectF> cells = ChartCells(chartArea, count);
    for (std::size_t index = 0; index < cells.size(); ++index) {
        const std::unique_ptr<charts::ChartDrawing> chart =
            charts::DesignChart(content.kinds.at(static_cast<std::size_t>(first) + index),
                                content.design, &content.simulation);
        chart->Paint(painter, cells[index]);
    }
}

} // namespace

void AppendPerformancePage(BuildSheet& sheet, const DesignRecord& design,
                           SheetPerformance performance) {
    auto content = std::make_shared<Content>();
    content->design = design;
    content->table = nec::PerformanceTableOf(performance.simulation);
    const QString turns = charts::TurnsChartNote(design, performance.simulation);
    if (!turns.isEmpty()) {
        content->notes << turns;
    }
    if (const std::optional<nec::SweepResult>& sweep = performance.simulation.performance.sweep) {
        const auto open = [](const std::optional<nec::Bandwidth>& band) {
            return band && (band->lowOpen || band->highOpen);
        };
        if (open(sweep->swrBand) || open(sweep->axialRatioBand) || open(sweep->gainBand)) {
            content->notes << QStringLiteral(
                "A band \"below\" or \"above\" the sweep reaches its end and may go on beyond it: "
                "--sweep LOW:HIGH over a wider band (at most half to one and a half times the "
                "design frequency) finds where it ends.");
        }
    }
    content->simulation = std::move(performance.simulation);

    // The page count goes into every footer, so the pages are planned before they are added;
    // the content is shared by their paintings, which run when the PDF is written.
    const QString title = QStringLiteral("Performance simulated with nec2c");
    const QString label = QStringLiteral("performance");
    const auto painting = [content](std::size_t page) {
        return [content, page](QPainter& painter, const QRectF& area) {
            PaintPage(painter, area, *content, page);
        };
    };
    const int first = sheet.PageCount();
    sheet.AppendPaintedPage({title, performance.model}, label, painting(0));
    const QRectF area = sheet.PaintedArea(first);
    QRectF charts = area;
    charts.setTop(PaintTable(nullptr, *content, area) + kBlockGapMm);
    for (const charts::ChartKind kind : kPageCharts) {
        if (!charts::ChartNeedsSweep(kind) || content->simulation.performance.sweep) {
            content->kinds.push_back(kind);
        }
    }
    const int total = static_cast<int>(content->kinds.size());
    int placed = ChartsFitting(charts, total);
    content->pages.emplace_back(0, placed);
    while (placed < total) {
        const int count = std::max(1, ChartsFitting(area, total - placed));
        content->pages.emplace_back(placed, count);
        placed += count;
        sheet.AppendPaintedPage({title + QStringLiteral(" (continued)"), performance.model}, label,
                                painting(content->pages.size() - 1));
    }
}

} // namespace quillet
