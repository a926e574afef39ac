// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ChartDrawing.h"

#include <QBrush>
#include <QFont>
#include <QPen>
#include <QPolygonF>

#include <optional>
#include <vector>

namespace quillet::charts {

// What a painted chart draws, in three layers, so that a test can take its curves apart from
// its text: the frame (grid, axes, scales), the text, and the curves with their marks.
enum class ChartLayer : unsigned { Frame = 1, Text = 2, Curves = 4 };
inline constexpr unsigned kAllLayers = 7;

// How a text is set: its font's em in millimetres, and whether bold. Set in Liberation Sans,
// the build sheet's face.
struct TextStyle {
    double emMm = 0;
    bool bold = false;
};
// A chart's title and labels, the sizes of the Qt Charts charts beside them (11 and 8 points).
inline constexpr double kMmPerPoint = 25.4 / 72;
inline constexpr TextStyle kTitleText{11 * kMmPerPoint, true};
inline constexpr TextStyle kLabelText{8 * kMmPerPoint, false};

// Where a painted chart draws: millimetres of the chart's own layout (kChartWidthMm x
// kChartHeightMm) from its top-left corner, y growing downward. Each piece belongs to a layer
// and is drawn only when that layer is asked for; every text's box is recorded, drawn or not.
// Without a painter nothing is drawn and only the boxes are recorded.
class ChartCanvas final {
public:
    ChartCanvas(QPainter* painter, unsigned layers) noexcept;

    void Line(QPointF from, QPointF to, const QPen& pen, ChartLayer layer);
    void Polyline(const QPolygonF& points, const QPen& pen, ChartLayer layer);
    void Path(const QPainterPath& path, const QPen& pen, const QBrush& brush, ChartLayer layer);
    // One line of text with its box's `alignment` point at `anchor` (for example
    // Qt::AlignRight | Qt::AlignVCenter puts the box's right middle there; Qt::AlignBaseline puts
    // the baseline there); returns the box.
    QRectF Text(QPointF anchor, const QString& text, TextStyle style, Qt::Alignment alignment);
    // The size of that text's box, and the distance from one baseline to the next.
    static QSizeF TextSize(const QString& text, TextStyle style);
    static double LineHeight(TextStyle style);
    const std::vector<QRectF>& TextBoxes() const noexcept { return textBoxes_; }

private:
    bool Draws(ChartLayer layer) const noexcept;
    QPainter* painter_;
    unsigned layers_;
    std::vector<QRectF> textBoxes_;
};

// A chart drawn with QPainter by our own code, through a ChartCanvas in the chart's layout.
class PaintedChart : public ChartDrawing {
public:
    void Paint(QPainter& painter, const QRectF& target) const final {
        PaintLayers(painter, target, kAllLayers);
    }
    // Paints only the layers asked for (ChartLayer values or-ed together).
    void PaintLayers(QPainter& painter, const QRectF& target, unsigned layers) const;
    std::vector<QRectF> TextBoxes(const QRectF& target) const final;
    // How the chart's layout in millimetres lands in `target`.
    static QTransform LayoutToTarget(const QRectF& target);

protected:
    virtual void Draw(ChartCanvas& canvas) const = 0;
};

// The marks that charts set on points, each its own shape: filled disc, open square, open
// triangle, open diamond and open circle, so that they read apart in black and white.
enum class MarkShape { Disc, Square, Triangle, Diamond, Ring };
inline constexpr double kMarkRadiusMm = 1.1;
void DrawMark(ChartCanvas& canvas, QPointF at, MarkShape shape, const QColor& colour,
              ChartLayer layer = ChartLayer::Curves);

// One entry of a chart's key: a sample of the line's pen (none for Qt::NoPen) with a mark on it
// when given, and the text.
struct ChartKey {
    QString text;
    QPen pen;
    std::optional<MarkShape> mark;
    QColor markColour = Qt::black;
};
// The keys in rows across `width` millimetres, each row centred: the height they take, and the
// painting from the top of `area`.
double KeysHeight(const std::vector<ChartKey>& keys, double widthMm);
void PaintKeys(ChartCanvas& canvas, const std::vector<ChartKey>& keys, const QRectF& area);

// Line styles and pens shared by every chart: curves in the order they take them, dark colours
// that print as distinct greys, each with its own dash so that it reads in black and white.
QPen CurvePen(std::size_t index, double widthMm);
inline constexpr double kCurveWidthMm = 0.42;
inline constexpr double kThinWidthMm = 0.21;
QColor CurveColour(std::size_t index);
// The grid's grey and the frame's.
inline const QColor kGridColour(200, 200, 200);
inline const QColor kFrameColour(90, 90, 90);

} // namespace quillet::charts
