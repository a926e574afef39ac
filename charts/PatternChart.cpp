// SPDX-License-Identifier: GPL-3.0-or-later
#include "PatternChart.h"

#include "ChartTexts.h"
#include "PerformanceTable.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quillet::charts {

namespace {

constexpr double kPlanePhisDeg[] = {0, 90};
constexpr int kSpokeStepDeg = 30;
constexpr int kHalfTurnDeg = 180;
constexpr double kDbStep = 5;

// Layout in millimetres of the 160 x 110 mm chart.
constexpr double kMarginMm = 1;
constexpr double kTitleTopMm = 2;
constexpr double kLineGapMm = 0.6;
constexpr double kBlockGapMm = 2;
constexpr double kRimLabelGapMm = 1.2;
constexpr double kTickMm = 1.2;
constexpr double kRulerGapMm = 2.5;

enum Curve : std::size_t { kTotal = 0, kRight = 1, kLeft = 2 };

double Ceil5(double value) {
    return kDbStep * std::ceil(value / kDbStep);
}

// The unit vector of a direction `angleDeg` from the axis, the axis pointing up and positive
// angles to the right.
QPointF Direction(double angleDeg) {
    const double a = angleDeg * std::numbers::pi / kHalfTurnDeg;
    return {std::sin(a), -std::cos(a)};
}

QPen EdgePen() {
    QPen pen(Qt::black, kThinWidthMm, Qt::DashDotLine);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

QString AngleLabel(int degrees) {
    if (std::abs(degrees) == kHalfTurnDeg) {
        return QStringLiteral("\u00b1180\u00b0");
    }
    return SignedNumber(degrees, 0) + QStringLiteral("\u00b0");
}

// Where a label of `size` goes so that its box just clears the circle of radius `radius` in the
// direction `unit`: the box's corner or edge nearest the centre on that circle.
QPointF RimLabelTopLeft(QPointF centre, double radius, QPointF unit, QSizeF size) {
    const QPointF at = centre + unit * radius;
    constexpr double kSide = 0.3; // beyond this the label sits to that side of its point
    const double x = unit.x() > kSide    ? at.x()
                     : unit.x() < -kSide ? at.x() - size.width()
                                         : at.x() - size.width() / 2;
    const double y = unit.y() > kSide    ? at.y()
                     : unit.y() < -kSide ? at.y() - size.height()
                                         : at.y() - size.height() / 2;
    return {x, y};
}

} // namespace

PatternChart::PatternChart(const std::vector<nec::PatternSample>& pattern, double frequencyMHz)
    : frequencyMHz_(frequencyMHz) {
    double peak = -std::numeric_limits<double>::infinity();
    for (const nec::PatternSample& s : pattern) {
        peak = std::max(peak, s.totalGainDbi);
    }
    top_ = std::isfinite(peak) ? Ceil5(peak) : 0;
    for (const double phi : kPlanePhisDeg) {
        Plane plane;
        plane.phiDeg = phi;
        plane.points = nec::PatternPlaneAt(pattern, phi);
        plane.edges = nec::HalfPowerEdgesOf(plane.points);
        planes_.push_back(std::move(plane));
    }
}

QString PatternChart::Title() const {
    if (std::isfinite(frequencyMHz_)) {
        return QStringLiteral("Radiation pattern at %1, planes through the axis")
            .arg(nec::FrequencyText(frequencyMHz_));
    }
    return QStringLiteral("Radiation pattern, planes through the axis");
}

void PatternChart::Draw(ChartCanvas& canvas) const {
    const double lineHeight = ChartCanvas::TextSize(QStringLiteral("0"), kLabelText).height();
    const QRectF title = canvas.Text(QPointF(kChartWidthMm / 2, kTitleTopMm), Title(), kTitleText,
                                     Qt::AlignHCenter | Qt::AlignTop);

    // The keys along the bottom.
    const std::vector<ChartKey> keys{
        {QStringLiteral("total gain"), CurvePen(kTotal, kCurveWidthMm), {}, Qt::black},
        {QStringLiteral("right-hand circular (RHCP)"),
         CurvePen(kRight, kCurveWidthMm),
         {},
         Qt::black},
        {QStringLiteral("left-hand circular (LHCP)"),
         CurvePen(kLeft, kCurveWidthMm),
         {},
         Qt::black},
        {QStringLiteral("\u22123 dB points"), EdgePen(), MarkShape::Ring, Qt::black}};
    const double keysHeight = KeysHeight(keys, kChartWidthMm - 2 * kMarginMm);
    const double keysTop = kChartHeightMm - kMarginMm - keysHeight;
    PaintKeys(canvas, keys, QRectF(kMarginMm, keysTop, kChartWidthMm - 2 * kMarginMm, keysHeight));

    // Each plane in its half of the width: two caption lines above, the angle axis's title
    // below, and in between the plot with its angle labels round the rim; the whole block
    // centred between the title and the keys.
    const QString axisTitle = QStringLiteral("angle from the axis (\u00b0)");
    const QSizeF angleLabel = ChartCanvas::TextSize(AngleLabel(-90), kLabelText);
    const int rings = static_cast<int>(kRangeDb / kRingStepDb);
    double ringLabelWidth = 0;
    for (int ring = 0; ring <= rings; ++ring) {
        ringLabelWidth = std::max(
            ringLabelWidth,
            ChartCanvas::TextSize(SignedNumber(top_ - ring * kRingStepDb, 0), kLabelText).width());
    }
    const QString scaleTitle = QStringLiteral("gain (dBi)");
    const double cellWidth = kChartWidthMm / static_cast<double>(planes_.size());
    const double left = kMarginMm + ringLabelWidth + kLineGapMm + kTickMm + kRulerGapMm +
                        angleLabel.width() + kRimLabelGapMm;
    const double right = angleLabel.width() + kRimLabelGapMm + kMarginMm;
    // Above and below the plot: two caption lines, the angle labels round the rim, the axis's
    // title.
    const double above =
        2 * lineHeight + kLineGapMm + kBlockGapMm + angleLabel.height() + kRimLabelGapMm;
    const double below = angleLabel.height() + kRimLabelGapMm + kLineGapMm + lineHeight;
    const double spaceTop = title.bottom() + kBlockGapMm;
    const double spaceBottom = keysTop - kBlockGapMm;
    const double radius =
        std::min(cellWidth - left - right, spaceBottom - spaceTop - above - below) / 2;
    const double blockTop = spaceTop + (spaceBottom - spaceTop - above - below - 2 * radius) / 2;
    const double captionTop = blockTop;
    const double cy = blockTop + above + radius;
    const double axisTitleBottom = cy + radius + below;

    for (std::size_t index = 0; index < planes_.size(); ++index) {
        const Plane& plane = planes_[index];
        const double cellLeft = cellWidth * static_cast<double>(index);
        const double cx = cellLeft + left + radius + (cellWidth - left - right - 2 * radius) / 2;
        const QPointF centre(cx, cy);
        const auto at = [&](double angleDeg, double gainDbi) {
            const double r =
                radius * (std::clamp(gainDbi, FloorDbi(), top_) - FloorDbi()) / kRangeDb;
            return centre + Direction(angleDeg) * r;
        };

        // The grid: rings every 10 dB, spokes every 30 degrees, the rim darker.
        const QPen grid(kGridColour, kThinWidthMm);
        for (int ring = 1; ring < rings; ++ring) {
            const double r = radius * (rings - ring) / rings;
            QPainterPath circle;
            circle.addEllipse(centre, r, r);
            canvas.Path(circle, grid, Qt::NoBrush, ChartLayer::Frame);
        }
        for (int degrees = kSpokeStepDeg - kHalfTurnDeg; degrees <= kHalfTurnDeg;
             degrees += kSpokeStepDeg) {
            const double angle = degrees;
            canvas.Line(centre, centre + Direction(angle) * radius, grid, ChartLayer::Frame);
            const QString label = AngleLabel(degrees);
            const QSizeF size = ChartCanvas::TextSize(label, kLabelText);
            canvas.Text(RimLabelTopLeft(centre, radius + kRimLabelGapMm, Direction(angle), size),
                        label, kLabelText, Qt::AlignLeft | Qt::AlignTop);
        }
        QPainterPath rim;
        rim.addEllipse(centre, radius, radius);
        canvas.Path(rim, QPen(kFrameColour, kThinWidthMm), Qt::NoBrush, ChartLayer::Frame);

        // The dB scale: a ruler left of the plot, a tick at the height of each ring's top.
        const double rulerX = cx - radius - kRimLabelGapMm - angleLabel.width() - kRulerGapMm;
        const QPen frame(kFrameColour, kThinWidthMm);
        canvas.Line(QPointF(rulerX, cy - radius), QPointF(rulerX, cy), frame, ChartLayer::Frame);
        for (int ring = 0; ring <= rings; ++ring) {
            const double y = cy - radius * (rings - ring) / rings;
            canvas.Line(QPointF(rulerX - kTickMm, y), QPointF(rulerX, y), frame, ChartLayer::Frame);
            canvas.Text(QPointF(rulerX - kTickMm - kLineGapMm, y),
                        SignedNumber(top_ - ring * kRingStepDb, 0), kLabelText,
                        Qt::AlignRight | Qt::AlignVCenter);
        }
        canvas.Text(QPointF(rulerX - kTickMm - kLineGapMm - ringLabelWidth,
                            cy - radius - angleLabel.height() / 2 - kRimLabelGapMm),
                    scaleTitle, kLabelText, Qt::AlignLeft | Qt::AlignBottom);

        // Captions above, the angle axis's title below.
        const QString phi = PlainNumber(plane.phiDeg);
        const QString other = PlainNumber(plane.phiDeg + kHalfTurnDeg);
        canvas.Text(
            QPointF(cx, captionTop),
            QStringLiteral("plane \u03c6 %1\u00b0 (+) and %2\u00b0 (\u2212)").arg(phi, other),
            kLabelText, Qt::AlignHCenter | Qt::AlignTop);
        const nec::HalfPowerEdges& edges = plane.edges;
        const QString width =
            std::isfinite(edges.WidthDeg())
                ? QStringLiteral("3 dB beamwidth %1\u00b0 (%2\u00b0 to %3\u00b0)")
                      .arg(PlainNumber(edges.WidthDeg(), 1), SignedNumber(edges.lowDeg, 1),
                           SignedNumber(edges.highDeg, 1))
                : QStringLiteral("3 dB beamwidth: the gain stays within 3 dB");
        canvas.Text(QPointF(cx, captionTop + lineHeight + kLineGapMm), width, kLabelText,
                    Qt::AlignHCenter | Qt::AlignTop);
        canvas.Text(QPointF(cx, axisTitleBottom), axisTitle, kLabelText,
                    Qt::AlignHCenter | Qt::AlignBottom);

        // The curves, the total gain last so that it lies on top.
        if (plane.points.empty()) {
            continue;
        }
        for (const Curve curve : {kLeft, kRight, kTotal}) {
            QPolygonF line;
            for (const nec::PlanePoint& p : plane.points) {
                const double gain = curve == kTotal   ? p.totalGainDbi
                                    : curve == kRight ? p.rhcpDbi
                                                      : p.lhcpDbi;
                line << at(p.angleDeg, gain);
            }
            canvas.Polyline(line, CurvePen(curve, kCurveWidthMm), ChartLayer::Curves);
        }
        const auto axis =
            std::find_if(plane.points.begin(), plane.points.end(),
                         [](const nec::PlanePoint& p) { return std::abs(p.angleDeg) < 1e-3; });
        if (axis == plane.points.end()) {
            continue;
        }
        for (const double edge : {edges.lowDeg, edges.highDeg}) {
            if (!std::isfinite(edge)) {
                continue;
            }
            canvas.Line(centre, centre + Direction(edge) * radius, EdgePen(), ChartLayer::Curves);
            DrawMark(canvas, at(edge, axis->totalGainDbi - nec::kHalfPowerDropDb), MarkShape::Ring,
                     Qt::black);
        }
    }
}

} // namespace quillet::charts
