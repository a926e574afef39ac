// SPDX-License-Identifier: GPL-3.0-or-later
#include "SideView.h"

#include "SheetMarks.h"

#include <array>
#include <cmath>
#include <utility>

namespace quillet {

namespace {

constexpr double kOutlineMm = 0.35;
constexpr double kDimensionMm = 0.15;
// Room right of the view for the dimension lines and their values.
constexpr double kDimensionsMm = 80;
// Room below the view for the connector, the values and the gauge.
constexpr double kBelowMm = 70;
constexpr double kGaugeWidthMm = 60;
// Points drawn per turn of the conductor: a chord of a turn of 1/64 strays from the circle by
// 0.12 % of its radius, below a stroke's width for any helix that fits the page.
constexpr int kPointsPerTurn = 64;
// The connector under the backplane: a flange and a body, as a panel socket (N or SMA) looks.
constexpr double kFlangeMm = 18;
constexpr double kFlangeThickMm = 2;
constexpr double kBodyMm = 10;
constexpr double kBodyLongMm = 14;

void Line(std::vector<SheetItem>& items, QPointF a, QPointF b, double width) {
    items.emplace_back(SheetLine{a, b, width});
}

void Text(std::vector<SheetItem>& items, QPointF at, const QString& text, bool bold = false) {
    items.emplace_back(SheetText{at, text, kBodyTextMm, TextAlign::Left, bold});
}

QString Mm(double value) {
    return QStringLiteral("%1 mm").arg(QString::number(value, 'f', 2));
}

// A vertical dimension at page x from y1 down to y2: extension lines from `from` (the object's
// page x) to beyond the dimension line, the line itself with a slash at each end, and the text.
void Dimension(std::vector<SheetItem>& items, double from, double x, double y1, double y2,
               const QString& text, double textAt = 0.5) {
    const double out = x > from ? 2 : -2;
    Line(items, {from, y1}, {x + out, y1}, kDimensionMm);
    Line(items, {from, y2}, {x + out, y2}, kDimensionMm);
    Line(items, {x, y1}, {x, y2}, kDimensionMm);
    for (double y : {y1, y2}) {
        Line(items, {x - 1, y + 1}, {x + 1, y - 1}, kDimensionMm);
    }
    Text(items, {x + 3, y1 + (y2 - y1) * textAt + kBodyTextMm * 0.35}, text);
}

double ScaleFor(double width, double height, QSizeF room) noexcept {
    // 1:1, 1:2, 1:5, 1:10, ...: a builder can read a reduced view with a ruler.
    double decade = 1;
    for (int power = 0; power < 6; ++power, decade *= 10) {
        for (double step : {1.0, 2.0, 5.0}) {
            const double k = step * decade;
            if (width / k <= room.width() && height / k <= room.height()) {
                return 1 / k;
            }
        }
    }
    return 1e-6;
}

} // namespace

SheetPage SideViewPage(const MatchingSection& section, double backplaneMm, const SheetPaper& paper,
                       SideViewPlacement* placement) {
    const QRectF area = PrintableArea(paper);
    SheetPage page{paper.size, QRectF(), {}, {}};
    auto& items = page.items;
    const double h = section.low.heightMm;
    const double s = section.turnSpacingMm;
    const double overall = section.turns * s;
    const double r = section.helixRadiusMm;

    const QSizeF room(area.width() - kDimensionsMm, area.height() - kTitleTextMm * 3 - kBelowMm);
    const double k = ScaleFor(backplaneMm, overall, room);
    const double axisX = area.left() + room.width() / 2;
    const double baseY = area.top() + kTitleTextMm * 3 + overall * k;
    const auto at = [&](double x, double z) { return QPointF(axisX + x * k, baseY - z * k); };

    const QString scaleText = k == 1 ? QStringLiteral("full scale (1:1)")
                                     : QStringLiteral("scale 1:%1").arg(QString::number(1 / k));
    items.emplace_back(SheetText{QPointF(area.left(), area.top() + kTitleTextMm + 1),
                                 QStringLiteral("Side view of the matched helix, ") + scaleText,
                                 kTitleTextMm, TextAlign::Left, true});

    // The backplane edge-on: its front face is z = 0, where every height is measured from.
    Line(items, at(-backplaneMm / 2, 0), at(backplaneMm / 2, 0), kOutlineMm);
    // The conductor from the feed point: the feed post, then the winding seen from the side.
    const PathPoint feed = PathPointMm(section, 0);
    Line(items, at(feed.x, 0), at(feed.x, h), kOutlineMm);
    const int points = int(std::ceil(section.turns * kPointsPerTurn));
    QPointF last = at(feed.x, h);
    for (int i = 1; i <= points; ++i) {
        const PathPoint p = PathPointMm(section, section.turns * i / points);
        const QPointF next = at(p.x, p.z);
        Line(items, last, next, kOutlineMm);
        last = next;
    }
    // The connector behind the backplane, centred under the feed point.
    const QPointF socket = at(feed.x, 0);
    const double flange = kFlangeMm * k / 2;
    const double body = kBodyMm * k / 2;
    const std::array<QPointF, 4> flangeBox{
        socket + QPointF(-flange, kOutlineMm), socket + QPointF(flange, kOutlineMm),
        socket + QPointF(flange, kOutlineMm + kFlangeThickMm * k),
        socket + QPointF(-flange, kOutlineMm + kFlangeThickMm * k)};
    const std::array<QPointF, 4> bodyBox{flangeBox[3] + QPointF(flange - body, 0),
                                         flangeBox[3] + QPointF(flange + body, 0),
                                         flangeBox[3] + QPointF(flange + body, kBodyLongMm * k),
                                         flangeBox[3] + QPointF(flange - body, kBodyLongMm * k)};
    for (const auto& box : {flangeBox, bodyBox}) {
        for (std::size_t i = 0; i < box.size(); ++i) {
            Line(items, box[i], box[(i + 1) % box.size()], kDimensionMm);
        }
    }
    Text(items, bodyBox[2] + QPointF(2, 0), QStringLiteral("connector at the feed point"));
    // The conductor that h was found for: the line's impedance, and so h, follows its
    // cross-section.
    Text(items, bodyBox[2] + QPointF(2, LineHeight(kBodyTextMm)),
         QStringLiteral("conductor: ") + ConductorText(section.conductor));

    // The dimensions, right of the view: the overall height from the backplane to the top
    // end's centre, one turn S, and h (which is also the feed post's length) near the bottom.
    const double right = axisX + backplaneMm * k / 2;
    const double rightOfHelix = axisX + r * k;
    // The overall height nearest, its value a third of the way up: clear of S's extension
    // lines (a turn from the top) and h's (at the bottom) that run past it further out.
    Dimension(items, rightOfHelix, right + 6, baseY - overall * k, baseY,
              QStringLiteral("overall height ") + Mm(overall), 2.0 / 3);
    Dimension(items, rightOfHelix, right + 50, baseY - section.turns * s * k,
              baseY - (section.turns - 1) * s * k, QStringLiteral("S ") + Mm(s));
    Dimension(items, at(feed.x, 0).x(), right + 50, baseY - h * k, baseY,
              QStringLiteral("h ") + Mm(h));

    // The values, below the connector.
    double y = baseY + (kFlangeThickMm + kBodyLongMm) * k + 10;
    const std::array<QString, 5> values{
        QStringLiteral("h, the low section's centre above the backplane: ") + Mm(h),
        QStringLiteral("feed post, backplane to the low section's centre: ") +
            Mm(FeedPostHeightMm(section)),
        QStringLiteral("gap under the low section's conductor: ") + Mm(LowSectionGapMm(section)),
        QStringLiteral("S, one turn: ") + Mm(s),
        QStringLiteral("overall height, backplane to the top end's centre: ") + Mm(overall)};
    for (const QString& value : values) {
        Text(items, {area.left(), y}, value);
        y += LineHeight(kBodyTextMm);
    }

    // The height gauge, always full scale: stood on the backplane beside the low section, its
    // top edge is level with the conductor's centre (h is a centre height, not the gap under it).
    y += 4;
    // Wrapped to the paper: the smallest paper is narrower than these lines.
    const std::array<std::pair<QString, bool>, 2> gaugeTexts{
        std::pair{
            QStringLiteral("Height gauge, cut out along the lines: exactly h = %1 tall").arg(Mm(h)),
            true},
        std::pair{QStringLiteral("Stand it beside the low section: the conductor's centre is "
                                 "level with its top edge."),
                  false}};
    for (const auto& [text, bold] : gaugeTexts) {
        for (const QString& line : WrapText(text, area.width(), kBodyTextMm, bold)) {
            Text(items, {area.left(), y}, line, bold);
            y += LineHeight(kBodyTextMm);
        }
    }
    y -= LineHeight(kBodyTextMm);
    const QPointF gauge(area.left() + 2, y + 4);
    const std::array<QPointF, 4> strip{gauge, gauge + QPointF(kGaugeWidthMm, 0),
                                       gauge + QPointF(kGaugeWidthMm, h), gauge + QPointF(0, h)};
    for (std::size_t i = 0; i < strip.size(); ++i) {
        Line(items, strip[i], strip[(i + 1) % strip.size()], kMarkStrokeMm);
    }
    if (placement) {
        *placement = SideViewPlacement{k, axisX, baseY, gauge, kGaugeWidthMm};
    }
    return page;
}

} // namespace quillet
