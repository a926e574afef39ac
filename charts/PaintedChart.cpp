// SPDX-License-Identifier: GPL-3.0-or-later
#include "PaintedChart.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace quillet::charts {

namespace {

// Text is laid out in tenths of a millimetre: a font's pixel size is a whole number, and a
// tenth keeps an 8-point label (2.82 mm) within 1 % of its size.
constexpr double kTextUnitsPerMm = 10;

QFont FontOf(TextStyle style) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(static_cast<int>(std::lround(style.emMm * kTextUnitsPerMm)));
    font.setBold(style.bold);
    // The chart is scaled to every device after the layout: glyphs hinted for one pixel grid
    // would change the text's width on another.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

struct CurveStyle {
    Qt::PenStyle line;
    QColor colour;
};
const CurveStyle kCurveStyles[] = {{Qt::SolidLine, QColor(0, 0, 0)},
                                   {Qt::DashLine, QColor(0, 60, 150)},
                                   {Qt::DotLine, QColor(160, 0, 0)},
                                   {Qt::DashDotLine, QColor(0, 110, 0)}};

} // namespace

ChartCanvas::ChartCanvas(QPainter* painter, unsigned layers) noexcept
    : painter_(painter), layers_(layers) {}

bool ChartCanvas::Draws(ChartLayer layer) const noexcept {
    return painter_ != nullptr && (layers_ & static_cast<unsigned>(layer)) != 0;
}

void ChartCanvas::Line(QPointF from, QPointF to, const QPen& pen, ChartLayer layer) {
    if (Draws(layer)) {
        painter_->setPen(pen);
        painter_->drawLine(from, to);
    }
}

void ChartCanvas::Polyline(const QPolygonF& points, const QPen& pen, ChartLayer layer) {
    if (Draws(layer)) {
        painter_->setPen(pen);
        painter_->drawPolyline(points);
    }
}

void ChartCanvas::Path(const QPainterPath& path, const QPen& pen, const QBrush& brush,
                       ChartLayer layer) {
    if (Draws(layer)) {
        painter_->setPen(pen);
        painter_->setBrush(brush);
        painter_->drawPath(path);
        painter_->setBrush(Qt::NoBrush);
    }
}

QSizeF ChartCanvas::TextSize(const QString& text, TextStyle style) {
    const QFontMetricsF metrics(FontOf(style));
    return QSizeF(metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent()) /
           kTextUnitsPerMm;
}

double ChartCanvas::LineHeight(TextStyle style) {
    return QFontMetricsF(FontOf(style)).lineSpacing() / kTextUnitsPerMm;
}

QRectF ChartCanvas::Text(QPointF anchor, const QString& text, TextStyle style,
                         Qt::Alignment alignment) {
    const QSizeF size = TextSize(text, style);
    QPointF topLeft = anchor;
    if (alignment & Qt::AlignRight) {
        topLeft.rx() -= size.width();
    } else if (alignment & Qt::AlignHCenter) {
        topLeft.rx() -= size.width() / 2;
    }
    if (alignment & Qt::AlignBaseline) {
        topLeft.ry() -= QFontMetricsF(FontOf(style)).ascent() / kTextUnitsPerMm;
    } else if (alignment & Qt::AlignBottom) {
        topLeft.ry() -= size.height();
    } else if (alignment & Qt::AlignVCenter) {
        topLeft.ry() -= size.height() / 2;
    }
    const QRectF box(topLeft, size);
    textBoxes_.push_back(box);
    if (Draws(ChartLayer::Text)) {
        const QFont font = FontOf(style);
        painter_->save();
        painter_->scale(1 / kTextUnitsPerMm, 1 / kTextUnitsPerMm);
        painter_->setFont(font);
        painter_->setPen(Qt::black);
        const QPointF baseline(box.left(),
                               box.top() + QFontMetricsF(font).ascent() / kTextUnitsPerMm);
        painter_->drawText(baseline * kTextUnitsPerMm, text);
        painter_->restore();
    }
    return box;
}

QTransform PaintedChart::LayoutToTarget(const QRectF& target) {
    const double scale = std::min(target.width() / kChartWidthMm, target.height() / kChartHeightMm);
    const QPointF offset((target.width() - kChartWidthMm * scale) / 2,
                         (target.height() - kChartHeightMm * scale) / 2);
    QTransform transform;
    transform.translate(target.left() + offset.x(), target.top() + offset.y());
    transform.scale(scale, scale);
    return transform;
}

void PaintedChart::PaintLayers(QPainter& painter, const QRectF& target, unsigned layers) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(LayoutToTarget(target), true);
    ChartCanvas canvas(&painter, layers);
    Draw(canvas);
    painter.restore();
}

std::vector<QRectF> PaintedChart::TextBoxes(const QRectF& target) const {
    ChartCanvas canvas(nullptr, 0);
    Draw(canvas);
    const QTransform transform = LayoutToTarget(target);
    std::vector<QRectF> boxes;
    std::transform(canvas.TextBoxes().begin(), canvas.TextBoxes().end(), std::back_inserter(boxes),
                   [&transform](const QRectF& box) { return transform.mapRect(box); });
    return boxes;
}

namespace {

QPainterPath MarkPath(QPointF at, MarkShape shape) {
    QPainterPath path;
    const double r = kMarkRadiusMm;
    switch (shape) {
    case MarkShape::Disc:
    case MarkShape::Ring:
        path.addEllipse(at, r, r);
        break;
    case MarkShape::Square:
        path.addRect(QRectF(at - QPointF(r, r) * 0.85, QSizeF(r, r) * 1.7));
        break;
    case MarkShape::Triangle:
        path.moveTo(at + QPointF(0, -r * 1.15));
        path.lineTo(at + QPointF(r * 1.05, r * 0.75));
        path.lineTo(at + QPointF(-r * 1.05, r * 0.75));
        path.closeSubpath();
        break;
    case MarkShape::Diamond:
        path.moveTo(at + QPointF(0, -r * 1.2));
        path.lineTo(at + QPointF(r * 1.2, 0));
        path.lineTo(at + QPointF(0, r * 1.2));
        path.lineTo(at + QPointF(-r * 1.2, 0));
        path.closeSubpath();
        break;
    }
    return path;
}

constexpr double kKeyLineMm = 7;
constexpr double kKeyGapMm = 1.5;
constexpr double kKeySpacingMm = 5;
constexpr double kKeyRowSpacing = 1.3;

double KeyWidth(const ChartKey& key) {
    return kKeyLineMm + kKeyGapMm + ChartCanvas::TextSize(key.text, kLabelText).width();
}

// The keys of each row, by index, in rows no wider than `widthMm`.
std::vector<std::vector<std::size_t>> KeyRows(const std::vector<ChartKey>& keys, double widthMm) {
    std::vector<std::vector<std::size_t>> rows;
    double used = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const double width = KeyWidth(keys[i]);
        if (rows.empty() || used + kKeySpacingMm + width > widthMm) {
            rows.emplace_back();
            used = -kKeySpacingMm;
        }
        rows.back().push_back(i);
        used += kKeySpacingMm + width;
    }
    return rows;
}

double KeyPitch() {
    return ChartCanvas::TextSize(QStringLiteral("0"), kLabelText).height() * kKeyRowSpacing;
}

} // namespace

void DrawMark(ChartCanvas& canvas, QPointF at, MarkShape shape, const QColor& colour,
              ChartLayer layer) {
    const QBrush fill = shape == MarkShape::Disc ? QBrush(colour) : QBrush(Qt::white);
    QPen outline(colour, kThinWidthMm * 1.5);
    outline.setJoinStyle(Qt::MiterJoin);
    canvas.Path(MarkPath(at, shape), outline, fill, layer);
}

double KeysHeight(const std::vector<ChartKey>& keys, double widthMm) {
    return static_cast<double>(KeyRows(keys, widthMm).size()) * KeyPitch();
}

void PaintKeys(ChartCanvas& canvas, const std::vector<ChartKey>& keys, const QRectF& area) {
    double y = area.top() + KeyPitch() / 2;
    for (const std::vector<std::size_t>& row : KeyRows(keys, area.width())) {
        double width = -kKeySpacingMm;
        for (const std::size_t i : row) {
            width += kKeySpacingMm + KeyWidth(keys[i]);
        }
        double x = area.left() + (area.width() - width) / 2;
        for (const std::size_t i : row) {
            const ChartKey& key = keys[i];
            if (key.pen.style() != Qt::NoPen) {
                canvas.Line(QPointF(x, y), QPointF(x + kKeyLineMm, y), key.pen, ChartLayer::Curves);
            }
            if (key.mark) {
                DrawMark(canvas, QPointF(x + kKeyLineMm / 2, y), *key.mark, key.markColour);
            }
            const QRectF box = canvas.Text(QPointF(x + kKeyLineMm + kKeyGapMm, y), key.text,
                                           kLabelText, Qt::AlignLeft | Qt::AlignVCenter);
            x = box.right() + kKeySpacingMm;
        }
        y += KeyPitch();
    }
}

QColor CurveColour(std::size_t index) {
    return kCurveStyles[index % std::size(kCurveStyles)].colour;
}

QPen CurvePen(std::size_t index, double widthMm) {
    const CurveStyle& style = kCurveStyles[index % std::size(kCurveStyles)];
    QPen pen(style.colour, widthMm, style.line);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

} // namespace quillet::charts
