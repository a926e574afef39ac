// SPDX-License-Identifier: GPL-3.0-or-later
#include "SmithChart.h"

#include "ChartTexts.h"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace quillet::charts {

namespace {

constexpr double kGridValues[] = {0.2, 0.5, 1, 2, 5};

// Layout in millimetres of the 160 x 110 mm chart.
constexpr double kMarginMm = 1.5;
constexpr double kTitleTopMm = 2;
constexpr double kBlockGapMm = 3;
constexpr double kRimLabelGapMm = 1;
constexpr double kAxisLabelOffsetMm = 0.5;
constexpr double kKeyLineMm = 7;
constexpr double kKeyGapMm = 1.5;
constexpr double kKeyLineSpacing = 1.35;
constexpr double kKeyIndentMm = 3;
// Room kept round a curve's ink where a label may not go.
constexpr double kClearanceMm = 0.4;
constexpr int kArcSteps = 96;

QString GridValue(double value) {
    return PlainNumber(value);
}

QString ReactanceLabel(double x) {
    return (x < 0 ? QStringLiteral("\u2212j") : QStringLiteral("+j")) + GridValue(std::abs(x));
}

// One line of the key: a curve's pen, a mark, the SWR circle's pen or plain text.
struct KeyLine {
    enum class Kind { Curve, Mark, MarkMore, Circle, Note } kind;
    QString text;
    QPen pen;
    MarkShape shape = MarkShape::Disc;
};

QPen SwrPen() {
    QPen pen(QColor(110, 110, 110), kThinWidthMm, Qt::DashLine);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

} // namespace

std::complex<double> ReflectionOf(std::complex<double> impedanceOhm, double referenceOhm) {
    return (impedanceOhm - referenceOhm) / (impedanceOhm + referenceOhm);
}

std::complex<double> ImpedanceOf(std::complex<double> reflection, double referenceOhm) {
    return referenceOhm * (1.0 + reflection) / (1.0 - reflection);
}

SmithCurve ImpedanceCurve(const QString& name, const std::vector<ImpedanceSample>& samples,
                          double referenceOhm, const QPen& pen) {
    SmithCurve curve{name, {}, pen, {}};
    for (const ImpedanceSample& s : samples) {
        curve.samples.push_back({s.frequencyMHz, ReflectionOf(s.impedanceOhm, referenceOhm)});
    }
    return curve;
}

std::optional<std::complex<double>> ReflectionAt(const SmithCurve& curve, double frequencyMHz) {
    const std::vector<SmithSample>& s = curve.samples;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i].frequencyMHz == frequencyMHz) {
            return s[i].reflection;
        }
        if (i > 0 && s[i - 1].frequencyMHz < frequencyMHz && frequencyMHz < s[i].frequencyMHz) {
            const double t = (frequencyMHz - s[i - 1].frequencyMHz) /
                             (s[i].frequencyMHz - s[i - 1].frequencyMHz);
            return s[i - 1].reflection + t * (s[i].reflection - s[i - 1].reflection);
        }
    }
    return std::nullopt;
}

SmithChart::SmithChart(QString title, double referenceOhm)
    : title_(std::move(title)), referenceOhm_(referenceOhm) {}

void SmithChart::AddCurve(SmithCurve curve) {
    curves_.push_back(std::move(curve));
}

namespace {

std::vector<KeyLine> KeyLines(const std::vector<SmithCurve>& curves,
                              const std::optional<double>& swr, double referenceOhm) {
    std::vector<KeyLine> lines;
    for (const SmithCurve& curve : curves) {
        lines.push_back({KeyLine::Kind::Curve, curve.name, curve.pen});
        for (const SmithMark& mark : curve.marks) {
            // Further lines of one mark's text follow under the first, without a shape.
            const QStringList texts = mark.text.split(QLatin1Char('\n'));
            for (qsizetype i = 0; i < texts.size(); ++i) {
                lines.push_back({i == 0 ? KeyLine::Kind::Mark : KeyLine::Kind::MarkMore, texts[i],
                                 curve.pen, mark.shape});
            }
        }
    }
    if (swr) {
        lines.push_back({KeyLine::Kind::Circle,
                         QStringLiteral("SWR %1 circle").arg(PlainNumber(*swr)), SwrPen()});
    }
    lines.push_back({KeyLine::Kind::Note,
                     QStringLiteral("normalised to %1 \u03a9").arg(PlainNumber(referenceOhm)),
                     QPen()});
    return lines;
}

double KeyWidth(const std::vector<KeyLine>& lines) {
    double width = 0;
    for (const KeyLine& line : lines) {
        const bool mark = line.kind == KeyLine::Kind::Mark || line.kind == KeyLine::Kind::MarkMore;
        const double indent = mark ? kKeyIndentMm : 0;
        const double sample = line.kind == KeyLine::Kind::Note ? 0 : kKeyLineMm + kKeyGapMm;
        width =
            std::max(width, indent + sample + ChartCanvas::TextSize(line.text, kLabelText).width());
    }
    return width;
}

} // namespace

SmithChart::Layout SmithChart::LayOut() const {
    const double titleHeight = ChartCanvas::TextSize(title_, kTitleText).height();
    const double keyWidth = KeyWidth(KeyLines(curves_, swrCircle_, referenceOhm_));
    QSizeF label;
    for (const double x : kGridValues) {
        const QSizeF size = ChartCanvas::TextSize(ReactanceLabel(-x), kLabelText);
        label = label.expandedTo(size);
    }
    const double top = kTitleTopMm + titleHeight + kBlockGapMm;
    const double bottom = kChartHeightMm - kMarginMm;
    const double left = kMarginMm;
    const double right = kChartWidthMm - kMarginMm - keyWidth - kBlockGapMm;
    const double aroundX = label.width() + kRimLabelGapMm;
    const double aroundY = label.height() + kRimLabelGapMm;
    const double radius =
        std::max(0.0, std::min((right - left) / 2 - aroundX, (bottom - top) / 2 - aroundY));
    Layout layout;
    layout.rim.centre = QPointF(left + aroundX + radius, (top + bottom) / 2);
    layout.rim.radius = radius;
    layout.keyLeft = layout.rim.centre.x() + radius + aroundX + kBlockGapMm;
    layout.keyTop = top;
    return layout;
}

SmithChart::Rim SmithChart::RimIn(const QRectF& target) const {
    const Layout layout = LayOut();
    const QTransform transform = LayoutToTarget(target);
    return {transform.map(layout.rim.centre), layout.rim.radius * transform.m11()};
}

QPointF SmithChart::PositionIn(const QRectF& target, std::complex<double> reflection) const {
    const Rim rim = RimIn(target);
    return rim.centre + QPointF(reflection.real(), -reflection.imag()) * rim.radius;
}

void SmithChart::Draw(ChartCanvas& canvas) const {
    const Layout layout = LayOut();
    const QPointF centre = layout.rim.centre;
    const double radius = layout.rim.radius;
    const auto at = [&](std::complex<double> g) {
        return centre + QPointF(g.real(), -g.imag()) * radius;
    };
    // A point without a finite reflection (a load of -50 ohms) has no place on the chart.
    const auto drawable = [](std::complex<double> g) {
        return std::isfinite(g.real()) && std::isfinite(g.imag());
    };
    canvas.Text(QPointF(kChartWidthMm / 2, kTitleTopMm), title_, kTitleText,
                Qt::AlignHCenter | Qt::AlignTop);

    // The curves' ink, stroked wider by the clearance, where no label may go.
    QPainterPath ink;
    for (const SmithCurve& curve : curves_) {
        QPainterPath line;
        for (const SmithSample& s : curve.samples) {
            if (drawable(s.reflection)) {
                line.elementCount() == 0 ? line.moveTo(at(s.reflection))
                                         : line.lineTo(at(s.reflection));
            }
        }
        QPainterPathStroker stroker;
        stroker.setWidth(curve.pen.widthF() + 2 * kClearanceMm);
        ink.addPath(stroker.createStroke(line));
        for (const SmithMark& mark : curve.marks) {
            if (!drawable(mark.reflection)) {
                continue;
            }
            const QPointF p = at(mark.reflection);
            ink.addEllipse(p, kMarkRadiusMm * 1.3 + kClearanceMm,
                           kMarkRadiusMm * 1.3 + kClearanceMm);
        }
    }
    // The SWR circle too, although it is part of the grid: a label on it reads badly.
    if (swrCircle_ && *swrCircle_ > 1) {
        const double g = (*swrCircle_ - 1) / (*swrCircle_ + 1);
        QPainterPath circle;
        circle.addEllipse(centre, g * radius, g * radius);
        QPainterPathStroker stroker;
        stroker.setWidth(kThinWidthMm + 2 * kClearanceMm);
        ink.addPath(stroker.createStroke(circle));
    }
    const auto free = [&ink](const QRectF& box) { return !ink.intersects(box); };

    // The grid: circles of constant resistance, arcs of constant reactance, the real axis.
    const QPen grid(kGridColour, kThinWidthMm);
    for (const double r : kGridValues) {
        QPainterPath circle;
        const double rr = radius / (1 + r);
        circle.addEllipse(at(r / (1 + r)), rr, rr);
        canvas.Path(circle, grid, Qt::NoBrush, ChartLayer::Frame);
    }
    for (const double magnitude : kGridValues) {
        for (const double x : {magnitude, -magnitude}) {
            // The circle of reactance x has its centre at 1 + j/x and radius 1/|x|; the part
            // inside the rim runs from where it meets the rim, through its point nearest the
            // chart's centre, to the open-circuit point 1.
            const std::complex<double> c(1, 1 / x);
            const double rc = 1 / std::abs(x);
            const std::complex<double> meet =
                (std::complex<double>(0, x) - 1.0) / (std::complex<double>(0, x) + 1.0);
            const std::complex<double> nearest = c - rc * c / std::abs(c);
            const double a0 = std::arg(meet - c);
            const double a1 = std::arg(std::complex<double>(1, 0) - c);
            const double am = std::arg(nearest - c);
            // Sweep from a0 to a1 the way that passes am.
            const auto wrap = [](double a) {
                while (a < 0) {
                    a += 2 * std::numbers::pi;
                }
                return std::fmod(a, 2 * std::numbers::pi);
            };
            double sweep = wrap(a1 - a0);
            if (wrap(am - a0) > sweep) {
                sweep -= 2 * std::numbers::pi;
            }
            QPolygonF arc;
            for (int step = 0; step <= kArcSteps; ++step) {
                const double a = a0 + sweep * step / kArcSteps;
                arc << at(c + rc * std::complex<double>(std::cos(a), std::sin(a)));
            }
            canvas.Polyline(arc, grid, ChartLayer::Frame);
            const QPointF unit(meet.real(), -meet.imag());
            const QString text = ReactanceLabel(x);
            const QSizeF size = ChartCanvas::TextSize(text, kLabelText);
            const QPointF p = centre + unit * (radius + kRimLabelGapMm);
            constexpr double kSide = 0.3;
            const double lx = unit.x() > kSide    ? p.x()
                              : unit.x() < -kSide ? p.x() - size.width()
                                                  : p.x() - size.width() / 2;
            const double ly = unit.y() > kSide    ? p.y()
                              : unit.y() < -kSide ? p.y() - size.height()
                                                  : p.y() - size.height() / 2;
            canvas.Text(QPointF(lx, ly), text, kLabelText, Qt::AlignLeft | Qt::AlignTop);
        }
    }
    canvas.Line(at(-1), at(1), grid, ChartLayer::Frame);
    QPainterPath rim;
    rim.addEllipse(centre, radius, radius);
    canvas.Path(rim, QPen(kFrameColour, kThinWidthMm * 1.5), Qt::NoBrush, ChartLayer::Frame);
    canvas.Text(at(-1) - QPointF(kRimLabelGapMm, 0), QStringLiteral("0"), kLabelText,
                Qt::AlignRight | Qt::AlignVCenter);
    canvas.Text(at(1) + QPointF(kRimLabelGapMm, 0), QStringLiteral("\u221e"), kLabelText,
                Qt::AlignLeft | Qt::AlignVCenter);
    if (swrCircle_ && *swrCircle_ > 1) {
        const double g = (*swrCircle_ - 1) / (*swrCircle_ + 1);
        QPainterPath circle;
        circle.addEllipse(centre, g * radius, g * radius);
        canvas.Path(circle, SwrPen(), Qt::NoBrush, ChartLayer::Frame);
    }

    // The resistance labels where their circles cross the real axis, on whichever side of it
    // and of the crossing is clear of the curves; else at the circle's top or bottom.
    for (const double r : kGridValues) {
        const QString text = GridValue(r);
        const QSizeF size = ChartCanvas::TextSize(text, kLabelText);
        const QPointF cross = at((r - 1) / (r + 1));
        const double d = kAxisLabelOffsetMm;
        const double rr = radius / (1 + r);
        const QPointF circleCentre = at(r / (1 + r));
        const QRectF candidates[] = {
            QRectF(cross + QPointF(d, -d - size.height()), size),
            QRectF(cross + QPointF(d, d), size),
            QRectF(cross + QPointF(-d - size.width(), -d - size.height()), size),
            QRectF(cross + QPointF(-d - size.width(), d), size),
            QRectF(circleCentre + QPointF(-size.width() / 2, -rr - d - size.height()), size),
            QRectF(circleCentre + QPointF(-size.width() / 2, rr + d), size),
        };
        for (const QRectF& box : candidates) {
            if (free(box)) {
                canvas.Text(box.topLeft(), text, kLabelText, Qt::AlignLeft | Qt::AlignTop);
                break;
            }
        }
    }

    // The curves and their marks.
    for (const SmithCurve& curve : curves_) {
        QPolygonF line;
        for (const SmithSample& s : curve.samples) {
            if (drawable(s.reflection)) {
                line << at(s.reflection);
            }
        }
        canvas.Polyline(line, curve.pen, ChartLayer::Curves);
        for (const SmithMark& mark : curve.marks) {
            if (drawable(mark.reflection)) {
                DrawMark(canvas, at(mark.reflection), mark.shape, curve.pen.color());
            }
        }
    }

    // The key.
    const double lineHeight = ChartCanvas::TextSize(QStringLiteral("0"), kLabelText).height();
    double y = layout.keyTop + lineHeight / 2;
    for (const KeyLine& line : KeyLines(curves_, swrCircle_, referenceOhm_)) {
        double x = layout.keyLeft;
        switch (line.kind) {
        case KeyLine::Kind::Curve:
        case KeyLine::Kind::Circle:
            canvas.Line(QPointF(x, y), QPointF(x + kKeyLineMm, y), line.pen,
                        line.kind == KeyLine::Kind::Curve ? ChartLayer::Curves : ChartLayer::Frame);
            x += kKeyLineMm + kKeyGapMm;
            break;
        case KeyLine::Kind::Mark:
        case KeyLine::Kind::MarkMore:
            x += kKeyIndentMm;
            if (line.kind == KeyLine::Kind::Mark) {
                DrawMark(canvas, QPointF(x + kKeyLineMm / 2, y), line.shape, line.pen.color());
            }
            x += kKeyLineMm + kKeyGapMm;
            break;
        case KeyLine::Kind::Note:
            y += lineHeight * (kKeyLineSpacing - 1);
            break;
        }
        canvas.Text(QPointF(x, y), line.text, kLabelText, Qt::AlignLeft | Qt::AlignVCenter);
        y += lineHeight * kKeyLineSpacing;
    }
}

} // namespace quillet::charts
