// SPDX-License-Identifier: GPL-3.0-or-later
#include "SideView.h"

#include "BuildProcedure.h"
#include "DesignChoices.h"
#include "SheetMarks.h"

#include <array>
#include <cmath>

namespace quillet {

namespace {

constexpr double kOutlineMm = 0.35;
constexpr double kDimensionMm = 0.15;
// Room right of the view for the dimension lines and their values.
constexpr double kDimensionsMm = 80;
// Below the view: the connector's label and the gap to the detail.
constexpr double kUnderViewMm = 12;
// The least height the view itself may take on the page it shares with the detail.
constexpr double kLeastViewMm = 40;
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

void Text(std::vector<SheetItem>& items, QPointF at, const QString& text, bool bold = false,
          TextAlign align = TextAlign::Left) {
    items.emplace_back(SheetText{at, text, kBodyTextMm, align, bold});
}

// A vertical dimension at page x from y1 down to y2: extension lines from `from` (the object's
// page x) to beyond the dimension line, the line itself with a slash at each end, and the text
// beside it, its middle `textAt` of the way down.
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

// The detail of the feed and the spacer's words below it, from `top`; returns where they end.
double AddDetailAndSpacer(const DesignRecord& record, const SheetBuild& build, const QRectF& area,
                          double top, std::vector<SheetItem>& items, FeedDetailPlacement* detail) {
    const SheetLengths lengths(UnitsOf(record));
    *detail = AddFeedDetail(build.built.section, lengths,
                            QRectF(area.left(), top, area.width(), area.bottom() - top), items);
    double y = top + detail->heightMm + 4;
    Text(items, {area.left(), y + kBodyTextMm}, QStringLiteral("Holding the gap"), true);
    y += LineHeight(kBodyTextMm) + 1;
    for (const QString& line :
         WrapText(SpacerText(record, build), area.width(), kBodyTextMm, false)) {
        y += LineHeight(kBodyTextMm);
        Text(items, {area.left(), y}, line);
    }
    return y + 2;
}

// How high the detail and the spacer's words are on this paper: laid out once to be measured.
double DetailHeight(const DesignRecord& record, const SheetBuild& build, const QRectF& area) {
    std::vector<SheetItem> scratch;
    FeedDetailPlacement detail;
    return AddDetailAndSpacer(record, build, area, area.top(), scratch, &detail) - area.top();
}

} // namespace

std::vector<SheetPage> SideViewPages(const DesignRecord& record, const SheetBuild& build,
                                     double backplaneMm, const SheetPaper& paper,
                                     double bottomReserveMm, SideViewPlacement* placement) {
    const MatchingSection& section = build.built.section;
    const QRectF area = PrintableArea(paper).adjusted(0, 0, 0, -bottomReserveMm);
    const SheetLengths lengths(UnitsOf(record));
    std::vector<SheetPage> pages{SheetPage{paper.size, QRectF(), {}, {}}};
    auto& items = pages.front().items;
    const double s = section.turnSpacingMm;
    const double overall = section.turns * s;
    const double r = section.helixRadiusMm;

    // The view takes what the detail leaves; on a paper too small for both, the detail goes on
    // a page of its own.
    const double titleMm = kTitleTextMm * 3;
    const double detailMm = DetailHeight(record, build, area);
    const bool together = area.height() - titleMm - kUnderViewMm - detailMm >= kLeastViewMm;
    const double below = together ? kUnderViewMm + detailMm : kUnderViewMm;
    // The connector hangs under the backplane at the view's scale; kept within its room below.
    const QSizeF room(area.width() - kDimensionsMm, area.height() - titleMm - below);
    const double k = ScaleFor(backplaneMm, overall + kFlangeThickMm + kBodyLongMm, room);
    const double axisX = area.left() + room.width() / 2;
    const double baseY = area.top() + titleMm + overall * k;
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
    Line(items, at(feed.x, 0), at(feed.x, section.low.heightMm), kOutlineMm);
    const int points = int(std::ceil(section.turns * kPointsPerTurn));
    QPointF last = at(feed.x, section.low.heightMm);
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
    // Left of the connector, under the backplane, where no line runs; right of it where the view
    // stands too close to the paper's left edge.
    const SheetText connector{{socket.x() - flange - 2, baseY + 4},
                              QStringLiteral("connector at the feed point"),
                              kBodyTextMm,
                              TextAlign::Right,
                              false};
    if (TextBox(connector).left() >= area.left()) {
        items.emplace_back(connector);
    } else {
        Text(items, {socket.x() + flange + 2, baseY + 4}, connector.text);
    }

    // The dimensions, right of the view: the overall height from the backplane to the top
    // end's centre, and one turn S. The overall height's value two thirds of the way down: clear
    // of S's extension lines, a turn from the top, that run past it further out. h is in the
    // detail, where it reads.
    const double right = axisX + backplaneMm * k / 2;
    const double rightOfHelix = axisX + r * k;
    Dimension(items, rightOfHelix, right + 6, baseY - overall * k, baseY,
              QStringLiteral("overall height ") + lengths.Length(overall), 2.0 / 3);
    Dimension(items, rightOfHelix, right + 50, baseY - section.turns * s * k,
              baseY - (section.turns - 1) * s * k, QStringLiteral("S ") + lengths.Length(s));

    SideViewPlacement placed{k, axisX, baseY, {}, 0};
    const double underView =
        std::max(baseY + (kFlangeThickMm + kBodyLongMm) * k, baseY + 5) + kUnderViewMm / 2;
    if (together) {
        AddDetailAndSpacer(record, build, area, underView, items, &placed.detail);
    } else {
        pages.push_back(SheetPage{paper.size, QRectF(), {}, {}});
        AddDetailAndSpacer(record, build, area, area.top(), pages.back().items, &placed.detail);
        placed.detailPage = 1;
    }
    if (placement) {
        *placement = placed;
    }
    return pages;
}

} // namespace quillet
