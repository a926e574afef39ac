// SPDX-License-Identifier: GPL-3.0-or-later
#include "SheetTemplates.h"

#include "DrawnTemplates.h"
#include "TemplateSizes.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quillet {

namespace {

// Room for half a stroke beyond the outermost lines, so that no tile's edge shaves one.
constexpr double kStrokeRoomMm = 1;
// The strip's caption and the gap under it.
constexpr double kStripCaptionRoomMm = kBodyTextMm + 3;
// The barbs of the arrow that shows the winding's direction on turn 1.
constexpr double kArrowMm = 4;

void Line(std::vector<SheetItem>& items, const Placement& place, QPointF from, QPointF to) {
    items.emplace_back(SheetLine{place.Map(from), place.Map(to), kTemplateStrokeMm});
}

bool Reaches(const QRectF& window, QPointF a, QPointF b) noexcept {
    const QRectF box = QRectF(a, b).normalized().adjusted(-kStrokeRoomMm, -kStrokeRoomMm,
                                                          kStrokeRoomMm, kStrokeRoomMm);
    return box.intersects(window);
}

// The matching section's corners on the unrolled turn 1, as MatchingSection.h shapes it: the
// template's x runs with the winding (right to left for a right-handed helix), its y is the
// centre height.
std::vector<QPointF> MatchedTurn(const MatchingSection& section, double width, Hand hand) {
    if (!IsBuildable(section)) {
        return {};
    }
    const auto at = [&](double t) {
        const double x = hand == Hand::Right ? width * (1 - t) : width * t;
        return QPointF(x, CentreHeightMm(section, t));
    };
    return {at(0), at(section.low.turns), at(1)};
}

} // namespace

Conductor WoundConductor(const DesignRecord& record, const WindingLayers& layers) noexcept {
    if (layers.stripWidthMm > 0) {
        return Conductor{ConductorShape::Strip, 0, layers.stripWidthMm, layers.conductorMm};
    }
    if (layers.conductorMm > 0) {
        return Conductor{ConductorShape::Round, layers.conductorMm, 0, 0};
    }
    return DefaultConductor(record);
}

WindingTemplate::WindingTemplate(const DesignRecord& record, const WindingLayers& layers)
    : width_(WrapWidthMm(record, layers)), turnHeight_(quillet::TurnHeightMm(record)),
      diagonals_(DrawnWindingDiagonals(record)), turns_(int(diagonals_.size())),
      hand_(HandOf(record)),
      matched_(
          MatchedTurn(MatchingSectionOf(record, WoundConductor(record, layers)), width_, hand_)) {}

QString WindingTemplate::Name() const {
    return QStringLiteral("winding");
}

QRectF WindingTemplate::Bounds() const noexcept {
    return QRectF(QPointF(-kTurnNumberGutterMm, -kStrokeRoomMm),
                  QPointF(width_ + kStrokeRoomMm, turns_ * turnHeight_ + kStrokeRoomMm));
}

void WindingTemplate::Emit(const QRectF& window, const Placement& place, bool texts,
                           std::vector<SheetItem>& items) const {
    const double c = width_;
    const double s = turnHeight_;
    const double column = turns_ * s;
    // Only the turns that can reach the window: a tile far down a long column touches a few.
    const int first = std::clamp(int(std::floor(window.top() / s)) - 1, 0, turns_ - 1);
    const int last = std::clamp(int(std::floor(window.bottom() / s)) + 1, 0, turns_ - 1);

    // The side edges run the whole column as one line each, cut to the window's reach.
    const double top = std::max(0.0, window.top() - kStrokeRoomMm);
    const double bottom = std::min(column, window.bottom() + kStrokeRoomMm);
    for (double x : {0.0, c}) {
        if (top < bottom && Reaches(window, {x, top}, {x, bottom})) {
            Line(items, place, {x, top}, {x, bottom});
        }
    }
    for (int k = first; k <= last + 1; ++k) {
        const double y = k * s;
        if (Reaches(window, {0, y}, {c, y})) {
            Line(items, place, {0, y}, {c, y});
        }
    }
    for (std::size_t i = 1; i < matched_.size(); ++i) {
        if (Reaches(window, matched_[i - 1], matched_[i])) {
            Line(items, place, matched_[i - 1], matched_[i]);
        }
    }
    for (int k = first; k <= last; ++k) {
        if (k == 0 && !matched_.empty()) {
            continue;
        }
        // Whole cells times C and S: the very products that place the edges above.
        const QLineF& cells = diagonals_[std::size_t(k)];
        const QPointF from(cells.x1() * c, cells.y1() * s);
        const QPointF to(cells.x2() * c, cells.y2() * s);
        if (Reaches(window, from, to)) {
            Line(items, place, from, to);
        }
    }
    // Turn 1 is wound first, from the feed: an arrowhead a third of the way along its slanted
    // stretch (the rise of the matching section, or the plain diagonal) points the way from the
    // start at the backplane end. The low section lies too close to the column's top edge for
    // the barbs.
    const QPointF start =
        matched_.empty() ? (hand_ == Hand::Right ? QPointF(c, 0) : QPointF(0, 0)) : matched_[1];
    const QPointF end =
        matched_.empty() ? (hand_ == Hand::Right ? QPointF(0, s) : QPointF(c, s)) : matched_[2];
    const QLineF diagonal(start, end);
    const QPointF tip = diagonal.pointAt(1.0 / 3);
    if (Reaches(window, tip - QPointF(kArrowMm, kArrowMm), tip + QPointF(kArrowMm, kArrowMm))) {
        for (double turn : {150.0, -150.0}) {
            QLineF barb(tip, tip + QPointF(kArrowMm, 0));
            barb.setAngle(diagonal.angle() + turn);
            Line(items, place, barb.p1(), barb.p2());
        }
    }
    if (!texts) {
        return;
    }
    // The words sit at the top of turn 1 in the corner the diagonal leaves free, the far side
    // from the start, so that no line crosses them.
    const double startSize = std::clamp(s * 0.2, 1.5, 3.0);
    const QPointF startAnchor =
        hand_ == Hand::Right ? QPointF(2, startSize + 1) : QPointF(c - 2, startSize + 1);
    if (window.adjusted(-40, -startSize, 40, startSize).contains(startAnchor)) {
        items.emplace_back(
            SheetText{place.Map(startAnchor),
                      hand_ == Hand::Right ? QStringLiteral("feed end: top right")
                                           : QStringLiteral("feed end: top left"),
                      startSize, hand_ == Hand::Right ? TextAlign::Left : TextAlign::Right, false});
    }
    const double size = std::clamp(s * 0.4, 1.5, 4.0);
    for (int k = first; k <= last; ++k) {
        const QPointF anchor(-2, (k + 0.5) * s + size * 0.35);
        if (window.adjusted(-size * 3, -size, 0, size).contains(anchor)) {
            items.emplace_back(SheetText{place.Map(anchor), QString::number(k + 1), size,
                                         TextAlign::Right, false});
        }
    }
}

BackplaneTemplate::BackplaneTemplate(const DesignRecord& record)
    : diameter_(BackplaneDiameterMm(record)),
      radius_(DrawnBackplaneCircle(record).width() / 2 * (diameter_ / 2)) {}

QString BackplaneTemplate::Name() const {
    return QStringLiteral("backplane");
}

QRectF BackplaneTemplate::Bounds() const noexcept {
    const double r = radius_ + kStrokeRoomMm;
    return {-r, -r, 2 * r, 2 * r};
}

void BackplaneTemplate::Emit(const QRectF& window, const Placement& place, bool texts,
                             std::vector<SheetItem>& items) const {
    const double r = radius_;
    // A circle reaches the window only if its ring does: a window wholly inside it is empty.
    const QPointF nearest(std::clamp(0.0, window.left(), window.right()),
                          std::clamp(0.0, window.top(), window.bottom()));
    const double farX = std::max(std::abs(window.left()), std::abs(window.right()));
    const double farY = std::max(std::abs(window.top()), std::abs(window.bottom()));
    const double nearest2 = nearest.x() * nearest.x() + nearest.y() * nearest.y();
    const double far2 = farX * farX + farY * farY;
    const double inner = std::max(0.0, r - kStrokeRoomMm);
    const double outer = r + kStrokeRoomMm;
    if (nearest2 <= outer * outer && far2 >= inner * inner) {
        items.emplace_back(SheetCircle{place.Map({0, 0}), r * place.scale, kTemplateStrokeMm});
    }
    const double arm = kCentreMarkMm / 2;
    if (Reaches(window, {-arm, -arm}, {arm, arm})) {
        Line(items, place, {-arm, 0}, {arm, 0});
        Line(items, place, {0, -arm}, {0, arm});
        if (texts) {
            items.emplace_back(SheetText{place.Map({0, arm + 5}),
                                         QStringLiteral("centre (helix axis)"), 3,
                                         TextAlign::Centre, false});
        }
    }
}

namespace {

// An arc of radius r round the origin over `sweepDeg`, symmetric about -y, as chords that stray
// from it by at most kArcToleranceMm: a chord over an angle a strays r (1 - cos(a / 2)).
std::vector<QPointF> ArcPoints(double r, double sweepDeg) {
    const double sweep = sweepDeg * std::numbers::pi / 180;
    const double most = 2 * std::acos(1 - kArcToleranceMm / r);
    const int chords = std::max(1, int(std::ceil(sweep / most)));
    std::vector<QPointF> points;
    for (int i = 0; i <= chords; ++i) {
        const double a = sweep * (double(i) / chords - 0.5);
        points.emplace_back(r * std::sin(a), -r * std::cos(a));
    }
    return points;
}

} // namespace

StripTemplate::StripTemplate(const StripOutline& strip)
    : strip_(strip), inner_(ArcPoints(strip.innerRadiusMm, strip.sweepDeg)),
      outer_(ArcPoints(strip.outerRadiusMm, strip.sweepDeg)) {}

QString StripTemplate::Name() const {
    return QStringLiteral("strip");
}

QRectF StripTemplate::Bounds() const noexcept {
    double left = 0;
    double right = 0;
    double bottom = -strip_.outerRadiusMm;
    for (const auto* arc : {&inner_, &outer_}) {
        for (QPointF p : *arc) {
            left = std::min(left, p.x());
            right = std::max(right, p.x());
            bottom = std::max(bottom, p.y());
        }
    }
    // Room above for the caption.
    const double top = -strip_.outerRadiusMm - kStripCaptionRoomMm;
    return QRectF(QPointF(left, top), QPointF(right, bottom))
        .adjusted(-kStrokeRoomMm, -kStrokeRoomMm, kStrokeRoomMm, kStrokeRoomMm);
}

void StripTemplate::Emit(const QRectF& window, const Placement& place, bool texts,
                         std::vector<SheetItem>& items) const {
    for (const auto* arc : {&inner_, &outer_}) {
        for (std::size_t i = 1; i < arc->size(); ++i) {
            if (Reaches(window, (*arc)[i - 1], (*arc)[i])) {
                Line(items, place, (*arc)[i - 1], (*arc)[i]);
            }
        }
    }
    for (bool last : {false, true}) {
        const QPointF a = last ? inner_.back() : inner_.front();
        const QPointF b = last ? outer_.back() : outer_.front();
        if (Reaches(window, a, b)) {
            Line(items, place, a, b);
        }
    }
    if (!texts) {
        return;
    }
    // The caption above the outer arc's middle, where the sector leaves room at any size.
    const double size = kBodyTextMm;
    const QPointF anchor(0, -strip_.outerRadiusMm - 2);
    if (window.adjusted(-60, -size, 60, size).contains(anchor)) {
        items.emplace_back(SheetText{place.Map(anchor),
                                     QStringLiteral("strip's low section, cut flat"), size,
                                     TextAlign::Centre, false});
    }
}

std::optional<StripTemplate> StripTemplateFor(const DesignRecord& record,
                                              const WindingLayers& layers) {
    const std::optional<StripOutline> strip =
        StripOutlineOf(MatchingSectionOf(record, WoundConductor(record, layers)));
    if (!strip) {
        return std::nullopt;
    }
    return StripTemplate(*strip);
}

} // namespace quillet
