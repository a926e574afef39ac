// SPDX-License-Identifier: GPL-3.0-or-later
#include "FeedDetail.h"

#include "CutLength.h"
#include "SheetMarks.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quillet {

namespace {

constexpr double kOutlineMm = 0.35;
constexpr double kThinMm = 0.15;
// The most the conductor may stand above the backplane's face on the paper, at the detail's
// scale.
constexpr double kConductorBandMm = 32;
// The room above the conductor for the low section's dimension.
constexpr double kAboveMm = 19;
constexpr double kRiseShownMm = 25;
constexpr double kHatchMm = 2;
constexpr double kHatchStepMm = 2.5;
constexpr double kSpacerWidthMm = 12;
const double kTextMm = kBodyTextMm;

// The centre of the conductor on the unrolled helix circle: u along the circle from the feed
// point, z above the backplane's face, in antenna millimetres.
struct Point {
    double u = 0;
    double z = 0;
};

// The conductor's edge `side` (+1 the outer, -1 the inner) half a thickness from the centre line
// through `centre`, with mitred corners.
std::vector<Point> OffsetLine(const std::vector<Point>& centre, double half, double side) {
    std::vector<Point> normals;
    for (std::size_t i = 1; i < centre.size(); ++i) {
        const double du = centre[i].u - centre[i - 1].u;
        const double dz = centre[i].z - centre[i - 1].z;
        const double length = std::hypot(du, dz);
        normals.push_back({-dz / length, du / length});
    }
    std::vector<Point> edge;
    for (std::size_t i = 0; i < centre.size(); ++i) {
        Point n = i == 0 ? normals.front() : normals[i - 1];
        if (i > 0 && i < normals.size()) {
            const Point& m = normals[i];
            const double join = 1 + n.u * m.u + n.z * m.z;
            n = {(n.u + m.u) / join, (n.z + m.z) / join};
        }
        edge.push_back({centre[i].u + side * half * n.u, centre[i].z + side * half * n.z});
    }
    return edge;
}

// Places the unrolled antenna on the page: uniform scale, with the break's stretch of the low
// section left out.
struct DetailMap {
    double x0 = 0;
    double yb = 0;
    double m = 1;
    double breakFrom = 0;
    double breakTo = 0;

    bool Broken() const noexcept { return breakTo > breakFrom; }
    double X(double u) const noexcept {
        return Broken() && u >= breakTo
                   ? x0 + breakFrom * m + kFeedDetailBreakGapMm + (u - breakTo) * m
                   : x0 + u * m;
    }
    double Y(double z) const noexcept { return yb - z * m; }
    QPointF operator()(Point p) const noexcept { return {X(p.u), Y(p.z)}; }
};

void Line(std::vector<SheetItem>& items, QPointF a, QPointF b, double width, double dash = 0,
          double gap = 0) {
    items.emplace_back(SheetLine{a, b, width, dash, gap});
}

// A segment of the unrolled drawing, less the part that the break leaves out.
void Segment(std::vector<SheetItem>& items, const DetailMap& map, Point a, Point b, double width,
             double dash = 0, double gap = 0) {
    if (!map.Broken()) {
        Line(items, map(a), map(b), width, dash, gap);
        return;
    }
    if (a.u > b.u) {
        std::swap(a, b);
    }
    const auto at = [&](double u) {
        const double t = (u - a.u) / (b.u - a.u);
        return Point{u, a.z + (b.z - a.z) * t};
    };
    if (a.u < map.breakFrom) {
        Line(items, map(a), map(b.u <= map.breakFrom ? b : at(map.breakFrom)), width, dash, gap);
    }
    if (b.u > map.breakTo) {
        Line(items, map(a.u >= map.breakTo ? a : at(map.breakTo)), map(b), width, dash, gap);
    }
}

void Slash(std::vector<SheetItem>& items, QPointF at) {
    Line(items, at + QPointF(-1, 1), at + QPointF(1, -1), kThinMm);
}

void Text(std::vector<SheetItem>& items, QPointF at, const QString& text,
          TextAlign align = TextAlign::Left, bool bold = false) {
    items.emplace_back(SheetText{at, text, kTextMm, align, bold});
}

double Width(const QString& text) {
    return TextBox(SheetText{{}, text, kTextMm, TextAlign::Left, false}).width();
}

} // namespace

double FeedDetailScale(const MatchingSection& section) noexcept {
    const double top = section.low.heightMm + ConductorThicknessMm(section.conductor) / 2;
    for (double m : {20.0, 10.0, 5.0, 2.0}) {
        if (top * m <= kConductorBandMm) {
            return m;
        }
    }
    return 1;
}

FeedDetailPlacement AddFeedDetail(const MatchingSection& section, const SheetLengths& lengths,
                                  const QRectF& area, std::vector<SheetItem>& items) {
    const double m = FeedDetailScale(section);
    const double h = section.low.heightMm;
    const double r = ConductorThicknessMm(section.conductor) / 2;
    const double gap = LowSectionGapMm(section);
    const double circle = 2 * kPi * section.helixRadiusMm;
    const double lowLength = section.low.turns * circle;
    // The rise's slope on the unrolled former: from h at the end of the low section to S at the
    // end of turn 1.
    const double slope = (section.turnSpacingMm - h) / ((1 - section.low.turns) * circle);

    // The title, wrapped to the area.
    double y = area.top();
    const QString scaleText =
        m == 1 ? QStringLiteral("full scale (1:1)") : QStringLiteral("scale %1:1").arg(m);
    const QString title = QStringLiteral("Detail of the feed, unrolled along the helix circle "
                                         "(%1), %2")
                              .arg(lengths.ConductorText(section.conductor), scaleText);
    for (const QString& line : WrapText(title, area.width(), kTextMm, true)) {
        y += LineHeight(kTextMm);
        Text(items, {area.left(), y}, line, TextAlign::Left, true);
    }
    const double top = y + 2; // nothing above this but the title

    DetailMap map;
    map.m = m;
    map.yb = top + kAboveMm + (h + r) * m;
    // Left of the feed post: h's dimension and its text.
    const QString hText = QStringLiteral("h ") + lengths.Fine(h);
    map.x0 = area.left() + Width(hText) + 12 + r * m;
    // Right of the low section: the rise and its words.
    const QString riseText = QStringLiteral("rise to turn 2");
    const double spacerLeft = r * m + 2;
    // The rise gets what the low section's start (the spacer and the gap) leaves, up to
    // kRiseShownMm.
    const double rightRoom = area.right() - map.x0 - 3 - Width(riseText);
    const double riseShown =
        std::clamp(rightRoom - (spacerLeft + kSpacerWidthMm + 8 + kFeedDetailBreakGapMm + 6), 6.0,
                   kRiseShownMm);
    const double lowRoom = rightRoom - riseShown;
    if (lowLength * m > lowRoom) {
        // The start, with the spacer and the gap's dimension, then the break, then the end of the
        // low section where the rise begins.
        const double first =
            std::max(0.4 * (lowRoom - kFeedDetailBreakGapMm), spacerLeft + kSpacerWidthMm + 8);
        const double last = std::max(lowRoom - kFeedDetailBreakGapMm - first, 6.0);
        map.breakFrom = first / m;
        map.breakTo = lowLength - last / m;
    }

    // The conductor's centre line: the feed post, the low section, and as much of the rise as
    // the room allows (kRiseShownMm across, or up to the top), never past the end of turn 1.
    const double rising =
        std::min({riseShown / m, ((map.yb - top) / m - r * std::hypot(1, slope) - h) / slope,
                  (1 - section.low.turns) * circle});
    const std::vector<Point> centre{
        {0, 0}, {0, h}, {lowLength, h}, {lowLength + rising, h + slope * rising}};
    for (const double side : {1.0, -1.0}) {
        const std::vector<Point> edge = OffsetLine(centre, r, side);
        for (std::size_t i = 1; i < edge.size(); ++i) {
            Segment(items, map, edge[i - 1], edge[i], kOutlineMm);
        }
    }
    // The post's centre line, from which h is measured; along the low section it would only
    // clutter the band between the edges.
    Line(items, map(centre[0]), map(centre[1]), kThinMm, 1.5, 0.75);
    const QPointF riseEnd = map(OffsetLine(centre, r, 1).back());
    Text(items, riseEnd + QPointF(2, kTextMm * 0.35), riseText);

    // The backplane's face, through which the post passes to the socket's pin, hatched below.
    const double faceLeft = map.x0 - r * m - Width(hText) - 8;
    const double faceRight = riseEnd.x() + 2;
    const auto face = [&](double from, double to) {
        if (to > from) {
            Line(items, {from, map.yb}, {to, map.yb}, kOutlineMm);
            const int strokes = static_cast<int>(std::floor((to - from - kHatchMm) / kHatchStepMm));
            for (int i = 0; i <= strokes; ++i) {
                const double x = from + kHatchMm + i * kHatchStepMm;
                Line(items, {x, map.yb}, {x - kHatchMm, map.yb + kHatchMm}, kThinMm);
            }
        }
    };
    const double postLeft = map.x0 - r * m;
    const double postRight = map.x0 + r * m;
    face(faceLeft, postLeft);
    if (map.Broken()) {
        face(postRight, map.X(map.breakFrom));
        face(map.X(map.breakTo), faceRight);
    } else {
        face(postRight, faceRight);
    }
    for (const double x : {postLeft, postRight}) {
        Line(items, {x, map.yb}, {x, map.yb + 3}, kThinMm, 0.75, 0.5);
    }
    if (map.Broken()) {
        // Each side of the break marked across the conductor and the face.
        for (const double x : {map.X(map.breakFrom), map.X(map.breakTo)}) {
            Line(items, {x + 1.2, map.Y(h) - r * m - 1.5}, {x - 1.2, map.Y(h) + r * m + 1.5},
                 kThinMm);
            Line(items, {x + 1, map.yb - 1.5}, {x - 1, map.yb + 1.5}, kThinMm);
        }
    }

    // h: from the face to the conductor's centre, left of the post.
    const double xH = postLeft - 6;
    Line(items, {map.x0, map.Y(h)}, {xH - 2, map.Y(h)}, kThinMm);
    Line(items, {xH, map.yb}, {xH, map.Y(h)}, kThinMm);
    Slash(items, {xH, map.yb});
    Slash(items, {xH, map.Y(h)});
    Text(items, {xH - 2, map.yb - h * m / 2 + 1.05}, hText, TextAlign::Right);

    // The spacer under the low section beside the post, and the gap it holds, just right of it.
    const double lowShown = map.Broken() ? map.X(map.breakFrom) - map.x0 : lowLength * m;
    const double spacerRight =
        std::max(spacerLeft + 2, std::min(spacerLeft + kSpacerWidthMm, lowShown - 6));
    for (const double x : {spacerLeft, spacerRight}) {
        Line(items, {map.x0 + x, map.yb}, {map.x0 + x, map.Y(gap)}, kThinMm);
    }
    const double xG = map.x0 + spacerRight + 3;
    Line(items, {xG, map.yb}, {xG, map.Y(gap)}, kThinMm);
    Slash(items, {xG, map.yb});
    Slash(items, {xG, map.Y(gap)});

    // The low section's length along the circle, above it.
    const double yL = map.Y(h + r) - 7;
    const double xEnd = map.X(lowLength);
    for (const double x : {map.x0, xEnd}) {
        Line(items, {x, map.Y(h + r) - 1}, {x, yL - 2}, kThinMm);
        Slash(items, {x, yL});
    }
    Segment(items, map, {0, (map.yb - yL) / m}, {lowLength, (map.yb - yL) / m}, kThinMm);
    const QString lowText =
        QStringLiteral("low section %1 along the circle (%2)")
            .arg(lengths.Length(lowLength), DegreesText(360 * section.low.turns));
    // Centred over it, but no further right than the rise leaves room at the text's height.
    const double width = Width(lowText);
    const double riseRoom = xEnd + (map.Y(h + r) - (yL - 2.4)) / slope - 1;
    const double left =
        std::max(area.left(), std::min((map.x0 + xEnd) / 2 - width / 2, riseRoom - width));
    Text(items, {left, yL - 3}, lowText);

    // Below the face: the gap, which is the spacer's thickness, and the post.
    const double row = map.yb + kHatchMm + 3.5;
    Text(items, {map.x0 + spacerLeft, row},
         QStringLiteral("gap %1, the spacer's thickness").arg(lengths.Fine(gap)));
    Text(items, {faceLeft, row + LineHeight(kTextMm)},
         QStringLiteral("feed post: h, plus %1 into the socket's pin")
             .arg(lengths.Length(kConnectorAllowanceMm)));

    FeedDetailPlacement placed;
    placed.scale = m;
    placed.feed = QPointF(map.x0, map.yb);
    placed.breakFromMm = map.breakFrom;
    placed.breakToMm = map.breakTo;
    placed.spacerLeftMm = spacerLeft;
    placed.spacerRightMm = spacerRight;
    placed.heightMm = row + LineHeight(kTextMm) + 1 - area.top();
    return placed;
}

} // namespace quillet
