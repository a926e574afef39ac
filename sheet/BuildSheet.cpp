// SPDX-License-Identifier: GPL-3.0-or-later
#include "BuildSheet.h"

#include "SheetInstructions.h"
#include "SheetMarks.h"
#include "TemplateSizes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace quillet {

namespace {

constexpr double kLabelMm = 3;
constexpr double kMapGutterMm = 8;

QSizeF TileSize(const SheetPaper& paper) {
    const QRectF area = PrintableArea(paper);
    return {area.width(), area.height() - kFooterMm};
}

double TilesFor(const QRectF& bounds, const SheetPaper& paper) {
    const QSizeF tile = TileSize(paper);
    return TileCount(bounds.width(), tile.width(), paper.overlapMm) *
           TileCount(bounds.height(), tile.height(), paper.overlapMm);
}

double PagesFor(double tiles) {
    return tiles == 1 ? 1 : tiles + 1;
}

void Add(std::vector<SheetItem>& items, QPointF from, QPointF to, double width,
         bool dashed = false) {
    items.emplace_back(SheetLine{from, to, width, dashed ? kCutDashMm : 0, dashed ? kCutGapMm : 0});
}

} // namespace

namespace {

// The sizes that the shape uses; the others mean nothing.
bool SameConductor(const Conductor& a, const Conductor& b) noexcept {
    if (a.shape != b.shape) {
        return false;
    }
    return a.shape == ConductorShape::Round
               ? a.diameterMm == b.diameterMm
               : a.widthMm == b.widthMm && a.thicknessMm == b.thicknessMm;
}

// The plate as "quillet plate" cuts it for a conductor wound on a former (no scaffold's feet).
parts::PlatePlan PlateOf(const DesignRecord& record, const SheetBuild& build) {
    return parts::PlanPlate(build.built.section, {}, BackplaneDiameterMm(record), build.connector);
}

} // namespace

BuildSheet::BuildSheet(const DesignRecord& record, const SheetPaper& paper, const SheetBuild& build)
    : paper_(paper), build_(build), plate_(PlateOf(record, build)),
      winding_(record, build.layers, build.built.section),
      backplane_(record, plate_, QString::fromLatin1(build.connector.name)),
      strip_(StripTemplateFor(build.built.section)) {
    if (SheetPaperProblem(paper) || SheetSizeProblem(record, paper, &build) ||
        WindingLayersProblem(record, build.layers)) {
        throw std::invalid_argument("build sheet: paper or design out of range");
    }
    if (!SameConductor(build.built.section.conductor, WoundConductor(record, build.layers))) {
        throw std::invalid_argument("build sheet: the section is not wound with the layers' "
                                    "conductor");
    }
    windingTiles_ =
        PlanTiles(winding_.Bounds(), TileSize(paper), paper.overlapMm, winding_.KeepClear());
    backplaneTiles_ =
        PlanTiles(backplane_.Bounds(), TileSize(paper), paper.overlapMm, backplane_.KeepClear());
    std::optional<StripPages> strip;
    if (strip_) {
        stripTiles_ =
            PlanTiles(strip_->Bounds(), TileSize(paper), paper.overlapMm, strip_->KeepClear());
        strip.emplace(StripPages{*strip_, stripTiles_});
    }
    instructions_ = InstructionPages(record, paper, build, plate_, windingTiles_, backplaneTiles_,
                                     strip ? &*strip : nullptr);
    if (IsBuildable(build.built.section)) {
        sideView_ = SideViewPages(record, build, backplane_.DiameterMm(), paper, kFooterMm,
                                  &sideViewPlaced_);
    }
}

int BuildSheet::SideViewIndex() const noexcept {
    return sideView_.empty() ? -1 : StripStart() + StripPageCount();
}

int BuildSheet::WindingStart() const noexcept {
    return InstructionPageCount();
}

int BuildSheet::BackplaneStart() const noexcept {
    return WindingStart() + int(PagesFor(windingTiles_.Count()));
}

int BuildSheet::StripStart() const noexcept {
    return BackplaneStart() + int(PagesFor(backplaneTiles_.Count()));
}

int BuildSheet::StripPageCount() const noexcept {
    return strip_ ? int(PagesFor(stripTiles_.Count())) : 0;
}

int BuildSheet::PaintedStart() const noexcept {
    return StripStart() + StripPageCount() + int(sideView_.size());
}

int BuildSheet::PageCount() const noexcept {
    return PaintedStart() + int(painted_.size());
}

QRectF BuildSheet::TileArea() const noexcept {
    return {PrintableArea(paper_).topLeft(), TileSize(paper_)};
}

SheetPage BuildSheet::Page(int index) const {
    if (index < 0 || index >= PageCount()) {
        throw std::out_of_range("build sheet: no such page");
    }
    if (index < InstructionPageCount()) {
        return instructions_[std::size_t(index)];
    }
    if (index >= PaintedStart()) {
        return PaintedPageFrame(index);
    }
    if (!sideView_.empty() && index >= SideViewIndex()) {
        const int part = index - SideViewIndex();
        SheetPage page = sideView_[std::size_t(part)];
        AddFooter(page,
                  part == 0 ? QStringLiteral("side view") : QStringLiteral("side view, the feed"),
                  index, true);
        return page;
    }
    const Part part = strip_ && index >= StripStart() ? Part{&*strip_, &stripTiles_, StripStart()}
                      : index >= BackplaneStart()
                          ? Part{&backplane_, &backplaneTiles_, BackplaneStart()}
                          : Part{&winding_, &windingTiles_, WindingStart()};
    int tile = index - part.start;
    if (part.grid->Count() > 1) {
        if (tile == 0) {
            return MapPage(part, index);
        }
        --tile;
    }
    return TilePage(part, tile / part.grid->columns, tile % part.grid->columns, index);
}

SheetPage BuildSheet::TilePage(const Part& part, int row, int column, int index) const {
    const TileGrid& grid = *part.grid;
    const QRectF area = TileArea();
    const QRectF window = grid.Window(row, column);
    const Placement place{window.topLeft(), 1, area.topLeft()};

    SheetPage page{paper_.size, area, {}, {}};
    part.drawing->Emit(window, place, true, page.clipped);

    // The cut lines run through the middle of the strip shared with the tile to the left and
    // the one above; the crosses sit on them, so that a cut tile shows half of each.
    // Without an overlap the cut is the tile's edge; the line then lies half a stroke inside it.
    const double half = std::max(grid.overlap / 2, kMarkStrokeMm / 2);
    // A dashed line vanishes where it falls on a template line, a turn's boundary or a side
    // edge: a comb of short ticks on the side that is cut away still shows it there. Drawn as
    // one dashed stroke as wide as a tick is long, each dash one tick.
    const double comb = std::min(kCutCombMm, half - kMarkStrokeMm / 2);
    if (column > 0) {
        Add(page.items, area.topLeft() + QPointF(half, 0), area.bottomLeft() + QPointF(half, 0),
            kMarkStrokeMm, true);
        if (comb > 0) {
            page.items.emplace_back(SheetLine{area.topLeft() + QPointF(half - comb / 2, 0),
                                              area.bottomLeft() + QPointF(half - comb / 2, 0), comb,
                                              kMarkStrokeMm, kCutCombStepMm - kMarkStrokeMm});
        }
    }
    if (row > 0) {
        Add(page.items, area.topLeft() + QPointF(0, half), area.topRight() + QPointF(0, half),
            kMarkStrokeMm, true);
        if (comb > 0) {
            page.items.emplace_back(SheetLine{area.topLeft() + QPointF(0, half - comb / 2),
                                              area.topRight() + QPointF(0, half - comb / 2), comb,
                                              kMarkStrokeMm, kCutCombStepMm - kMarkStrokeMm});
        }
    }
    // Clipped like the drawing: without an overlap a cross sits on the tile's edge, and each
    // tile shows its half.
    for (QPointF cross : grid.Crosses(row, column)) {
        AddCross(page.clipped, place.Map(cross));
    }
    AddFooter(page,
              QStringLiteral("%1, row %2 of %3, column %4 of %5")
                  .arg(part.drawing->Name())
                  .arg(row + 1)
                  .arg(grid.rows)
                  .arg(column + 1)
                  .arg(grid.columns),
              index, true);
    return page;
}

SheetPage BuildSheet::MapPage(const Part& part, int index) const {
    const TileGrid& grid = *part.grid;
    const QRectF extent = grid.Extent();
    // The frame's strokes are centred on the cells' edges: half a stroke in from the tile area,
    // so that all of the frame's ink lies on the printable area.
    constexpr double kGridMm = 0.5;
    const QRectF area = TileArea().adjusted(kMapGutterMm, kMapGutterMm, -kGridMm / 2, -kGridMm / 2);
    const double scale = std::min(area.width() / extent.width(), area.height() / extent.height());
    const QSizeF shown = extent.size() * scale;
    const QPointF corner = area.topLeft() + QPointF((area.width() - shown.width()) / 2, 0);
    const Placement place{extent.topLeft(), scale, corner};

    SheetPage page{paper_.size, QRectF(), {}, {}};
    part.drawing->Emit(extent, place, false, page.items);
    part.drawing->EmitMapLabels(place, page.items);

    // The tiles as they lie once cut and joined: the cells between the cut lines.
    std::vector<double> xs{extent.left()};
    for (int seam = 1; seam < grid.columns; ++seam) {
        xs.push_back(grid.SeamX(seam));
    }
    xs.push_back(extent.right());
    std::vector<double> ys{extent.top()};
    for (int seam = 1; seam < grid.rows; ++seam) {
        ys.push_back(grid.SeamY(seam));
    }
    ys.push_back(extent.bottom());
    for (double x : xs) {
        Add(page.items, place.Map({x, ys.front()}), place.Map({x, ys.back()}), kGridMm);
    }
    for (double y : ys) {
        Add(page.items, place.Map({xs.front(), y}), place.Map({xs.back(), y}), kGridMm);
    }
    const double cellWidth = (xs[1] - xs[0]) * scale;
    const double cellHeight = (ys[1] - ys[0]) * scale;
    const double size = 2.5;
    if (cellWidth > 12 && cellHeight > 2 * size) {
        for (int r = 0; r < grid.rows; ++r) {
            for (int c = 0; c < grid.columns; ++c) {
                const QPointF middle((xs[c] + xs[c + 1]) / 2, (ys[r] + ys[r + 1]) / 2);
                page.items.emplace_back(SheetText{place.Map(middle) + QPointF(0, size * 0.35),
                                                  QStringLiteral("%1, %2").arg(r + 1).arg(c + 1),
                                                  size, TextAlign::Centre, true});
            }
        }
    } else {
        // Too small to name every cell: rows on the left, columns above, as often as they fit.
        const int rowStep = std::max(1, int(std::ceil(size * 1.2 / cellHeight)));
        for (int r = 0; r < grid.rows; r += rowStep) {
            const QPointF at = place.Map({xs.front(), (ys[r] + ys[r + 1]) / 2});
            page.items.emplace_back(SheetText{at + QPointF(-1, size * 0.35), QString::number(r + 1),
                                              size, TextAlign::Right, false});
        }
        const int columnStep = std::max(1, int(std::ceil(size * 2.5 / cellWidth)));
        for (int c = 0; c < grid.columns; c += columnStep) {
            const QPointF at = place.Map({(xs[c] + xs[c + 1]) / 2, ys.front()});
            page.items.emplace_back(SheetText{at + QPointF(0, -1.5), QString::number(c + 1), size,
                                              TextAlign::Centre, false});
        }
    }
    AddFooter(page,
              QStringLiteral("%1, map: %2 of %3, scale 1 : %4")
                  .arg(part.drawing->Name(), CountText(grid.rows, "row"),
                       CountText(grid.columns, "tile"), QString::number(1 / scale, 'f', 1)),
              index, false);
    return page;
}

void BuildSheet::AddFooter(SheetPage& page, const QString& label, int index, bool ruler) const {
    const QRectF printable = PrintableArea(paper_);
    const double top = printable.bottom() - kFooterMm;
    // The page number tells a builder whether a loose tile is missing from the pile.
    page.items.emplace_back(
        SheetText{QPointF(printable.left(), top + kLabelMm + 1),
                  QStringLiteral("%1, page %2 of %3").arg(label).arg(index + 1).arg(PageCount()),
                  kLabelMm, TextAlign::Left, true});
    if (ruler) {
        AddRuler(page.items,
                 QPointF(printable.left() + kRulerInsetMm, printable.bottom() - kRulerBelowMm));
    }
}

std::optional<QString> SheetSizeProblem(const DesignRecord& record, const SheetPaper& paper,
                                        const SheetBuild* build) {
    // The backplane's own circle: its socket's holes lie on it, and its captions add a few
    // millimetres that no count of pages notices.
    const double g = BackplaneDiameterMm(record) + 2;
    const std::optional<StripTemplate> strip =
        build ? StripTemplateFor(build->built.section) : std::nullopt;
    const double pages =
        1 +
        PagesFor(TilesFor(
            WindingTemplate(record, build ? build->layers : WindingLayers{}, MatchingSection{})
                .Bounds(),
            paper)) +
        PagesFor(TilesFor(QRectF(-g / 2, -g / 2, g, g), paper)) +
        (strip ? PagesFor(TilesFor(strip->Bounds(), paper)) : 0);
    if (!(pages <= kMaxSheetPages)) {
        return QStringLiteral("the build sheet would need %1 pages on this paper; at most %2 "
                              "are written")
            .arg(std::isfinite(pages) ? QString::number(pages, 'f', 0) : QStringLiteral("endless"))
            .arg(kMaxSheetPages);
    }
    return {};
}

} // namespace quillet
