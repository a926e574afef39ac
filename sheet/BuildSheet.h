// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DesignRecord.h"
#include "SheetBuild.h"
#include "SheetPage.h"
#include "SheetPaper.h"
#include "SheetTemplates.h"
#include "SideView.h"
#include "TileGrid.h"
#include "WindingLayers.h"

#include <QStringList>

#include <functional>
#include <vector>

class QPainter;

namespace quillet {

// Draws a page that is not made of sheet items (a chart), in millimetres from the paper's
// top-left corner, inside `area`.
using PagePainting = std::function<void(QPainter& painter, const QRectF& area)>;

// The most pages a build sheet may have; a design far beyond any buildable helix would otherwise
// ask for millions.
inline constexpr int kMaxSheetPages = 10000;

// The band at the bottom of every template page: the tile's label and the 100 mm ruler.
inline constexpr double kFooterMm = 14;

// The build sheet of one design on one paper, as pages of items in millimetres: the
// instructions, then the winding template, the backplane template and, for a strip conductor,
// the flat outline of its low section, each on one page or as tiles after a map of them, then
// the side view. Only the instructions are kept; every other page is laid out when
// asked for, so a sheet of hundreds of pages needs the memory of one.
class BuildSheet final {
public:
    // The paper must have no SheetPaperProblem and the sheet no SheetSizeProblem, and the
    // built section must be wound with the layers' conductor (WoundConductor); throws
    // std::invalid_argument otherwise, and what DisplayText and Construction throw for the
    // design. The wrap template is sized for the former that the layers leave inside the helix
    // (none: the helix diameter itself).
    BuildSheet(const DesignRecord& record, const SheetPaper& paper, const SheetBuild& build);

    int PageCount() const noexcept;
    SheetPage Page(int index) const;

    const TileGrid& WindingTiles() const noexcept { return windingTiles_; }
    const TileGrid& BackplaneTiles() const noexcept { return backplaneTiles_; }
    // The strip's outline and its tiles; nothing (and no pages) for a round wire.
    const std::optional<StripTemplate>& Strip() const noexcept { return strip_; }
    const TileGrid& StripTiles() const noexcept { return stripTiles_; }
    int InstructionPageCount() const noexcept { return int(instructions_.size()); }
    // Where a template's part starts: its map when it has one, otherwise its one page.
    int WindingStart() const noexcept;
    int BackplaneStart() const noexcept;
    int StripStart() const noexcept; // where the side view starts when there is no strip
    // The side view's page, before any painted page (on a small paper the feed's detail follows
    // on a page of its own); -1 when the matching section cannot be built.
    int SideViewIndex() const noexcept;
    int SideViewPageCount() const noexcept { return int(sideView_.size()); }
    const SideViewPlacement& SideViewPlaced() const noexcept { return sideViewPlaced_; }
    // The section every drawing follows, and the backplane as it is drilled for the socket.
    const BuiltSection& Built() const noexcept { return build_.built; }
    const parts::PlatePlan& Plate() const noexcept { return plate_; }
    const BackplaneTemplate& Backplane() const noexcept { return backplane_; }
    // Where each tile's drawing window lies on its page.
    QRectF TileArea() const noexcept;

    // Appends a page after all others with `heading` at its top (a title, then lines of text)
    // and the footer of the rest (`label`, the page's number), whose drawing the PDF writer
    // leaves to `painting` in PaintedArea().
    void AppendPaintedPage(const QStringList& heading, const QString& label, PagePainting painting);
    // The painting of page `index`; null for a page of items only.
    const PagePainting* Painting(int index) const noexcept;
    // Where page `index`, a painted one, is drawn: under its heading and above its footer.
    QRectF PaintedArea(int index) const;

private:
    struct Part {
        const SheetTemplate* drawing;
        const TileGrid* grid;
        int start;
    };
    SheetPage MapPage(const Part& part, int index) const;
    SheetPage TilePage(const Part& part, int row, int column, int index) const;
    void AddFooter(SheetPage& page, const QString& label, int index, bool ruler) const;

    SheetPaper paper_;
    SheetBuild build_;
    parts::PlatePlan plate_;
    WindingTemplate winding_;
    BackplaneTemplate backplane_;
    TileGrid windingTiles_;
    TileGrid backplaneTiles_;
    std::optional<StripTemplate> strip_;
    TileGrid stripTiles_;
    std::vector<SheetPage> instructions_;
    std::vector<SheetPage> sideView_; // none, one, or two on a small paper
    SideViewPlacement sideViewPlaced_;
    struct PaintedPage {
        QStringList heading;
        QString label;
        PagePainting painting;
    };
    std::vector<PaintedPage> painted_;
    int PaintedStart() const noexcept;
    int StripPageCount() const noexcept;
    SheetPage PaintedPageFrame(int index) const;
};

// What stops a sheet of this design on this paper, or nothing when it can be written: more than
// kMaxSheetPages pages. The paper must have no SheetPaperProblem. Without `build` the sheet is
// counted without layers (the widest wrap) and without a strip's pages.
std::optional<QString> SheetSizeProblem(const DesignRecord& record, const SheetPaper& paper,
                                        const SheetBuild* build = nullptr);

} // namespace quillet
