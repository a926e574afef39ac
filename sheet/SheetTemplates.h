// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DesignChoices.h"
#include "DesignRecord.h"
#include "MatchingSection.h"
#include "SheetMarks.h"
#include "SheetPage.h"
#include "StripOutline.h"
#include "WindingLayers.h"

#include <QLineF>

#include <vector>

namespace quillet {

// The conductor the layers were formed for: a strip of their width and thickness, a round wire
// of their thickness, or the design's default wire when the sheet is laid out without layers.
Conductor WoundConductor(const DesignRecord& record, const WindingLayers& layers) noexcept;

// A full-scale template as the build sheet draws it, in its own millimetres. Emit adds only what
// can show in `window`, so a tile of a long column costs as much as the turns on it.
class SheetTemplate {
public:
    virtual ~SheetTemplate() = default;
    // "winding" or "backplane", as the tiles' labels name it.
    virtual QString Name() const = 0;
    // Everything the template draws, with room for its strokes.
    virtual QRectF Bounds() const noexcept = 0;
    // The strokes (and, with `texts`, the captions) that reach into `window`, placed on the page.
    virtual void Emit(const QRectF& window, const Placement& place, bool texts,
                      std::vector<SheetItem>& items) const = 0;
};

// The whole column of the design's turns: as wide as the wrap on the former (C without layers),
// one rectangle S high per turn, each crossed
// by its diagonal (right-handed from top right to bottom left, left-handed from top left to
// bottom right), with the turn numbers to the left. The column's top-left corner is the origin.
// The column's top edge is the backplane: y is the conductor's centre height. Turn 1 carries the
// matching section instead of its diagonal (see MatchedPath).
class WindingTemplate final : public SheetTemplate {
public:
    WindingTemplate(const DesignRecord& record, const WindingLayers& layers);
    QString Name() const override;
    QRectF Bounds() const noexcept override;
    void Emit(const QRectF& window, const Placement& place, bool texts,
              std::vector<SheetItem>& items) const override;

    double WidthMm() const noexcept { return width_; }
    double TurnHeightMm() const noexcept { return turnHeight_; }
    int Turns() const noexcept { return turns_; }
    // Turn 1's conductor in the template's millimetres, from the feed end: along the low section
    // at its height h, then the straight rise to the end of turn 1 (the rise keeps a constant
    // pitch, so it is straight on the unrolled former). Empty when the matching section cannot be
    // built; turn 1 then keeps its plain diagonal.
    const std::vector<QPointF>& MatchedPath() const noexcept { return matched_; }

private:
    double width_;
    double turnHeight_;
    // Each turn's diagonal in cells C wide and S high, from the window's drawing.
    std::vector<QLineF> diagonals_;
    int turns_;
    Hand hand_;
    std::vector<QPointF> matched_;
};

// The circle of diameter G round the origin where the window's drawing puts it, with the sheet's
// own centre mark.
class BackplaneTemplate final : public SheetTemplate {
public:
    explicit BackplaneTemplate(const DesignRecord& record);
    QString Name() const override;
    QRectF Bounds() const noexcept override;
    void Emit(const QRectF& window, const Placement& place, bool texts,
              std::vector<SheetItem>& items) const override;

    double DiameterMm() const noexcept { return diameter_; }

private:
    double diameter_;
    double radius_;
};

// The low section of a strip conductor as it is cut flat from sheet metal (StripOutline): a
// ring sector round the helix axis, which is the origin, drawn symmetric about the axis's
// upward direction (-y), with its two straight end edges. Either face may lie down: the outline
// is the same turned over, so one drawing serves both hands.
class StripTemplate final : public SheetTemplate {
public:
    explicit StripTemplate(const StripOutline& strip);
    QString Name() const override;
    QRectF Bounds() const noexcept override;
    void Emit(const QRectF& window, const Placement& place, bool texts,
              std::vector<SheetItem>& items) const override;

    const StripOutline& Outline() const noexcept { return strip_; }

private:
    StripOutline strip_;
    // Each arc as chords that stray from it by at most kArcToleranceMm, from one end to the
    // other.
    std::vector<QPointF> inner_;
    std::vector<QPointF> outer_;
};

// The strip's outline, when the design is wound with a strip whose low section can be cut flat.
std::optional<StripTemplate> StripTemplateFor(const DesignRecord& record,
                                              const WindingLayers& layers);

// How far the chords of a drawn arc may stray from the true arc.
inline constexpr double kArcToleranceMm = 0.005;

// The gutter left of the column that holds the turn numbers.
inline constexpr double kTurnNumberGutterMm = 10;
// The arms of the backplane's centre mark.
inline constexpr double kCentreMarkMm = 6;

} // namespace quillet
