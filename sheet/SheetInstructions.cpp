// SPDX-License-Identifier: GPL-3.0-or-later
#include "SheetInstructions.h"

#include "Construction.h"
#include "CutLength.h"
#include "DesignChoices.h"
#include "DisplayNames.h"
#include "GainTexts.h"
#include "NumberText.h"
#include "SheetMarks.h"
#include "SheetTemplates.h"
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

QString Fixed(double value) {
    return FormatFixed(value, 2, QLatin1Char('.'));
}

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

// A length the user typed is shown as typed in the window ("40.2397476340694"); on paper it is
// rounded to a tenth of a millimetre or a thousandth of an inch, which no builder can cut finer.
QString RowText(const DesignRecord& record, const DisplayRowName& name) {
    const UnitPair* length = name.row == DisplayRow::Diameter ? &record.Diameter
                             : name.row == DisplayRow::Length ? &record.Length
                                                              : nullptr;
    if (length == nullptr) {
        return TextWithUnit(record, name, QLatin1Char('.'));
    }
    const int member = ShownMember(record);
    QString text =
        FormatFixed((*length)[member], UnitsOf(record) == Units::Metric ? 2 : 3, QLatin1Char('.'));
    while (text.contains(QLatin1Char('.')) && text.endsWith(QLatin1Char('0'))) {
        text.chop(1);
    }
    if (text.endsWith(QLatin1Char('.'))) {
        text.chop(1);
    }
    return text + QLatin1Char(' ') + QString::fromLatin1(UnitSystemKey(record));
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

// The conductor as the former's paragraph names it: a strip by its width and thickness, a
// round wire by the layer it adds.
QString ConductorSentence(const Conductor& conductor, const WindingLayers& layers) {
    if (conductor.shape == ConductorShape::Strip) {
        return QStringLiteral("Conductor: a flat %1 (width \u00d7 thickness), wound flat.")
            .arg(ConductorText(conductor));
    }
    return QStringLiteral("Wire: %1 mm.").arg(Fixed(layers.conductorMm));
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
                                        const WindingLayers& layers, const TileGrid& winding,
                                        const TileGrid& backplane, const StripPages* stripPages) {
    Flow flow(paper);
    const double width = flow.Width();
    const int turns = static_cast<int>(record.Turns);

    flow.Paragraph(QStringLiteral("Build sheet: axial-mode helical antenna, %1 MHz, %2")
                       .arg(DisplayText(record, DisplayRow::Frequency, QLatin1Char('.')),
                            CountText(turns, "turn")),
                   kTitleTextMm, true);
    // A design outside the proven limits may be built, as the window allows, but its builder
    // sees the window's warning before anything else.
    if (const std::optional<QString> warning = DesignWarning(record)) {
        flow.Paragraph(QStringLiteral("Warning: ") + *warning, kHeadingTextMm, true);
    }
    flow.Paragraph(QStringLiteral("Print at 100 % (Actual size). The square must measure 50 mm."),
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
        flow.Row({{0, valueColumn - 3, QString::fromLatin1(name.description)},
                  {valueColumn, width - valueColumn, RowText(record, name)}},
                 kBodyTextMm);
    }

    flow.Heading(QStringLiteral("Construction data (estimates)"));
    const ConstructionData data = Construction(record);
    const double formulaColumn = std::min(valueColumn + 35, width * 0.72);
    for (const ConstructionItem& item : kConstructionItems) {
        flow.Row({{0, valueColumn - 3, QString::fromUtf8(item.label)},
                  {valueColumn, formulaColumn - valueColumn - 3, ConstructionText(data, item)},
                  {formulaColumn, width - formulaColumn, QString::fromUtf8(item.formula)}},
                 kBodyTextMm);
    }
    // The length to cut, as the report states it, for the conductor wound.
    const Conductor conductor = WoundConductor(record, layers);
    const CutLength cut = CutLengthOf(MatchingSectionOf(record, conductor));
    flow.Row({{0, valueColumn - 3, QString::fromLatin1(kCutLengthCaption)},
              {valueColumn, formulaColumn - valueColumn - 3, CutTotalText(cut)},
              {formulaColumn, width - formulaColumn, CutPartsText(cut)}},
             kBodyTextMm);
    // Both gains, each with what it means: the rule's as the window shows it, the nec2c
    // table's as the report words it. Below the scale check, which stands beside the design.
    const auto gain =
        std::find_if(kDisplayRowNames.begin(), kDisplayRowNames.end(),
                     [](const DisplayRowName& name) { return name.row == DisplayRow::Gain; });
    std::vector<nec::GainStatement> gains{
        {QString::fromLatin1(gain->caption), RowText(record, *gain), DesignRuleMeaning(), false}};
    for (nec::GainStatement& statement : nec::NecGainEstimateStatements(record)) {
        gains.push_back(std::move(statement));
    }
    for (const nec::GainStatement& statement : gains) {
        flow.Row({{0, valueColumn - 3, statement.caption},
                  {valueColumn, width - valueColumn, StatementText(statement)}},
                 kBodyTextMm, statement.warning);
    }
    flow.Paragraph(QStringLiteral("Rule-of-thumb estimates for an axial-mode helix, not "
                                  "measurements; n is the number of turns."));

    flow.Heading(QStringLiteral("Former and conductor"));
    const bool strip = conductor.shape == ConductorShape::Strip;
    flow.Paragraph(
        QStringLiteral("Former: a tube of %1 mm outer diameter. %2 Paper: %3 mm. The "
                       "helix diameter %4 mm is the conductor's centre line, which lies two "
                       "layers of paper and one %5 thickness outside the former.")
            .arg(Fixed(FormerDiameterMm(record, layers)), ConductorSentence(conductor, layers),
                 Fixed(layers.paperMm), Fixed(HelixDiameterMm(record)),
                 strip ? QStringLiteral("strip") : QStringLiteral("wire")));

    flow.Heading(QStringLiteral("Printed sizes"));
    flow.Paragraph(
        QStringLiteral("The templates print at full size. Winding: %1 mm wide, the circumference "
                       "through the middle of the paper on the former, pi x (former + paper); "
                       "S = %2 mm high per turn, %3 in one column of %4 mm. Backplane: a circle "
                       "of G = %5 mm.")
            .arg(Fixed(WrapWidthMm(record, layers)), Fixed(TurnHeightMm(record)),
                 CountText(turns, "turn"), Fixed(turns * TurnHeightMm(record)),
                 Fixed(BackplaneDiameterMm(record))));
    flow.Paragraph(QStringLiteral("After this: %1; then %2%3.")
                       .arg(TilesText(QStringLiteral("winding"), winding),
                            TilesText(QStringLiteral("backplane"), backplane),
                            stripPages ? QStringLiteral("; then ") +
                                             TilesText(QStringLiteral("strip"), stripPages->tiles)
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
        QStringLiteral(
            "Cut the column out along its outer lines; the turn numbers on the left stay outside. "
            "Wrap it once around the former, printed side out, its width going around, so that its "
            "left and right edges meet without overlapping, and tape the seam. The diagonals then "
            "join end to end into one helical line: wind the conductor along it from turn 1 to "
            "turn "
            "%1, with turn 1 at the backplane end.")
            .arg(turns));

    flow.Heading(QStringLiteral("Backplane"));
    flow.Paragraph(QStringLiteral(
        "Cut out the circle. The helix axis passes through its centre mark; the ground plane "
        "(a plate or mesh) is at least this size."));

    if (stripPages) {
        const StripOutline& o = stripPages->outline;
        flow.Heading(QStringLiteral("Strip's low section"));
        flow.Paragraph(
            QStringLiteral("Cut the ring sector from the strip's metal: %1 mm wide, from %2 mm to "
                           "%3 mm from the helix axis, over %4 degrees. It is the conductor's "
                           "first %4 degrees from the feed post, lying flat over the backplane "
                           "along the helix circle at the height h of the side view; join the "
                           "wound strip to its far end, where the rise begins.")
                .arg(Fixed(o.outerRadiusMm - o.innerRadiusMm), Fixed(o.innerRadiusMm),
                     Fixed(o.outerRadiusMm), QString::number(o.sweepDeg, 'f', 1)));
    }

    return std::move(flow).Pages();
}

} // namespace quillet
