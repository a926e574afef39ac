// SPDX-License-Identifier: GPL-3.0-or-later
#include "PerformanceCharts.h"

#include "PaintedChart.h"
#include "PerformanceTable.h"

#include <QFont>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillet::charts {

namespace {

constexpr int kTitlePointSize = 11;
constexpr int kLabelPointSize = 8;
// Qt Charts lays a chart out in units of 1/96 inch.
constexpr double kUnitsPerMm = kChartLayoutDpi / 25.4;
constexpr double kMarkerSize = 8;
// The turns chart runs to twice the design's turns, and at least to 20.
constexpr int kMinChartTurns = 20;
constexpr int kMaxChartTurns = 100;
// About this many steps along a frequency or impedance axis.
constexpr double kAxisSteps = 6;

enum Curve : std::size_t { kFirst = 0, kSecond = 1, kThird = 2 };

QPen LayoutPen(QPen pen) {
    pen.setWidthF(pen.widthF() * kUnitsPerMm);
    return pen;
}

QPen CurveLayoutPen(std::size_t index) {
    return LayoutPen(CurvePen(index, kCurveWidthMm));
}

// The thin lines that mark a place rather than draw a figure; each style differs from every
// curve's.
QPen MarkPen(Qt::PenStyle style, const QColor& colour = Qt::black) {
    QPen pen(colour, kThinWidthMm, style);
    pen.setCapStyle(Qt::FlatCap);
    return LayoutPen(pen);
}

// The face of the sheet and of the painted charts.
QFont Font(int points, bool bold = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

// Room round the plot: the key is painted under the chart, so little is needed.
constexpr int kChartMargin = 4;

void StyleChart(QChart& chart, const QString& title) {
    chart.setTitle(title);
    chart.setTitleFont(Font(kTitlePointSize, true));
    chart.setMargins(QMargins(kChartMargin, kChartMargin, kChartMargin, 0));
    chart.setTitleBrush(Qt::black);
    chart.setBackgroundVisible(false);
    chart.setAnimationOptions(QChart::NoAnimation);
    // Line series show their own pen in the legend, so the key reads without colour (the key
    // that QtChartDrawing paints does the same).
    chart.legend()->setAlignment(Qt::AlignBottom);
    chart.legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    chart.legend()->setFont(Font(kLabelPointSize));
    chart.legend()->setLabelColor(Qt::black);
}

QValueAxis* Axis(const QString& title, double low, double high, int ticks) {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setRange(low, high);
    axis->setTickCount(ticks);
    axis->setLabelsFont(Font(kLabelPointSize));
    axis->setTitleFont(Font(kLabelPointSize));
    axis->setLabelsColor(Qt::black);
    axis->setTitleBrush(Qt::black);
    axis->setGridLineColor(kGridColour);
    return axis;
}

// 1, 2 or 5 times a power of ten, near `span` / kAxisSteps.
double NiceStep(double span) {
    const double raw = span / kAxisSteps;
    const double power = std::pow(10, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0}) {
        if (m * power >= raw) {
            return m * power;
        }
    }
    return 10 * power;
}

// An axis over exactly [low, high] with ticks on round numbers.
QValueAxis* RoundAxis(const QString& title, double low, double high) {
    auto* axis = Axis(title, low, high, 2);
    const double step = NiceStep(high - low);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(step * std::ceil(low / step));
    axis->setTickInterval(step);
    axis->setLabelFormat(step < 1 ? QStringLiteral("%.1f") : QStringLiteral("%.0f"));
    return axis;
}

QLineSeries* Line(const QString& name, const QPen& pen) {
    auto* series = new QLineSeries;
    series->setName(name);
    series->setPen(pen);
    return series;
}

void Attach(QChart& chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
    chart.addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

double Floor5(double value) {
    return 5 * std::floor(value / 5);
}
double Ceil5(double value) {
    return 5 * std::ceil(value / 5);
}

// The design frequency as a thin vertical line over [low, high] of the y axis.
void AddDesignLine(QChart& chart, double designMHz, const nec::SweepBand& band, QAbstractAxis* x,
                   QAbstractAxis* y, double low, double high) {
    if (!(designMHz >= band.lowMHz && designMHz <= band.highMHz)) {
        return;
    }
    auto* line = Line(QStringLiteral("design frequency ") + nec::FrequencyText(designMHz),
                      MarkPen(Qt::DashDotDotLine));
    line->append(designMHz, low);
    line->append(designMHz, high);
    Attach(chart, line, x, y);
}

} // namespace

std::unique_ptr<QChart> SweepChart(const nec::SweepResult& sweep, double designMHz) {
    auto chart = std::make_unique<QChart>();
    StyleChart(*chart, QStringLiteral("Sweep along the axis"));
    double high = 0;
    double swrHigh = 3;
    for (const nec::SweepPoint& p : sweep.points) {
        high = std::max(high, p.figures.axialGainDbi);
        if (std::isfinite(p.figures.swr50)) {
            swrHigh = std::max(swrHigh, std::min(p.figures.swr50, 10.0));
        }
    }
    const double dbTop = Ceil5(high + 1);
    const double swrTop = std::ceil(swrHigh);
    auto* x = RoundAxis(QStringLiteral("frequency (MHz)"), sweep.band.lowMHz, sweep.band.highMHz);
    auto* db = Axis(QStringLiteral("gain (dBi), axial ratio (dB)"), 0, dbTop,
                    static_cast<int>(dbTop / 5) + 1);
    db->setLabelFormat(QStringLiteral("%.0f"));
    auto* swr = Axis(QStringLiteral("SWR on 50 \u03a9"), 1, swrTop, static_cast<int>(swrTop));
    swr->setLabelFormat(QStringLiteral("%.1f"));
    swr->setGridLineVisible(false);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(db, Qt::AlignLeft);
    chart->addAxis(swr, Qt::AlignRight);

    auto* gain = Line(QStringLiteral("gain (dBi)"), CurveLayoutPen(kFirst));
    auto* ratio = Line(QStringLiteral("axial ratio (dB)"), CurveLayoutPen(kSecond));
    auto* standing = Line(QStringLiteral("SWR"), CurveLayoutPen(kThird));
    for (const nec::SweepPoint& p : sweep.points) {
        gain->append(p.frequencyMHz, p.figures.axialGainDbi);
        if (std::isfinite(p.axialRatioDb)) {
            ratio->append(p.frequencyMHz, std::min(p.axialRatioDb, dbTop));
        }
        if (std::isfinite(p.figures.swr50)) {
            standing->append(p.frequencyMHz, std::min(p.figures.swr50, swrTop));
        }
    }
    Attach(*chart, gain, x, db);
    Attach(*chart, ratio, x, db);
    Attach(*chart, standing, x, swr);
    AddDesignLine(*chart, designMHz, sweep.band, x, db, 0, dbTop);

    // The band edges: marks on their curves where each figure crosses its limit, each shape its
    // own; an edge beyond the sweep has no mark, and the legend says so.
    double peak = -std::numeric_limits<double>::infinity();
    for (const nec::SweepPoint& p : sweep.points) {
        peak = std::max(peak, p.figures.axialGainDbi);
    }
    struct Edges {
        const std::optional<nec::Bandwidth>& band;
        const char* name;
        double level;
        QScatterSeries::MarkerShape shape;
        std::size_t curve;
        QValueAxis* axis;
    };
    const Edges edges[] = {{sweep.gainBand, "gain within 3 dB of its peak", peak - nec::kGainDropDb,
                            QScatterSeries::MarkerShapeTriangle, kFirst, db},
                           {sweep.axialRatioBand, "axial ratio \u2264 3 dB",
                            nec::kAxialRatioLimitDb, QScatterSeries::MarkerShapeRectangle, kSecond,
                            db},
                           {sweep.swrBand, "SWR \u2264 2", nec::kSwrLimit,
                            QScatterSeries::MarkerShapeCircle, kThird, swr}};
    for (const Edges& e : edges) {
        auto* marks = new QScatterSeries;
        marks->setName(
            QStringLiteral("%1: %2").arg(QString::fromUtf8(e.name), nec::BandText(e.band)));
        marks->setMarkerShape(e.shape);
        marks->setMarkerSize(kMarkerSize);
        marks->setColor(Qt::white);
        marks->setBorderColor(CurveColour(e.curve));
        QPen border = marks->pen();
        border.setWidthF(kThinWidthMm * 1.5 * kUnitsPerMm);
        border.setColor(CurveColour(e.curve));
        marks->setPen(border);
        if (e.band) {
            for (const auto& [mhz, open] : {std::pair{e.band->lowMHz, e.band->lowOpen},
                                            std::pair{e.band->highMHz, e.band->highOpen}}) {
                if (!open) {
                    marks->append(mhz, e.level);
                }
            }
        }
        Attach(*chart, marks, x, e.axis);
    }
    return chart;
}

std::unique_ptr<QChart> ImpedanceChart(const nec::SweepResult& sweep, double designMHz) {
    auto chart = std::make_unique<QChart>();
    StyleChart(*chart, QStringLiteral("Input impedance against frequency"));
    constexpr double kLine = 50;
    double low = 0;
    double high = kLine;
    for (const nec::SweepPoint& p : sweep.points) {
        const std::complex<double> z = p.figures.inputImpedanceOhm;
        low = std::min({low, z.real(), z.imag()});
        high = std::max({high, z.real(), z.imag()});
    }
    const double step = NiceStep(high - low);
    low = step * std::floor(low / step);
    high = step * std::ceil(high / step);
    auto* x = RoundAxis(QStringLiteral("frequency (MHz)"), sweep.band.lowMHz, sweep.band.highMHz);
    auto* y = Axis(QStringLiteral("impedance (\u03a9)"), low, high, 2);
    y->setTickType(QValueAxis::TicksDynamic);
    y->setTickAnchor(0);
    y->setTickInterval(step);
    y->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);

    auto* resistance = Line(QStringLiteral("R, resistance (\u03a9)"), CurveLayoutPen(kFirst));
    auto* reactance = Line(QStringLiteral("X, reactance (\u03a9)"), CurveLayoutPen(kSecond));
    for (const nec::SweepPoint& p : sweep.points) {
        resistance->append(p.frequencyMHz, p.figures.inputImpedanceOhm.real());
        reactance->append(p.frequencyMHz, p.figures.inputImpedanceOhm.imag());
    }
    Attach(*chart, resistance, x, y);
    Attach(*chart, reactance, x, y);
    auto* line = Line(QStringLiteral("50 \u03a9"), MarkPen(Qt::DotLine, QColor(90, 90, 90)));
    line->append(sweep.band.lowMHz, kLine);
    line->append(sweep.band.highMHz, kLine);
    Attach(*chart, line, x, y);
    AddDesignLine(*chart, designMHz, sweep.band, x, y, low, high);
    return chart;
}

std::unique_ptr<QChart> TurnsChart(const DesignRecord& design, int maxTurns,
                                   const std::vector<TurnsPoint>& simulated,
                                   TurnsEstimate necEstimate, const QString& necName,
                                   const QString& simulatedName) {
    auto chart = std::make_unique<QChart>();
    StyleChart(*chart, QStringLiteral("Gain against the number of turns"));
    auto* rule = Line(QStringLiteral("design rule (estimate)"), CurveLayoutPen(kFirst));
    // The NEC-derived curve stops where the estimate gives nothing and starts again after, as
    // pieces of one style under one legend entry: a line across the gap would claim a gain.
    std::vector<QLineSeries*> nec;
    bool necGap = true;
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (int n = 1; n <= maxTurns; ++n) {
        DesignRecord record = design;
        record.Turns = n;
        try {
            Recalculate(record);
        } catch (...) {
            necGap = true;
            continue; // a turn count the rule does not take leaves a gap
        }
        rule->append(n, record.GainDB);
        low = std::min(low, record.GainDB);
        high = std::max(high, record.GainDB);
        if (necEstimate) {
            const std::optional<double> gain = necEstimate(design, n);
            if (gain) {
                if (necGap) {
                    nec.push_back(Line(necName, CurveLayoutPen(kSecond)));
                }
                nec.back()->append(n, *gain);
                low = std::min(low, *gain);
                high = std::max(high, *gain);
            }
            necGap = !gain;
        }
    }
    auto* points = new QScatterSeries;
    points->setName(simulatedName);
    points->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    points->setMarkerSize(kMarkerSize - 1);
    points->setColor(Qt::white);
    points->setBorderColor(Qt::black);
    for (const TurnsPoint& p : simulated) {
        points->append(p.turns, p.gainDbi);
        low = std::min(low, p.gainDbi);
        high = std::max(high, p.gainDbi);
    }
    if (!std::isfinite(low)) {
        low = 0;
        high = 20;
    }
    auto* x = Axis(QStringLiteral("turns"), 0, maxTurns, 0);
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(0);
    x->setTickInterval(maxTurns > 20 ? 5 : 2);
    x->setLabelFormat(QStringLiteral("%.0f"));
    auto* y =
        Axis(QStringLiteral("gain along the axis (dBi)"), Floor5(low - 1), Ceil5(high + 1), 0);
    y->setTickCount(static_cast<int>((Ceil5(high + 1) - Floor5(low - 1)) / 5) + 1);
    y->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    Attach(*chart, rule, x, y);
    for (QLineSeries* piece : nec) {
        Attach(*chart, piece, x, y);
        if (piece != nec.front()) {
            chart->legend()->markers(piece).front()->setVisible(false);
        }
    }
    Attach(*chart, points, x, y);
    return chart;
}

int TurnsChartMaxTurns(int designTurns) noexcept {
    return std::clamp(2 * designTurns, kMinChartTurns, kMaxChartTurns);
}

} // namespace quillet::charts
