// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DesignChoices.h"
#include "DesignRecord.h"
#include "MatchingSection.h"
#include "Plate.h"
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
    // What the map of its tiles labels, at the map's scale (the winding's turn numbers).
    virtual void EmitMapLabels(const Placement& place, std::vector<SheetItem>& items) const;
    // The marks and captions that a cut between tiles must not run through, the most important
    // first, in the template's millimetres.
    virtual std::vector<QRectF> KeepClear() const;
};

// The whole column of the design's turns: as wide as the wrap on the former (C without layers),
// one rectangle S high per turn, each crossed
// by its diagonal (right-handed from top right to bottom left, left-handed from top left to
// bottom right), with the turn numbers to the left. The column's top-left corner is the origin.
// The column's top edge is the backplane: y is the conductor's centre height. Turn 1 carries the
// matching section instead of its diagonal (see MatchedPath).
class WindingTemplate final : public SheetTemplate {
public:
    WindingTemplate(const DesignRecord& record, const WindingLayers& layers,
                    const MatchingSection& section);
    QString Name() const override;
    QRectF Bounds() const noexcept override;
    void Emit(const QRectF& window, const Placement& place, bool texts,
              std::vector<SheetItem>& items) const override;
    void EmitMapLabels(const Placement& place, std::vector<SheetItem>& items) const override;
    std::vector<QRectF> KeepClear() const override;

    double WidthMm() const noexcept { return width_; }
    double TurnHeightMm() const noexcept { return turnHeight_; }
    int Turns() const noexcept { return turns_; }
    // Turn 1's conductor in the template's millimetres, from the feed end: along the low section
    // at its height h, then the straight rise to the end of turn 1 (the rise keeps a constant
    // pitch, so it is straight on the unrolled former). Empty when the matching section cannot be
    // built; turn 1 then keeps its plain diagonal.
    const std::vector<QPointF>& MatchedPath() const noexcept { return matched_; }

private:
    std::vector<SheetText> TurnNumbers(int first, int last) const;
    SheetText FeedEndCaption() const;

    double width_;
    double turnHeight_;
    // Each turn's diagonal in cells C wide and S high, from the window's drawing.
    std::vector<QLineF> diagonals_;
    int turns_;
    Hand hand_;
    std::vector<QPointF> matched_;
};

// The backplane as it is cut and drilled, seen from the front (the helix side), the helix axis
// at the origin: the circle of diameter G where the window's drawing puts it, the sheet's own
// centre mark, the helix circle (thin) on which the feed point lies, and the feed socket's body
// hole and flange holes as the plate places them, each with a cross at its centre to punch.
class BackplaneTemplate final : public SheetTemplate {
public:
    BackplaneTemplate(const DesignRecord& record, const parts::PlatePlan& plate,
                      const QString& connectorName);
    QString Name() const override;
    QRectF Bounds() const noexcept override;
    void Emit(const QRectF& window, const Placement& place, bool texts,
              std::vector<SheetItem>& items) const override;
    std::vector<QRectF> KeepClear() const override;

    double DiameterMm() const noexcept { return diameter_; }
    // Where the feed point and the other holes lie in the template's millimetres (y down).
    QPointF FeedPointMm() const noexcept;
    // The centre mark's caption and the socket's, as placed.
    SheetText CentreCaption() const;
    SheetText FeedCaption() const;

private:
    struct Hole {
        QPointF centre;
        double diameter;
    };
    double diameter_;
    double radius_;
    double helixRadius_;
    std::vector<Hole> holes_; // the body hole first, then the flange holes
    QString connectorName_;
};

// Which way the strip's flat low section lies: its feed end, where the feed post is soldered,
// and the far end, over which the wound strip's end is laid and soldered.
enum class StripEnd { Left, Right };

// The low section of a strip conductor as it is cut flat from sheet metal (StripOutline): a
// ring sector round the helix axis, which is the origin, drawn symmetric about the axis's
// upward direction (-y), with its two straight end edges. It lies printed side up (towards the
// helix), so the winding's hand decides which end is the feed end; the solder overlap at the far
// end is marked by a dashed line across the sector, kStripOverlap long on the helix circle.
class StripTemplate final : public SheetTemplate {
public:
    StripTemplate(const StripOutline& strip, double helixRadiusMm, Hand hand);
    QString Name() const override;
    QRectF Bounds() const noexcept override;
    void Emit(const QRectF& window, const Placement& place, bool texts,
              std::vector<SheetItem>& items) const override;
    std::vector<QRectF> KeepClear() const override;

    const StripOutline& Outline() const noexcept { return strip_; }
    StripEnd FeedEnd() const noexcept;
    // The length of the solder overlap along the helix circle.
    double OverlapMm() const noexcept { return overlap_; }
    // The dashed line that bounds the overlap, from the inner arc to the outer one.
    QLineF OverlapLine() const noexcept;

private:
    std::vector<SheetText> Captions() const;

    StripOutline strip_;
    double helixRadius_;
    Hand hand_;
    double overlap_;
    // Each arc as chords that stray from it by at most kArcToleranceMm, from one end to the
    // other.
    std::vector<QPointF> inner_;
    std::vector<QPointF> outer_;
};

// The solder overlap of the strip's flat low section: one strip width, a square lap, but no
// more than a quarter of the section's length, so that most of it stays a single layer.
double StripOverlapMm(const StripOutline& strip, double helixRadiusMm) noexcept;

// The strip's outline, when the section is wound with a strip whose low section can be cut flat.
std::optional<StripTemplate> StripTemplateFor(const MatchingSection& section);

// How far the chords of a drawn arc may stray from the true arc.
inline constexpr double kArcToleranceMm = 0.005;

// The gutter left of the column that holds the turn numbers.
inline constexpr double kTurnNumberGutterMm = 10;
// The arms of the backplane's centre mark.
inline constexpr double kCentreMarkMm = 6;
// How far the cross on each drilled hole reaches beyond the hole.
inline constexpr double kHoleCrossBeyondMm = 2;

} // namespace quillet
