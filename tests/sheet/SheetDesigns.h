// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BuildSheet.h"
#include "BuiltSection.h"
#include "DesignRecord.h"
#include "RecalculatedDesign.h"
#include "SheetMarks.h"

#include <QString>

#include <algorithm>
#include <optional>

namespace quillet::test {

inline SheetPaper Paper(double widthMm, double heightMm, double margin = 10, double overlap = 10) {
    return SheetPaper{QSizeF(widthMm, heightMm), margin, overlap};
}

// What the sheet command builds the sheet for: the layers, and the section BuiltSectionOf gives
// for their conductor.
inline SheetBuild BuildFor(const DesignRecord& record, const WindingLayers& layers = {}) {
    return SheetBuild{layers, BuiltSectionOf(record, WoundConductor(record, layers))};
}

// A build whose section is not the formula's, as the table of tuned sections gives one: lower
// and shorter, with an SWR and tolerances. A drawing that still followed the formula would miss
// it by far more than any test's tolerance.
inline SheetBuild TunedBuildFor(const DesignRecord& record, const WindingLayers& layers = {}) {
    SheetBuild build = BuildFor(record, layers);
    BuiltSection& built = build.built;
    const double gap = LowSectionGapMm(built.section);
    built.section.low.heightMm -= 0.3 * gap;
    built.section.low.turns = 0.19;
    built.origin = SectionOrigin::Table;
    built.swr50 = 1.12;
    built.tolerance = SectionTolerance{
        0.6 * gap, 0.8 * gap, 0.17, 0.21, record.FrequencyMHz * 0.93, record.FrequencyMHz * 1.08};
    built.outsideReason.clear();
    return build;
}

inline BuildSheet Sheet(const DesignRecord& record, const SheetPaper& paper,
                        const WindingLayers& layers = {}) {
    return BuildSheet(record, paper, BuildFor(record, layers));
}

// The first text item of a page that starts with `prefix`.
inline std::optional<SheetText> FindText(const SheetPage& page, const QString& prefix) {
    for (const SheetItem& item : page.items) {
        if (const auto* text = std::get_if<SheetText>(&item);
            text && text->text.startsWith(prefix)) {
            return *text;
        }
    }
    return std::nullopt;
}

// Where a tile page shows the drawing point (0, 0) of its template.
inline QPointF DrawingOrigin(const BuildSheet& sheet, const TileGrid& grid, int row, int column) {
    return sheet.TileArea().topLeft() - grid.Window(row, column).topLeft();
}

// The page index of a template's tile.
inline int TilePageIndex(int start, const TileGrid& grid, int row, int column) {
    return start + (grid.Count() > 1 ? 1 : 0) + row * grid.columns + column;
}

} // namespace quillet::test
