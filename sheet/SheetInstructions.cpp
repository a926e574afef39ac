// SPDX-License-Identifier: GPL-3.0-or-later
#include "SheetInstructions.h"

#include "BuildProcedure.h"
#include "Construction.h"
#include "DesignChoices.h"
#include "DisplayNames.h"
#include "GainTexts.h"
#include "SheetFigures.h"
#include "SheetMarks.h"
#include "TemplateSizes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace quillet {

namespace {

// Blocks placed top down across pages; a block that does not fit the rest of a page starts the
// next one.
class Flow final {
public:
    Flow(const SheetPaper& paper) : paper_(paper), area_(PrintableArea(paper)) { NewPage(); }

    double Width() const noexcept { return area_.width(); }

    void Block(double height, const std::function<void(std::vector<SheetItem>&, QPointF)>& add) {
        if (y_ + height > area_.bottom() && y_ > area_.top()) {
            NewPage();
        }
        add(pages_.back().items, QPointF(area_.left(), y_));
        y_ += height;
    }

    void Space(double mm) { y_ += mm; }

    // Text in columns: each cell starts at its offset and wraps within its width.
    struct Cell {
        double offset;
        double width;
        QString text;
    };
    void Row(const std::vector<Cell>& cells, double size, bool bold = false) {
        std::vector<QStringList> lines;
        qsizetype count = 1;
        for (const Cell& cell : cells) {
            lines.push_back(WrapText(cell.text, cell.width, size, bold));
            count = std::max(count, lines.back().size());
        }
        for (qsizetype i = 0; i < count; ++i) {
            Block(LineHeight(size), [&](std::vector<SheetItem>& items, QPointF at) {
                for (std::size_t c = 0; c < cells.size(); ++c) {
                    if (i < lines[c].size()) {
                        items.emplace_back(SheetText{at + QPointF(cells[c].offset, size),
                                                     lines[c][i], size, TextAlign::Left, bold});
                    }
                }
            });
        }
    }

    void Paragraph(const QString& text, double size = kBodyTextMm, bool bold = false) {
        Row({{0, Width(), text}}, size, bold);
        Space(size * 0.5);
    }

    // A numbered step: its number in the margin, its text indented beside it.
    void Step(int number, const QString& text) {
        constexpr double kIndentMm = 7;
        Row({{0, kIndentMm, QStringLiteral("%1.").arg(number)},
             {kIndentMm, Width() - kIndentMm, text}},
            kBodyTextMm);
        Space(kBodyTextMm * 0.4);
    }

    void Heading(const QString& text) {
        Space(1.5);
        // A heading never ends a page on its own: it keeps two lines' room below it.
        if (y_ + LineHeight(kHeadingTextMm) + 2 * LineHeight(kBodyTextMm) > area_.bottom()) {
            NewPage();
        }
        Row({{0, Width(), text}}, kHeadingTextMm, true);
        Space(0.5);
    }

    std::vector<SheetPage> Pages() && { return std::move(pages_); }

private:
    void NewPage() {
        pages_.push_back(SheetPage{paper_.size, QRectF(), {}, {}});
        y_ = area_.top();
    }

    SheetPaper paper_;
    QRectF area_;
    std::vector<SheetPage> pages_;
    double y_ = 0;
};

QString TilesText(const QString& name, const TileGrid& grid) {
    if (grid.Count() == 1) {
        return QStringLiteral("the %1 on one page").arg(name);
    }
    return QStringLiteral("a map of the %1 tiles, then the %1 in %2 of %3, row by row, "
                          "each labelled \"%1, row r of %4, column c of %5\"")
        .arg(name, CountText(grid.rows, "row"), CountText(grid.columns, "tile"))
        .arg(grid.rows)
        .arg(grid.columns);
}

double ShownMm(const DesignRecord& record, const UnitPair& pair) {
    return ShownMember(record) == 0 ? pair[0] * 10 : pair[1] * 25.4;
}

// A design value as the sheet prints it: lengths in the sheet's one unit, rounded to a tenth of
// a millimetre (a typed "40.2397476340694" cm is 402.4 mm on paper), the frequency as
// FrequencyText, gains to 0.1 dB and angles to 0.1 degree; the ratios as the window shows them.
QString RowText(const DesignRecord& record, const DisplayRowName& name) {
    const SheetLengths lengths(UnitsOf(record));
    switch (name.row) {
    case DisplayRow::Frequency:
        return FrequencyText(record.FrequencyMHz);
    // The member the window shows: a typed length stays as typed in its own unit until the next
    // recalculation.
    case DisplayRow::Diameter:
        return lengths.Length(ShownMm(record, record.Diameter));
    case DisplayRow::Length:
        return lengths.Length(ShownMm(record, record.Length));
    case DisplayRow::Wavelength:
        return lengths.Length(record.Wavelength[0] * 10);
    case DisplayRow::TurnSpacing:
        return lengths.Length(TurnHeightMm(record));
    case DisplayRow::Circumference:
        return lengths.Length(WindingWidthMm(record));
    case DisplayRow::Backplane:
        return lengths.Length(BackplaneDiameterMm(record));
    case DisplayRow::Gain:
        return DecibelText(record.GainDB);
    case DisplayRow::Pitch:
        return DegreesText(double(PitchAngleDegrees(record)));
    case DisplayRow::Beamwidth:
        return DegreesText(double(BeamwidthDegrees(record)));
    default:
        return TextWithUnit(record, name, QLatin1Char('.'));
    }
}

// A gain statement as one cell of the gain rows: its value, then its note.
QString StatementText(const nec::GainStatement& statement) {
    return statement.note.isEmpty() ? statement.value
                                    : QStringLiteral("%1; %2").arg(statement.value, statement.note);
}

// What the design rule's gain means. The rule is J. D. Kraus's directivity of the axial-mode
// helix, D = 15 Clambda^2 n Slambda, 11.8 dB + 10 log(Clambda^2 n Slambda) (J. D. Kraus,
// Antennas, McGraw-Hill 1950, ch. 7); measurements fall below it for long helices (H. E. King
// and J. L. Wong, "Characteristics of 1 to 8 wavelength uniform helical antennas", IEEE Trans.
// Antennas Propag., vol. AP-28, no. 2, Mar. 1980), and so do the gain table's nec2c runs
// (nec/GainTableData.cpp, made by scripts/gain-table.sh), by several dB.
QString DesignRuleMeaning() {
    return QStringLiteral("the classic formula, known to overstate long helices");
}

// The construction figures the first page lists, each figure once: the column's height is the
// antenna's length, the helix radius is the feed hole's distance in the procedure, and the
// conductor's length is the helix part of the length to cut.
bool ListedOnFirstPage(const ConstructionItem& item) {
    const QLatin1String key(item.key);
    return key != QLatin1String("column_height_mm") && key != QLatin1String("wire_length_mm") &&
           key != QLatin1String("helix_radius_mm");
}

// A construction figure as the sheet rounds it, with the formula it shows beside it.
std::pair<QString, QString> ConstructionFigure(const ConstructionData& data,
                                               const ConstructionItem& item) {
    const double value = data.*item.value;
    const QLatin1String unit(item.unit);
    if (item.value == &ConstructionData::AxialRatio) {
        // In decibels, as the sweep gives it: 20 log of the ratio of the axes.
        return {AxialRatioText(value), QStringLiteral("20 log((2n + 1) / 2n)")};
    }
    const QString formula = QString::fromUtf8(item.formula);
    if (unit == QLatin1String("MHz")) {
        return {FrequencyText(value), formula};
    }
    return {ImpedanceText(value), formula};
}

// The conductor as the former's paragraph names it: a strip by its width and thickness, a
// round wire by the layer it adds.
QString ConductorSentence(const Conductor& conductor, const SheetLengths& lengths) {
    if (conductor.shape == ConductorShape::Strip) {
        return QStringLiteral("Conductor: a flat %1 (width \u00d7 thickness), wound flat.")
            .arg(lengths.ConductorText(conductor));
    }
    return QStringLiteral("Wire: %1.").arg(lengths.Fine(conductor.diameterMm));
}

QString DirectionText(const DesignRecord& record) {
    if (HandOf(record) == Hand::Right) {
        return QStringLiteral(
            "Right-handed. On the template each diagonal runs from the top right "
            "to the bottom left of its turn. Wrapped printed side out, the diagonals form a helix "
            "that turns clockwise as it runs away from you, seen from either end, like an "
            "ordinary screw thread.");
    }
    return QStringLiteral(
        "Left-handed. On the template each diagonal runs from the top left to the "
        "bottom right of its turn. Wrapped printed side out, the diagonals form a helix that "
        "turns anticlockwise as it runs away from you, seen from either end, the opposite of "
        "an ordinary screw thread.");
}

} // namespace

std::vector<SheetPage> InstructionPages(const DesignRecord& record, const SheetPaper& paper,
                                        const SheetBuild& build, const parts::PlatePlan& plate,
                                        const TileGrid& winding, const TileGrid& backplane,
                                        const StripPages* stripPages) {
    Flow flow(paper);
    const double width = flow.Width();
    const int turns = static_cast<int>(record.Turns);
    const SheetLengths lengths(UnitsOf(record));
    const bool metric = UnitsOf(record) == Units::Metric;

    flow.Paragraph(QStringLiteral("Build sheet: axial-mode helical antenna, %1, %2")
                       .arg(FrequencyText(record.FrequencyMHz), CountText(turns, "turn")),
                   kTitleTextMm, true);
    // A design outside the proven limits may be built, as the window allows, but its builder
    // sees the window's warning before anything else.
    if (const std::optional<QString> warning = DesignWarning(record)) {
        flow.Paragraph(QStringLiteral("Warning: ") + *warning, kHeadingTextMm, true);
    }
    // The check speaks in the sheet's unit: the square in millimetres, the bar beside it in
    // inches.
    flow.Paragraph(metric ? QStringLiteral("Print at 100 % (Actual size). The square must "
                                           "measure 50 mm.")
                          : QStringLiteral("Print at 100 % (Actual size). The bar beside the "
                                           "square must measure 2 in."),
                   kHeadingTextMm, true);
    flow.Block(kRulerCheckHeightMm,
               [](std::vector<SheetItem>& items, QPointF at) { AddRulerCheck(items, at); });
    // On a wide page the square stands beside the design values, so that the whole first page
    // fits one sheet of A4 or Letter.
    const bool besideDesign = width >= 100 + kSquareCheckWidthMm;
    const QPointF squareAt(besideDesign ? width - kSquareCheckWidthMm : 0, besideDesign ? 6 : 0);
    flow.Block(
        besideDesign ? 0 : kSquareCheckHeightMm,
        [&](std::vector<SheetItem>& items, QPointF at) { AddSquareCheck(items, at + squareAt); });

    flow.Heading(QStringLiteral("Design"));
    const double valueColumn = std::min(70.0, width * 0.6);
    for (const DisplayRowName& name : kDisplayRowNames) {
        // The design rule's gain is stated once, with what it means, among the gains below.
        if (name.row == DisplayRow::Gain) {
            continue;
        }
        flow.Row({{0, valueColumn - 3, QString::fromLatin1(name.description)},
                  {valueColumn, width - valueColumn, RowText(record, name)}},
                 kBodyTextMm);
    }

    flow.Heading(QStringLiteral("Construction data (estimates)"));
    const ConstructionData data = Construction(record);
    const double formulaColumn = std::min(valueColumn + 35, width * 0.72);
    for (const ConstructionItem& item : kConstructionItems) {
        if (!ListedOnFirstPage(item)) {
            continue;
        }
        const auto [value, formula] = ConstructionFigure(data, item);
        flow.Row({{0, valueColumn - 3, QString::fromUtf8(item.label)},
                  {valueColumn, formulaColumn - valueColumn - 3, value},
                  {formulaColumn, width - formulaColumn, formula}},
                 kBodyTextMm);
    }
    // Both gains, each with what it means: the rule's, and the nec2c table's as the report
    // words it, to a tenth of a dB.
    const auto gain =
        std::find_if(kDisplayRowNames.begin(), kDisplayRowNames.end(),
                     [](const DisplayRowName& name) { return name.row == DisplayRow::Gain; });
    std::vector<nec::GainStatement> gains{
        {QString::fromLatin1(gain->caption), RowText(record, *gain), DesignRuleMeaning(), false}};
    for (nec::GainStatement& statement : nec::NecGainEstimateStatements(record, 1)) {
        gains.push_back(std::move(statement));
    }
    for (const nec::GainStatement& statement : gains) {
        flow.Row({{0, valueColumn - 3, statement.caption},
                  {valueColumn, width - valueColumn, StatementText(statement)}},
                 kBodyTextMm, statement.warning);
    }
    flow.Paragraph(QStringLiteral("Rule-of-thumb estimates for an axial-mode helix, not "
                                  "measurements; n is the number of turns."));

    flow.Heading(QStringLiteral("Matching section"));
    flow.Paragraph(SectionText(record, build.built));

    flow.Heading(QStringLiteral("Former and conductor"));
    const Conductor& conductor = build.built.section.conductor;
    const bool strip = conductor.shape == ConductorShape::Strip;
    flow.Paragraph(
        QStringLiteral("Former: a tube of %1 outer diameter. %2 Paper: %3. The helix diameter is "
                       "the conductor's centre line, which lies two layers of paper and one %4 "
                       "thickness outside the former.")
            .arg(lengths.Length(FormerDiameterMm(record, build.layers)),
                 ConductorSentence(conductor, lengths), lengths.Fine(build.layers.paperMm),
                 strip ? QStringLiteral("strip") : QStringLiteral("wire")));

    flow.Heading(QStringLiteral("Printed sizes"));
    flow.Paragraph(
        QStringLiteral("The templates print at full size. Winding: %1 wide, the circumference "
                       "through the middle of the paper on the former, pi x (former + paper); "
                       "S high per turn, %2 in one column as long as the antenna. Backplane: "
                       "the circle of G with the thin helix circle, the feed point and the "
                       "socket's holes.")
            .arg(lengths.Length(WrapWidthMm(record, build.layers)), CountText(turns, "turn")));
    flow.Paragraph(QStringLiteral("After this: %1; then %2%3%4.")
                       .arg(TilesText(QStringLiteral("winding"), winding),
                            TilesText(QStringLiteral("backplane"), backplane),
                            stripPages ? QStringLiteral("; then ") +
                                             TilesText(QStringLiteral("strip"), stripPages->tiles)
                                       : QString(),
                            IsBuildable(build.built.section)
                                ? QStringLiteral("; then the side view with the detail of the feed")
                                : QString()));

    flow.Heading(QStringLiteral("Winding direction"));
    flow.Paragraph(DirectionText(record));

    if (winding.Count() > 1 || backplane.Count() > 1 ||
        (stripPages && stripPages->tiles.Count() > 1)) {
        flow.Heading(QStringLiteral("Cutting and joining the tiles"));
        flow.Paragraph(QStringLiteral(
            "Check the 100 mm ruler on each tile. Lay the tiles out as the map shows. Cut each "
            "tile along its dashed cut lines, which lie on its left and top edges (the first "
            "column and the first row have none there). Lay it over its left and upper "
            "neighbours so that the half registration crosses at its cut edge complete the "
            "crosses beneath, then tape or glue it down along the overlap."));
    }

    flow.Heading(QStringLiteral("Wrapping the winding"));
    flow.Paragraph(
        QStringLiteral("Cut the column out along its outer lines; the turn numbers on the left "
                       "stay outside. Wrapped once round the former, printed side out, its width "
                       "going around, its left and right edges meet without overlapping, and the "
                       "diagonals join end to end into one helical line from turn 1 at the "
                       "backplane to turn %1.")
            .arg(turns));

    if (stripPages) {
        const StripOutline& o = stripPages->strip.Outline();
        flow.Heading(QStringLiteral("Strip's low section"));
        flow.Paragraph(
            QStringLiteral("Cut the ring sector from the strip's metal: %1 wide, from %2 to %3 "
                           "from the helix axis, over the low section's angle. It lies flat over "
                           "the backplane along the helix circle at the height h, printed side "
                           "up: the feed post is soldered to its feed end, and the wound strip's "
                           "end laps over its far end for %4, to the dashed line.")
                .arg(lengths.Length(o.outerRadiusMm - o.innerRadiusMm),
                     lengths.Length(o.innerRadiusMm), lengths.Length(o.outerRadiusMm),
                     lengths.Length(stripPages->strip.OverlapMm())));
    }

    flow.Heading(QStringLiteral("Building it, step by step"));
    int number = 0;
    for (const QString& step : BuildSteps(record, build, plate)) {
        flow.Step(++number, step);
    }

    return std::move(flow).Pages();
}

} // namespace quillet
