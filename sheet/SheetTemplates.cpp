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

void SheetTemplate::EmitMapLabels(const Placement& /*place*/,
                                  std::vector<SheetItem>& /*items*/) const {}

std::vector<QRectF> SheetTemplate::KeepClear() const {
    return {};
}

Conductor WoundConductor(const DesignRecord& record, const WindingLayers& layers) noexcept {
    if (layers.stripWidthMm > 0) {
        return Conductor{ConductorShape::Strip, 0, layers.stripWidthMm, layers.conductorMm};
    }
    if (layers.conductorMm > 0) {
        return Conductor{ConductorShape::Round, layers.conductorMm, 0, 0};
    }
    return DefaultConductor(record);
}

WindingTemplate::WindingTemplate(const DesignRecord& record, const WindingLayers& layers,
                                 const MatchingSection& section)
    : width_(WrapWidthMm(record, layers)), turnHeight_(quillet::TurnHeightMm(record)),
      diagonals_(DrawnWindingDiagonals(record)), turns_(int(diagonals_.size())),
      hand_(HandOf(record)), matched_(MatchedTurn(section, width_, hand_)) {}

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
    const SheetText feedEnd = FeedEndCaption();
    if (window.adjusted(-40, -feedEnd.size, 40, feedEnd.size).contains(feedEnd.anchor)) {
        items.emplace_back(SheetText{place.Map(feedEnd.anchor), feedEnd.text, feedEnd.size,
                                     feedEnd.align, feedEnd.bold});
    }
    for (const SheetText& number : TurnNumbers(first, last)) {
        if (window.adjusted(-number.size * 3, -number.size, 0, number.size)
                .contains(number.anchor)) {
            items.emplace_back(SheetText{place.Map(number.anchor), number.text, number.size,
                                         number.align, number.bold});
        }
    }
}

SheetText WindingTemplate::FeedEndCaption() const {
    // The words sit at the top of turn 1 in the corner the diagonal leaves free, the far side
    // from the start, so that no line crosses them.
    const double size = std::clamp(turnHeight_ * 0.2, 1.5, 3.0);
    const bool right = hand_ == Hand::Right;
    return {right ? QPointF(2, size + 1) : QPointF(width_ - 2, size + 1),
            right ? QStringLiteral("feed end: top right") : QStringLiteral("feed end: top left"),
            size, right ? TextAlign::Left : TextAlign::Right, false};
}

std::vector<SheetText> WindingTemplate::TurnNumbers(int first, int last) const {
    const double size = std::clamp(turnHeight_ * 0.4, 1.5, 4.0);
    std::vector<SheetText> numbers;
    for (int k = std::max(first, 0); k <= std::min(last, turns_ - 1); ++k) {
        numbers.push_back({QPointF(-2, (k + 0.5) * turnHeight_ + size * 0.35),
                           QString::number(k + 1), size, TextAlign::Right, false});
    }
    return numbers;
}

void WindingTemplate::EmitMapLabels(const Placement& place, std::vector<SheetItem>& items) const {
    // On the map the turns are a few millimetres high: numbered at a size that reads, as often
    // as they fit, so that a builder finds turn k's tiles without counting.
    constexpr double kSize = 2.2;
    const double shown = turnHeight_ * place.scale;
    const int step = std::max(1, int(std::ceil(kSize * 1.3 / shown)));
    for (int k = 0; k < turns_; k += step) {
        const QPointF middle = place.Map({0, (k + 0.5) * turnHeight_});
        items.emplace_back(SheetText{middle + QPointF(-1, kSize * 0.35), QString::number(k + 1),
                                     kSize, TextAlign::Right, false});
    }
}

std::vector<QRectF> WindingTemplate::KeepClear() const {
    std::vector<QRectF> boxes{TextBox(FeedEndCaption())};
    for (const SheetText& number : TurnNumbers(0, turns_ - 1)) {
        boxes.push_back(TextBox(number));
    }
    return boxes;
}

BackplaneTemplate::BackplaneTemplate(const DesignRecord& record, const parts::PlatePlan& plate,
                                     const QString& connectorName)
    : diameter_(BackplaneDiameterMm(record)),
      radius_(DrawnBackplaneCircle(record).width() / 2 * (diameter_ / 2)),
      // Seen from the front with y down on the page: the plate's y (up) turns over.
      helixRadius_(std::hypot(plate.connectorHole.xMm, plate.connectorHole.yMm)),
      connectorName_(connectorName) {
    holes_.push_back({QPointF(plate.connectorHole.xMm, -plate.connectorHole.yMm),
                      plate.connectorHole.diameterMm});
    for (const parts::PlateHole& hole : plate.fixingHoles) {
        holes_.push_back({QPointF(hole.xMm, -hole.yMm), hole.diameterMm});
    }
}

QString BackplaneTemplate::Name() const {
    return QStringLiteral("backplane");
}

QRectF BackplaneTemplate::Bounds() const noexcept {
    const double r = radius_ + kStrokeRoomMm;
    QRectF bounds(-r, -r, 2 * r, 2 * r);
    // A socket's flange may reach past a small backplane's rim; the sheet still draws it.
    for (const Hole& hole : holes_) {
        const double reach = hole.diameter / 2 + kHoleCrossBeyondMm + kStrokeRoomMm;
        bounds |= QRectF(hole.centre - QPointF(reach, reach), hole.centre + QPointF(reach, reach));
    }
    for (const SheetText& caption : {CentreCaption(), FeedCaption()}) {
        bounds |=
            TextBox(caption).adjusted(-kStrokeRoomMm, -kStrokeRoomMm, kStrokeRoomMm, kStrokeRoomMm);
    }
    return bounds;
}

QPointF BackplaneTemplate::FeedPointMm() const noexcept {
    return holes_.front().centre;
}

namespace {

// Whether a circle's ring reaches the window: a window wholly inside it is empty.
bool RingReaches(const QRectF& window, QPointF centre, double r) noexcept {
    const QRectF w = window.translated(-centre);
    const QPointF nearest(std::clamp(0.0, w.left(), w.right()),
                          std::clamp(0.0, w.top(), w.bottom()));
    const double farX = std::max(std::abs(w.left()), std::abs(w.right()));
    const double farY = std::max(std::abs(w.top()), std::abs(w.bottom()));
    const double nearest2 = nearest.x() * nearest.x() + nearest.y() * nearest.y();
    const double far2 = farX * farX + farY * farY;
    const double inner = std::max(0.0, r - kStrokeRoomMm);
    const double outer = r + kStrokeRoomMm;
    return nearest2 <= outer * outer && far2 >= inner * inner;
}

} // namespace

SheetText BackplaneTemplate::CentreCaption() const {
    // The first place, close to the mark, where the caption crosses neither the helix circle
    // nor the socket's holes: beside the mark away from the feed point, below or above it, or
    // past the helix circle.
    const double arm = kCentreMarkMm / 2;
    const QString text = QStringLiteral("centre (helix axis)");
    const QPointF feed = FeedPointMm();
    const bool sideways = std::abs(feed.x()) >= std::abs(feed.y());
    const double away = sideways ? (feed.x() >= 0 ? -1 : 1) : (feed.y() >= 0 ? -1 : 1);
    const auto beside = [&](double x) {
        return SheetText{QPointF(away * x, -1), text, 3,
                         away < 0 ? TextAlign::Right : TextAlign::Left, false};
    };
    const auto over = [&](double y) {
        return SheetText{QPointF(0, y), text, 3, TextAlign::Centre, false};
    };
    const std::vector<SheetText> places =
        sideways ? std::vector{beside(arm + 2), over(arm + 5), over(-arm - 2),
                               beside(helixRadius_ + 2), over(helixRadius_ + 5)}
                 : std::vector{over(away > 0 ? arm + 5 : -arm - 2), beside(arm + 2),
                               SheetText{QPointF(-arm - 2, -1), text, 3, TextAlign::Right, false},
                               over(away * (helixRadius_ + (away > 0 ? 5 : 2)))};
    for (const SheetText& place : places) {
        const QRectF box = TextBox(place).adjusted(-1, -1, 1, 1);
        // A circle crosses a box when its radius lies between the box's nearest and farthest
        // points from the centre.
        const QPointF nearest(std::clamp(0.0, box.left(), box.right()),
                              std::clamp(0.0, box.top(), box.bottom()));
        const double farthest = std::max(
            {QLineF({}, box.topLeft()).length(), QLineF({}, box.topRight()).length(),
             QLineF({}, box.bottomLeft()).length(), QLineF({}, box.bottomRight()).length()});
        const double near = QLineF({}, nearest).length();
        bool clear = !(near <= helixRadius_ && helixRadius_ <= farthest) && farthest < radius_;
        for (const Hole& hole : holes_) {
            const double reach = hole.diameter / 2 + kHoleCrossBeyondMm;
            clear = clear && !box.intersects(QRectF(hole.centre - QPointF(reach, reach),
                                                    hole.centre + QPointF(reach, reach)));
        }
        if (clear) {
            return place;
        }
    }
    return places.front();
}

SheetText BackplaneTemplate::FeedCaption() const {
    // Beside the socket's holes, square to the radius through the feed point (towards the centre
    // the centre mark is in the way, outwards the rim), starting just past the feed point, where
    // the helix circle has turned away.
    double reach = 0;
    for (const Hole& hole : holes_) {
        reach = std::max(reach, QLineF(FeedPointMm(), hole.centre).length() + hole.diameter / 2 +
                                    kHoleCrossBeyondMm);
    }
    const QPointF feed = FeedPointMm();
    SheetText caption{
        {}, QStringLiteral("feed point, %1 socket").arg(connectorName_), 3, TextAlign::Left, false};
    caption.anchor = std::abs(feed.x()) >= std::abs(feed.y()) ? feed + QPointF(1, reach + 4)
                                                              : feed + QPointF(reach + 2, 1);
    // On a backplane too small for it beside the socket, below the disc.
    const QRectF box = TextBox(caption);
    for (const QPointF corner : {box.topRight(), box.bottomRight()}) {
        if (QLineF(QPointF(), corner).length() > radius_ - 1) {
            caption.anchor = QPointF(0, radius_ + 5);
            caption.align = TextAlign::Centre;
            break;
        }
    }
    return caption;
}

void BackplaneTemplate::Emit(const QRectF& window, const Placement& place, bool texts,
                             std::vector<SheetItem>& items) const {
    if (RingReaches(window, {0, 0}, radius_)) {
        items.emplace_back(
            SheetCircle{place.Map({0, 0}), radius_ * place.scale, kTemplateStrokeMm});
    }
    // The helix circle, thin: the conductor's centre line seen from the front, on which the feed
    // point lies.
    if (RingReaches(window, {0, 0}, helixRadius_)) {
        items.emplace_back(
            SheetCircle{place.Map({0, 0}), helixRadius_ * place.scale, kMarkStrokeMm});
    }
    const double arm = kCentreMarkMm / 2;
    if (Reaches(window, {-arm, -arm}, {arm, arm})) {
        Line(items, place, {-arm, 0}, {arm, 0});
        Line(items, place, {0, -arm}, {0, arm});
    }
    // Each hole to cut, with a cross turned 45 degrees to the page at its centre, so that its
    // arms stand clear of the helix circle and the centre mark's arms.
    for (const Hole& hole : holes_) {
        const double r = hole.diameter / 2;
        if (RingReaches(window, hole.centre, r)) {
            items.emplace_back(
                SheetCircle{place.Map(hole.centre), r * place.scale, kTemplateStrokeMm});
        }
        const double d = (r + kHoleCrossBeyondMm) / std::numbers::sqrt2;
        for (const QPointF a : {QPointF(-d, -d), QPointF(-d, d)}) {
            if (Reaches(window, hole.centre + a, hole.centre - a)) {
                items.emplace_back(SheetLine{place.Map(hole.centre + a), place.Map(hole.centre - a),
                                             kMarkStrokeMm});
            }
        }
    }
    if (!texts) {
        return;
    }
    for (const SheetText& caption : {CentreCaption(), FeedCaption()}) {
        if (window.adjusted(-80, -caption.size, 80, caption.size).contains(caption.anchor)) {
            items.emplace_back(SheetText{place.Map(caption.anchor), caption.text, caption.size,
                                         caption.align, caption.bold});
        }
    }
}

std::vector<QRectF> BackplaneTemplate::KeepClear() const {
    const double arm = kCentreMarkMm / 2;
    std::vector<QRectF> boxes{QRectF(-arm, -arm, 2 * arm, 2 * arm), TextBox(CentreCaption())};
    // The feed point's hole and cross, then the whole socket and its caption.
    const Hole& feed = holes_.front();
    const double reach = feed.diameter / 2 + kHoleCrossBeyondMm;
    boxes.emplace_back(feed.centre - QPointF(reach, reach), feed.centre + QPointF(reach, reach));
    QRectF socket;
    for (const Hole& hole : holes_) {
        const double r = hole.diameter / 2 + kHoleCrossBeyondMm;
        socket |= QRectF(hole.centre - QPointF(r, r), hole.centre + QPointF(r, r));
    }
    boxes.push_back(socket);
    boxes.push_back(TextBox(FeedCaption()));
    return boxes;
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

double StripOverlapMm(const StripOutline& strip, double helixRadiusMm) noexcept {
    const double length = helixRadiusMm * strip.sweepDeg * std::numbers::pi / 180;
    return std::min(strip.outerRadiusMm - strip.innerRadiusMm, length / 4);
}

StripTemplate::StripTemplate(const StripOutline& strip, double helixRadiusMm, Hand hand)
    : strip_(strip), helixRadius_(helixRadiusMm), hand_(hand),
      overlap_(StripOverlapMm(strip, helixRadiusMm)),
      inner_(ArcPoints(strip.innerRadiusMm, strip.sweepDeg)),
      outer_(ArcPoints(strip.outerRadiusMm, strip.sweepDeg)) {}

QString StripTemplate::Name() const {
    return QStringLiteral("strip");
}

StripEnd StripTemplate::FeedEnd() const noexcept {
    // The sector lies with the page's face towards the helix, seen from the front; a point at
    // angle a from -y lies at (r sin a, -r cos a), so a right-handed winding, which turns
    // counter-clockwise seen from the front, runs from the right end to the left one.
    return hand_ == Hand::Right ? StripEnd::Right : StripEnd::Left;
}

QLineF StripTemplate::OverlapLine() const noexcept {
    // The far end's edge turned back along the circle by the overlap.
    const double half = strip_.sweepDeg / 2 * std::numbers::pi / 180;
    const double back = overlap_ / helixRadius_;
    const double a = FeedEnd() == StripEnd::Right ? -half + back : half - back;
    const QPointF direction(std::sin(a), -std::cos(a));
    return {direction * strip_.innerRadiusMm, direction * strip_.outerRadiusMm};
}

std::vector<SheetText> StripTemplate::Captions() const {
    const double size = kBodyTextMm;
    // The title above the outer arc's middle, where the sector leaves room at any size.
    std::vector<SheetText> captions{{QPointF(0, -strip_.outerRadiusMm - 2),
                                     QStringLiteral("strip's low section, cut flat; lay it "
                                                    "printed side up"),
                                     size, TextAlign::Centre, false}};
    // Which end is which, in two lines under the sector, centred: beside the ends the words
    // would widen the template past a page for a wide strip.
    double bottom = -strip_.outerRadiusMm;
    for (const auto* arc : {&inner_, &outer_}) {
        for (QPointF p : *arc) {
            bottom = std::max(bottom, p.y());
        }
    }
    const bool feedLeft = FeedEnd() == StripEnd::Left;
    const QString feed = QStringLiteral("end: the feed end; solder the feed post to it");
    const QString far = QStringLiteral("end: the wound strip laps over it to the dashed line");
    const QStringList lines{(feedLeft ? QStringLiteral("left ") : QStringLiteral("right ")) + feed,
                            (feedLeft ? QStringLiteral("right ") : QStringLiteral("left ")) + far};
    for (qsizetype i = 0; i < lines.size(); ++i) {
        captions.push_back({QPointF(0, bottom + 2 + size + double(i) * LineHeight(size)), lines[i],
                            size, TextAlign::Centre, false});
    }
    return captions;
}

QRectF StripTemplate::Bounds() const noexcept {
    QRectF bounds(QPointF(0, -strip_.outerRadiusMm), QSizeF(0, 0));
    for (const auto* arc : {&inner_, &outer_}) {
        for (QPointF p : *arc) {
            bounds |= QRectF(p, QSizeF(0, 0));
        }
    }
    for (const SheetText& caption : Captions()) {
        bounds |= TextBox(caption);
    }
    return bounds.adjusted(-kStrokeRoomMm, -kStrokeRoomMm, kStrokeRoomMm, kStrokeRoomMm);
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
    // The overlap's edge: a fold line for the eye, not a cut, so dashed and thin.
    const QLineF overlap = OverlapLine();
    if (Reaches(window, overlap.p1(), overlap.p2())) {
        items.emplace_back(
            SheetLine{place.Map(overlap.p1()), place.Map(overlap.p2()), kMarkStrokeMm, 1, 1});
    }
    if (!texts) {
        return;
    }
    for (const SheetText& caption : Captions()) {
        if (TextBox(caption).intersects(window.adjusted(-1, -1, 1, 1))) {
            items.emplace_back(SheetText{place.Map(caption.anchor), caption.text, caption.size,
                                         caption.align, caption.bold});
        }
    }
}

std::vector<QRectF> StripTemplate::KeepClear() const {
    std::vector<QRectF> boxes;
    for (const SheetText& caption : Captions()) {
        boxes.push_back(TextBox(caption));
    }
    return boxes;
}

std::optional<StripTemplate> StripTemplateFor(const MatchingSection& section) {
    const std::optional<StripOutline> strip = StripOutlineOf(section);
    if (!strip) {
        return std::nullopt;
    }
    return StripTemplate(*strip, section.helixRadiusMm,
                         section.rightHanded ? Hand::Right : Hand::Left);
}

} // namespace quillet
