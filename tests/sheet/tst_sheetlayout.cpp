// SPDX-License-Identifier: GPL-3.0-or-later
#include "BuildSheet.h"
#include "BuiltSection.h"
#include "Construction.h"
#include "CutLength.h"
#include "DesignChoices.h"
#include "DisplayTexts.h"
#include "EntryRules.h"
#include "GainTexts.h"
#include "MatchingSection.h"
#include "SheetDesigns.h"
#include "SheetPaper.h"
#include "StartDesign.h"
#include "TemplateSizes.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace quillet;

Q_DECLARE_METATYPE(quillet::DesignRecord)
Q_DECLARE_METATYPE(quillet::SheetPaper)

namespace {

constexpr double kExact = 1e-9;

struct Segment {
    QPointF a;
    QPointF b;
};

// The part of a segment inside `rect` (Liang-Barsky), or nothing.
std::optional<Segment> Clip(Segment s, const QRectF& rect) {
    double t0 = 0;
    double t1 = 1;
    const QPointF d = s.b - s.a;
    const double p[] = {-d.x(), d.x(), -d.y(), d.y()};
    const double q[] = {s.a.x() - rect.left(), rect.right() - s.a.x(), s.a.y() - rect.top(),
                        rect.bottom() - s.a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) {
                return std::nullopt;
            }
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
    }
    if (t0 >= t1) {
        return std::nullopt;
    }
    return Segment{s.a + d * t0, s.a + d * t1};
}

// Where `p` lies along `line` (0 at a, 1 at b), or nothing when it is off the line.
std::optional<double> Along(const Segment& line, QPointF p) {
    const QPointF d = line.b - line.a;
    const double length2 = QPointF::dotProduct(d, d);
    const QPointF v = p - line.a;
    const double cross = d.x() * v.y() - d.y() * v.x();
    if (std::abs(cross) / std::sqrt(length2) > 1e-6) {
        return std::nullopt;
    }
    return QPointF::dotProduct(v, d) / length2;
}

// The template's lines as the window's design defines them, in drawing millimetres.
std::vector<Segment> ExpectedWinding(const DesignRecord& record) {
    const double c = WindingWidthMm(record);
    const double s = TurnHeightMm(record);
    const int n = int(record.Turns);
    std::vector<Segment> lines{{{0, 0}, {0, n * s}}, {{c, 0}, {c, n * s}}};
    for (int k = 0; k <= n; ++k) {
        lines.push_back({{0, k * s}, {c, k * s}});
    }
    // Turn 1 is the matching section for the design's default wire: the rise in the diagonal's
    // place (it carries the arrow), the low section at height h last.
    const MatchingSection section = BuiltSectionOf(record, DefaultConductor(record)).section;
    const double low = section.low.turns;
    const auto across = [&](double t) {
        return HandOf(record) == Hand::Right ? c * (1 - t) : c * t;
    };
    lines.push_back({{across(low), section.low.heightMm}, {across(1), s}});
    for (int k = 1; k < n; ++k) {
        if (HandOf(record) == Hand::Right) {
            lines.push_back({{c, k * s}, {0, (k + 1) * s}});
        } else {
            lines.push_back({{0, k * s}, {c, (k + 1) * s}});
        }
    }
    lines.push_back({{across(0), section.low.heightMm}, {across(low), section.low.heightMm}});
    return lines;
}

std::vector<QPointF> Crosses(const SheetPage& page, QPointF origin) {
    std::vector<QPointF> crosses;
    // A cross is known by its horizontal arm: a mark stroke of the arm's length.
    for (const SheetItem& item : page.clipped) {
        const auto* line = std::get_if<SheetLine>(&item);
        if (line && line->width == kMarkStrokeMm && line->from.y() == line->to.y() &&
            std::abs(QLineF(line->from, line->to).length() - kCrossArmMm) < kExact) {
            crosses.push_back(QLineF(line->from, line->to).center() - origin);
        }
    }
    return crosses;
}

int CountShared(const std::vector<QPointF>& a, const std::vector<QPointF>& b,
                bool (*onSeam)(QPointF, double), double seam) {
    int shared = 0;
    for (QPointF p : a) {
        for (QPointF q : b) {
            shared += (QLineF(p, q).length() < 1e-6 && onSeam(p, seam)) ? 1 : 0;
        }
    }
    return shared;
}

QString PageText(const BuildSheet& sheet, int index) {
    QStringList texts;
    for (const SheetItem& item : sheet.Page(index).items) {
        if (const auto* text = std::get_if<SheetText>(&item)) {
            texts << text->text;
        }
    }
    return texts.join(QLatin1Char(' '));
}

// A frequency as the sheet rounds it: to 1 MHz from 1 GHz, else to 0.1 MHz, no ".0".
QString FrequencyExpected(double mhz) {
    QString text = mhz >= 1000 ? QString::number(std::round(mhz), 'f', 0)
                               : QString::number(std::round(mhz * 10) / 10, 'f', 1);
    if (text.endsWith(QLatin1String(".0"))) {
        text.chop(2);
    }
    return text + QStringLiteral(" MHz");
}

QString AllText(const BuildSheet& sheet) {
    QStringList texts;
    for (int i = 0; i < sheet.InstructionPageCount(); ++i) {
        for (const SheetItem& item : sheet.Page(i).items) {
            if (const auto* text = std::get_if<SheetText>(&item)) {
                texts << text->text;
            }
        }
    }
    return texts.join(QLatin1Char(' '));
}

} // namespace

class SheetLayoutTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void paperSizes_data();
    void paperSizes();
    void paperProblems_data();
    void paperProblems();
    void sheets_data();
    void tilesAreLabelledInOrder_data() { sheets_data(); }
    void tilesAreLabelledInOrder();
    void tilesRebuildTheWinding_data() { sheets_data(); }
    void tilesRebuildTheWinding();
    void tilesCarryTheBackplane_data() { sheets_data(); }
    void tilesCarryTheBackplane();
    void neighboursShareTheirCrosses_data() { sheets_data(); }
    void neighboursShareTheirCrosses();
    void everythingStaysOnThePrintableArea_data() { sheets_data(); }
    void everythingStaysOnThePrintableArea();
    void firstPageStatesTheDesign_data() { sheets_data(); }
    void firstPageStatesTheDesign();
    void typedLengthsAreRounded_data();
    void typedLengthsAreRounded();
    void countsAgreeWithTheirNouns_data();
    void countsAgreeWithTheirNouns();
    void firstPageHoldsTheScaleCheck();
    void farTooLargeSheetIsRefused();
    void stripConductorIsNamed();
    void splitBeamIsWarned();
    void marksStayOffTheSeams_data();
    void marksStayOffTheSeams();
    void mapNumbersTheTurns();
    void noTextIsCrossedByALine_data() { sheets_data(); }
    void sectionThatCannotBeBuiltIsSaid();
    void noTextIsCrossedByALine();
};

void SheetLayoutTest::paperSizes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSizeF>("size");
    const QSizeF none;
    QTest::newRow("A4") << "A4" << QSizeF(210, 297);
    QTest::newRow("a4 in lower case") << "a4" << QSizeF(210, 297);
    QTest::newRow("A3") << "A3" << QSizeF(297, 420);
    QTest::newRow("A5") << "a5" << QSizeF(148, 210);
    QTest::newRow("Letter in upper case") << "LETTER" << QSizeF(215.9, 279.4);
    QTest::newRow("Legal") << "legal" << QSizeF(215.9, 355.6);
    QTest::newRow("width x height with decimals") << "200x250.5" << QSizeF(200, 250.5);
    QTest::newRow("capital X") << "200X250" << QSizeF(200, 250);
    QTest::newRow("leading point") << ".5x300" << QSizeF(0.5, 300);
    QTest::newRow("largest side") << "5000x5000" << QSizeF(5000, 5000);
    QTest::newRow("unknown name") << "B5" << none;
    QTest::newRow("empty") << "" << none;
    QTest::newRow("height missing") << "200x" << none;
    QTest::newRow("width missing") << "x200" << none;
    QTest::newRow("negative") << "200x-5" << none;
    QTest::newRow("zero") << "0x200" << none;
    QTest::newRow("comma for decimals") << "200,5x250" << none;
    QTest::newRow("exponent") << "1e3x200" << none;
    QTest::newRow("blank inside") << "200 x 250" << none;
    QTest::newRow("leading blank") << " A4" << none;
    QTest::newRow("beyond a PDF page") << "5000.5x200" << none;
    QTest::newRow("units") << "200mmx250mm" << none;
}

void SheetLayoutTest::paperSizes() {
    QFETCH(QString, text);
    QFETCH(QSizeF, size);
    const std::optional<QSizeF> read = PaperSizeFromText(text);
    QCOMPARE(read.value_or(QSizeF()), size);
}

void SheetLayoutTest::paperProblems_data() {
    QTest::addColumn<SheetPaper>("paper");
    QTest::addColumn<QString>("problem");
    QTest::newRow("A4 with the defaults") << test::Paper(210, 297) << "";
    QTest::newRow("printable area exactly 110 mm") << test::Paper(130, 130) << "";
    QTest::newRow("printable width under 110 mm")
        << test::Paper(129.9, 300)
        << "the printable area (129.9 x 300 mm less a margin of 10 mm on each side) is smaller "
           "than 110 x 110 mm";
    QTest::newRow("margin leaves too little height")
        << test::Paper(210, 297, 93.6)
        << "the printable area (210 x 297 mm less a margin of 93.6 mm on each side) is smaller "
           "than 110 x 110 mm";
    QTest::newRow("overlap just under half") << test::Paper(130, 200, 10, 54.99) << "";
    QTest::newRow("overlap exactly half")
        << test::Paper(130, 200, 10, 55)
        << "the overlap of 55 mm is not less than half the printable area (55 mm)";
    QTest::newRow("zero margin and overlap") << test::Paper(110, 110, 0, 0) << "";
    QTest::newRow("negative margin")
        << test::Paper(210, 297, -1) << "the margin must not be negative";
    QTest::newRow("negative overlap")
        << test::Paper(210, 297, 10, -0.5) << "the overlap must not be negative";
}

void SheetLayoutTest::paperProblems() {
    QFETCH(SheetPaper, paper);
    QFETCH(QString, problem);
    // An empty problem in the table stands for none at all.
    const std::optional<QString> found = SheetPaperProblem(paper);
    QCOMPARE(found.has_value(), !problem.isEmpty());
    QCOMPARE(found.value_or(QString()), problem);
}

void SheetLayoutTest::sheets_data() {
    QTest::addColumn<DesignRecord>("record");
    QTest::addColumn<SheetPaper>("paper");
    QTest::addColumn<int>("windingRows");
    QTest::addColumn<int>("windingColumns");
    QTest::addColumn<int>("backplaneRows");
    QTest::addColumn<int>("backplaneColumns");

    DesignRecord start = test::StartDesign();
    QTest::newRow("one page each, right-handed")
        << start << test::Paper(210, 297) << 1 << 1 << 1 << 1;
    start.Chirality = kLeftHanded;
    QTest::newRow("one page each, left-handed")
        << start << test::Paper(210, 297) << 1 << 1 << 1 << 1;
    // 2425 MHz, 100 turns: 132 mm wide, 2805 mm high.
    QTest::newRow("a column of tiles") << test::RecalculatedDesign(2425, 4.2, 100, kRightHanded)
                                       << test::Paper(210, 297) << 12 << 1 << 1 << 1;
    // 435 MHz, 22 cm, one turn: 691 mm wide, 147 mm high, on A4 landscape.
    QTest::newRow("a row of tiles, right-handed")
        << test::RecalculatedDesign(435, 22, 1, kRightHanded) << test::Paper(297, 210) << 1 << 3
        << 5 << 3;
    QTest::newRow("a row of tiles, left-handed, wide overlap")
        << test::RecalculatedDesign(435, 22, 1, kLeftHanded) << test::Paper(297, 210, 10, 40) << 1
        << 3 << 5 << 3;
    QTest::newRow("a grid, right-handed, A4") << test::RecalculatedDesign(435, 22, 12, kRightHanded)
                                              << test::Paper(210, 297) << 7 << 4 << 3 << 4;
    QTest::newRow("a grid, left-handed, Letter")
        << test::RecalculatedDesign(435, 22, 12, kLeftHanded) << test::Paper(215.9, 279.4) << 8 << 4
        << 3 << 4;
    QTest::newRow("a grid on the smallest paper, no overlap")
        << test::RecalculatedDesign(1296, 7.4, 5, kRightHanded) << test::Paper(130, 130, 10, 0) << 3
        << 3 << 3 << 3;
}

void SheetLayoutTest::tilesAreLabelledInOrder() {
    QFETCH(DesignRecord, record);
    QFETCH(SheetPaper, paper);
    QFETCH(int, windingRows);
    QFETCH(int, windingColumns);
    QFETCH(int, backplaneRows);
    QFETCH(int, backplaneColumns);
    const BuildSheet sheet = test::Sheet(record, paper);

    const TileGrid& winding = sheet.WindingTiles();
    const TileGrid& backplane = sheet.BackplaneTiles();
    QCOMPARE(QSize(winding.columns, winding.rows), QSize(windingColumns, windingRows));
    QCOMPARE(QSize(backplane.columns, backplane.rows), QSize(backplaneColumns, backplaneRows));

    // The pages in order: instructions, then each template's map (when tiled) and its tiles row
    // by row, each label naming its place, then the side view; every template page has its
    // ruler.
    QStringList expected;
    for (const auto& [name, grid] : {std::pair{QStringLiteral("winding"), &winding},
                                     std::pair{QStringLiteral("backplane"), &backplane}}) {
        if (grid->Count() > 1) {
            expected << QStringLiteral("%1, map: %2 row%3 of %4 tile%5")
                            .arg(name)
                            .arg(grid->rows)
                            .arg(grid->rows == 1 ? "" : "s")
                            .arg(grid->columns)
                            .arg(grid->columns == 1 ? "" : "s");
        }
        for (int r = 0; r < grid->rows; ++r) {
            for (int c = 0; c < grid->columns; ++c) {
                expected << QStringLiteral("%1, row %2 of %3, column %4 of %5")
                                .arg(name)
                                .arg(r + 1)
                                .arg(grid->rows)
                                .arg(c + 1)
                                .arg(grid->columns);
            }
        }
    }
    // The side view, and on a small paper the feed's detail on a page of its own.
    expected << QStringLiteral("side view");
    if (sheet.SideViewPageCount() == 2) {
        expected << QStringLiteral("side view, the feed");
    }
    QCOMPARE(sheet.SideViewIndex(), sheet.PageCount() - sheet.SideViewPageCount());
    QCOMPARE(sheet.PageCount(), sheet.InstructionPageCount() + expected.size());
    const QRectF printable = PrintableArea(paper);
    for (int i = sheet.InstructionPageCount(); i < sheet.PageCount(); ++i) {
        const SheetPage page = sheet.Page(i);
        QCOMPARE(page.paper, paper.size);
        const QString label = expected[i - sheet.InstructionPageCount()];
        const std::optional<SheetText> found = test::FindText(page, label);
        QVERIFY2(found, qPrintable(label));
        const QString pageOf = QStringLiteral(", page %1 of %2").arg(i + 1).arg(sheet.PageCount());
        QVERIFY2(found->text.endsWith(pageOf), qPrintable(found->text));
        const bool isMap = label.contains(QLatin1String("map"));
        int rulers = 0;
        int cutLines = 0;
        int combs = 0;
        for (const SheetItem& item : page.items) {
            if (const auto* line = std::get_if<SheetLine>(&item)) {
                rulers +=
                    (line->from == QPointF(printable.left() + kRulerInsetMm, line->from.y()) &&
                     line->to == line->from + QPointF(kRulerMm, 0))
                        ? 1
                        : 0;
                cutLines += line->dash == kCutDashMm && line->gap == kCutGapMm ? 1 : 0;
                combs += line->dash == kMarkStrokeMm && line->gap == kCutCombStepMm - kMarkStrokeMm
                             ? 1
                             : 0;
            }
        }
        // Every cut line has its comb, which shows it where it lies on a template line; without
        // an overlap there is no strip to cut away and nowhere to put one.
        QCOMPARE(combs, paper.overlapMm > kMarkStrokeMm ? cutLines : 0);
        QCOMPARE(rulers, isMap ? 0 : 1);
        const bool laterColumn = label.contains(QRegularExpression(", column [2-9]"));
        const bool laterRow = label.contains(QRegularExpression(", row [2-9]|, row 1[0-9]"));
        QCOMPARE(cutLines, isMap ? 0 : int(laterColumn) + int(laterRow));
    }
}

void SheetLayoutTest::tilesRebuildTheWinding() {
    QFETCH(DesignRecord, record);
    QFETCH(SheetPaper, paper);
    const BuildSheet sheet = test::Sheet(record, paper);
    const TileGrid& grid = sheet.WindingTiles();

    // Every stroke of every tile, as far as the tile shows it, back in drawing millimetres.
    std::vector<Segment> shown;
    std::vector<std::pair<QString, QPointF>> numbers;
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns; ++c) {
            const SheetPage page =
                sheet.Page(test::TilePageIndex(sheet.WindingStart(), grid, r, c));
            QCOMPARE(page.clip, sheet.TileArea());
            const QPointF origin = test::DrawingOrigin(sheet, grid, r, c);
            for (const SheetItem& item : page.clipped) {
                const auto* line = std::get_if<SheetLine>(&item);
                if (line && line->width == kTemplateStrokeMm) {
                    if (auto part =
                            Clip({line->from - origin, line->to - origin}, grid.Window(r, c))) {
                        shown.push_back(*part);
                    }
                } else if (const auto* text = std::get_if<SheetText>(&item)) {
                    numbers.emplace_back(text->text, text->anchor - origin);
                }
            }
        }
    }

    // The tiles together show every line of the column whole, and nothing else: a diagonal the
    // wrong way round would be a line of its own.
    const std::vector<Segment> expected = ExpectedWinding(record);
    std::vector<std::vector<std::pair<double, double>>> covered(expected.size());
    // Besides the lines, the arrow on turn 1's rise: barbs from a third of the way along it
    // that point back to its start at the feed end.
    const Segment first = expected[std::size_t(2) + std::size_t(record.Turns) + 1];
    const QPointF tip = first.a + (first.b - first.a) / 3;
    std::vector<QPointF> barbs; // their directions: a tip in an overlap shows on two tiles
    for (const Segment& piece : shown) {
        const QPointF back = piece.b - piece.a;
        if (QLineF(piece.a, tip).length() < kExact && QLineF(piece.a, piece.b).length() < 4.01) {
            QVERIFY(QPointF::dotProduct(back, first.b - first.a) < 0);
            // Known by their direction: a barb cut at a tile's edge is shorter there.
            const QPointF way = back / QLineF(piece.a, piece.b).length();
            if (std::none_of(barbs.begin(), barbs.end(),
                             [&](QPointF b) { return QLineF(b, way).length() < kExact; })) {
                barbs.push_back(way);
            }
            continue;
        }
        bool placed = false;
        for (std::size_t i = 0; i < expected.size() && !placed; ++i) {
            const auto a = Along(expected[i], piece.a);
            const auto b = Along(expected[i], piece.b);
            if (a && b) {
                covered[i].emplace_back(std::min(*a, *b), std::max(*a, *b));
                placed = true;
            }
        }
        QVERIFY2(placed, qPrintable(QStringLiteral("stray line (%1, %2) to (%3, %4)")
                                        .arg(piece.a.x())
                                        .arg(piece.a.y())
                                        .arg(piece.b.x())
                                        .arg(piece.b.y())));
    }
    QCOMPARE(barbs.size(), std::size_t(2));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        std::sort(covered[i].begin(), covered[i].end());
        double reach = 0;
        for (const auto& [from, to] : covered[i]) {
            QVERIFY2(from <= reach + kExact,
                     qPrintable(QStringLiteral("line %1 has a gap").arg(i)));
            reach = std::max(reach, to);
        }
        QVERIFY2(reach >= 1 - kExact, qPrintable(QStringLiteral("line %1 is cut short").arg(i)));
    }

    // Every turn is numbered beside its rectangle, left of the column.
    const double s = TurnHeightMm(record);
    for (int turn = 1; turn <= int(record.Turns); ++turn) {
        const bool found = std::any_of(numbers.begin(), numbers.end(), [&](const auto& number) {
            return number.first == QString::number(turn) && number.second.x() < 0 &&
                   number.second.y() > (turn - 1) * s && number.second.y() < turn * s;
        });
        QVERIFY2(found, qPrintable(QStringLiteral("turn %1 has no number").arg(turn)));
    }
}

void SheetLayoutTest::tilesCarryTheBackplane() {
    QFETCH(DesignRecord, record);
    QFETCH(SheetPaper, paper);
    const BuildSheet sheet = test::Sheet(record, paper);
    const TileGrid& grid = sheet.BackplaneTiles();
    const double radius = BackplaneDiameterMm(record) / 2;

    int centreMarks = 0;
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns; ++c) {
            const SheetPage page =
                sheet.Page(test::TilePageIndex(sheet.BackplaneStart(), grid, r, c));
            const QPointF origin = test::DrawingOrigin(sheet, grid, r, c);
            const QRectF window = grid.Window(r, c);
            int circles = 0;
            for (const SheetItem& item : page.clipped) {
                const auto* circle = std::get_if<SheetCircle>(&item);
                const auto* line = std::get_if<SheetLine>(&item);
                if (circle && circle->width == kTemplateStrokeMm &&
                    QLineF(circle->centre - origin, QPointF()).length() < kExact) {
                    QCOMPARE(circle->radius, radius);
                    ++circles;
                } else if (circle && circle->width == kTemplateStrokeMm) {
                    // Any other cut is one of the plate's holes, where the plate has it (seen
                    // from the front, y up, on a page whose y runs down).
                    const QPointF at = circle->centre - origin;
                    const parts::PlatePlan& plate = sheet.Plate();
                    std::vector<parts::PlateHole> holes = plate.fixingHoles;
                    holes.push_back(plate.connectorHole);
                    QVERIFY(std::any_of(holes.begin(), holes.end(), [&](const parts::PlateHole& h) {
                        return QLineF(at, QPointF(h.xMm, -h.yMm)).length() < kExact &&
                               std::abs(circle->radius - h.diameterMm / 2) < kExact;
                    }));
                } else if (circle && circle->width == kMarkStrokeMm) {
                    // The thin helix circle round the axis, through the feed point.
                    QVERIFY(QLineF(circle->centre - origin, QPointF()).length() < kExact);
                    QCOMPARE(circle->radius, std::hypot(sheet.Plate().connectorHole.xMm,
                                                        sheet.Plate().connectorHole.yMm));
                } else if (line && line->width == kTemplateStrokeMm) {
                    centreMarks +=
                        QLineF(line->from - origin, line->to - origin).center() == QPointF() ? 1
                                                                                             : 0;
                }
            }
            // A tile shows the circle when some of its ring lies in the window.
            const double nearX = std::clamp(0.0, window.left(), window.right());
            const double nearY = std::clamp(0.0, window.top(), window.bottom());
            const double farX = std::max(std::abs(window.left()), std::abs(window.right()));
            const double farY = std::max(std::abs(window.top()), std::abs(window.bottom()));
            const bool ringInside =
                std::hypot(nearX, nearY) < radius && std::hypot(farX, farY) > radius;
            if (ringInside) {
                QCOMPARE(circles, 1);
            }
        }
    }
    // Both arms of the centre mark, on every tile that shows the centre.
    QVERIFY(centreMarks >= 2);
}

void SheetLayoutTest::neighboursShareTheirCrosses() {
    QFETCH(DesignRecord, record);
    QFETCH(SheetPaper, paper);
    const BuildSheet sheet = test::Sheet(record, paper);
    for (const auto& part : {std::pair{&sheet.WindingTiles(), sheet.WindingStart()},
                             std::pair{&sheet.BackplaneTiles(), sheet.BackplaneStart()}}) {
        const TileGrid* grid = part.first;
        const int start = part.second;
        const auto crossesOf = [&](int r, int c) {
            return Crosses(sheet.Page(test::TilePageIndex(start, *grid, r, c)),
                           test::DrawingOrigin(sheet, *grid, r, c));
        };
        for (int r = 0; r < grid->rows; ++r) {
            for (int c = 0; c < grid->columns; ++c) {
                const std::vector<QPointF> here = crossesOf(r, c);
                if (grid->Count() == 1) {
                    QVERIFY(here.empty());
                }
                // At least two crosses on the cut line to the left and the one above, each
                // on both tiles at the same place of the drawing.
                if (c > 0) {
                    QVERIFY(CountShared(
                                here, crossesOf(r, c - 1),
                                [](QPointF p, double x) { return std::abs(p.x() - x) < 1e-6; },
                                grid->SeamX(c)) >= 2);
                }
                if (r > 0) {
                    QVERIFY(CountShared(
                                here, crossesOf(r - 1, c),
                                [](QPointF p, double y) { return std::abs(p.y() - y) < 1e-6; },
                                grid->SeamY(r)) >= 2);
                }
            }
        }
    }
}

void SheetLayoutTest::everythingStaysOnThePrintableArea() {
    QFETCH(DesignRecord, record);
    QFETCH(SheetPaper, paper);
    const QRectF printable = PrintableArea(paper).adjusted(-kExact, -kExact, kExact, kExact);
    // The section BuiltSectionOf gives, a tuned one, and a strip's, whose outline has a page.
    for (const BuildSheet& sheet :
         {test::Sheet(record, paper), BuildSheet(record, paper, test::TunedBuildFor(record)),
          test::Sheet(record, paper, WindingLayers{0.5, 0.1, 6})}) {
        for (int i = 0; i < sheet.PageCount(); ++i) {
            const SheetPage page = sheet.Page(i);
            QVERIFY(page.clipped.empty() || printable.contains(page.clip));
            for (const SheetItem& item : page.items) {
                if (const auto* line = std::get_if<SheetLine>(&item)) {
                    // The ink, not only the centre line: half the stroke on either side.
                    const QLineF centre(line->from, line->to);
                    const QLineF normal = centre.normalVector().unitVector();
                    const QPointF side = (normal.p2() - normal.p1()) * (line->width / 2);
                    for (QPointF corner :
                         {line->from + side, line->from - side, line->to + side, line->to - side}) {
                        QVERIFY2(
                            printable.contains(corner),
                            qPrintable(QStringLiteral("page %1: (%2, %3) of a line %4 wide from "
                                                      "(%5, %6) to (%7, %8)")
                                           .arg(i + 1)
                                           .arg(corner.x())
                                           .arg(corner.y())
                                           .arg(line->width)
                                           .arg(line->from.x())
                                           .arg(line->from.y())
                                           .arg(line->to.x())
                                           .arg(line->to.y())));
                    }
                } else if (const auto* text = std::get_if<SheetText>(&item)) {
                    // Half an em a character is wider than the average of the face.
                    const double width = static_cast<double>(text->text.size()) * text->size * 0.5;
                    const double left = text->align == TextAlign::Left     ? 0
                                        : text->align == TextAlign::Centre ? width / 2
                                                                           : width;
                    const QRectF box(text->anchor.x() - left, text->anchor.y() - text->size, width,
                                     text->size);
                    QVERIFY2(printable.contains(box),
                             qPrintable(QStringLiteral("page %1: %2").arg(i + 1).arg(text->text)));
                }
            }
        }
    }
}

void SheetLayoutTest::firstPageStatesTheDesign() {
    QFETCH(DesignRecord, record);
    QFETCH(SheetPaper, paper);
    const BuildSheet sheet = test::Sheet(record, paper);
    const QString text = AllText(sheet);

    // A4 and Letter upright hold all but the build procedure on the first page.
    if (paper.size.width() >= 210 && paper.size.height() >= 279) {
        const QString first = PageText(sheet, 0);
        QVERIFY(first.contains(QLatin1String("Matching section")));
        QVERIFY(first.contains(QLatin1String("Former and conductor")));
    }
    QVERIFY(text.contains(
        QLatin1String("Print at 100 % (Actual size). The square must measure 50 mm.")));
    // The ratios as the window shows them; lengths in millimetres, to 0.1 mm; the frequency to
    // 1 MHz (0.1 MHz below 1 GHz); angles to 0.1 degree.
    for (DisplayRow row :
         {DisplayRow::Turns, DisplayRow::Slambda, DisplayRow::GRatio, DisplayRow::Clambda}) {
        QVERIFY2(text.contains(DisplayText(record, row, QLatin1Char('.'))),
                 qPrintable(DisplayText(record, row, QLatin1Char('.'))));
    }
    const auto mm = [](double value) { return QString::number(value, 'f', 1) + " mm"; };
    for (const QString& row :
         {"Helix diameter " + mm(HelixDiameterMm(record)),
          "Antenna length " + mm(record.Length[0] * 10),
          "Wavelength " + mm(record.Wavelength[0] * 10),
          "S, axial length of one turn " + mm(TurnHeightMm(record)),
          "C, circumference of the winding " + mm(WindingWidthMm(record)),
          "G, backplane diameter " + mm(BackplaneDiameterMm(record)),
          "Centre frequency " + FrequencyExpected(record.FrequencyMHz),
          "Pitch angle " + QString::number(double(PitchAngleDegrees(record)), 'f', 1) + "\u00b0",
          "3 dB beamwidth " + QString::number(double(BeamwidthDegrees(record)), 'f', 1) +
              "\u00b0"}) {
        QVERIFY2(text.contains(row), qPrintable(row));
    }
    QVERIFY(!text.contains(QLatin1String(" cm")));
    QVERIFY(text.contains(QLatin1String("Construction data (estimates)")));
    const ConstructionData data = Construction(record);
    // Each figure once: the column's height is the antenna's length, the helix radius the feed
    // hole's distance and the conductor's length the helix part of the length to cut.
    for (const char* gone :
         {"Column height", "Conductor length", "Helix radius", "Estimated gain"}) {
        QVERIFY2(!text.contains(QLatin1String(gone)), gone);
    }
    const auto ohm = [](double value) {
        return QString::number(std::lround(value)) + QStringLiteral(" \u03a9");
    };
    // On the narrowest papers the columns wrap into each other.
    const QStringList construction{
        "Input impedance " + ohm(data.InputImpedanceOhm) + " 140 \u00d7 C\u03bb",
        "Quarter-wave transformer to 50 \u03a9 " + ohm(data.MatchingImpedanceOhm),
        "Axial ratio " + QString::number(20 * std::log10(data.AxialRatio), 'f', 1) +
            " dB 20 log((2n + 1) / 2n)",
        "Band, low end (C\u03bb = 0.75) " + FrequencyExpected(data.BandLowMHz),
        "Band, high end (C\u03bb = 1.33) " + FrequencyExpected(data.BandHighMHz)};
    for (const QString& row : construction) {
        QVERIFY2(paper.size.width() < 210 || text.contains(row), qPrintable(row));
    }
    const QString direction = HandOf(record) == Hand::Right
                                  ? "Right-handed. On the template each diagonal "
                                    "runs from the top right to the bottom left"
                                  : "Left-handed. On the template each diagonal "
                                    "runs from the top left to the bottom right";
    QVERIFY(text.contains(direction));
    // The window's internal index of the hand means nothing on paper.
    QVERIFY(!text.contains(QLatin1String("Chirality 0")) &&
            !text.contains(QLatin1String("Chirality 1")));
    // Both gains, once each, to 0.1 dB, each with what it means; the nec2c table's in dBi,
    // worded as the report words it.
    QCOMPARE(text.count(QLatin1String("Gain (design-rule estimate)")), 1);
    QVERIFY(text.contains(QStringLiteral("Gain (design-rule estimate) %1 dB; the classic formula, "
                                         "known to overstate long helices")
                              .arg(QString::number(record.GainDB, 'f', 1))));
    for (const nec::GainStatement& statement : nec::NecGainEstimateStatements(record, 1)) {
        QVERIFY2(text.contains(statement.caption + QLatin1Char(' ') + statement.value),
                 qPrintable(statement.value));
        QVERIFY(statement.value.contains(QRegularExpression("^\\d+\\.\\d dBi$")) ||
                statement.value == QLatin1String("n/a"));
    }
    // The length to cut, named as the one to cut, for the section the sheet builds: its parts
    // rounded to 0.1 mm and their sum (on the narrowest papers its lines wrap into each other).
    const CutLength cut = CutLengthOf(BuiltSectionOf(record, DefaultConductor(record)).section);
    QVERIFY(std::isfinite(cut.cutMm));
    const auto tenths = [](double value) { return std::round(value * 10) / 10; };
    const QString row = QStringLiteral("Conductor to cut: %1, which is the helix %2")
                            .arg(mm(tenths(cut.helixMm) + tenths(cut.feedMm) + tenths(cut.tailMm)),
                                 mm(tenths(cut.helixMm)));
    QVERIFY2(text.simplified().contains(row), qPrintable(row));
    QCOMPARE(text.count(QLatin1String("Conductor to cut")), 1);
    const bool tiled = sheet.WindingTiles().Count() > 1 || sheet.BackplaneTiles().Count() > 1;
    QCOMPARE(text.contains(QLatin1String("Cutting and joining the tiles")), tiled);
    QVERIFY(text.contains(QLatin1String("Wrapping the winding")));
    QVERIFY(text.contains(QLatin1String("Building it, step by step")));
}

void SheetLayoutTest::typedLengthsAreRounded_data() {
    QTest::addColumn<int>("units");
    QTest::addColumn<QString>("typedLength");
    QTest::addColumn<QString>("shownLength");
    QTest::addColumn<QString>("shownDiameter");
    // A typed length stays as typed until the next recalculation; on paper it is in millimetres,
    // to 0.1 mm, or in inches to a thousandth.
    QTest::newRow("centimetres to a tenth of a millimetre") << int(kMetric) << "40.2397476340694"
                                                            << "402.4 mm"
                                                            << "42.0 mm";
    QTest::newRow("centimetres rounding up to a whole number") << int(kMetric) << "39.9996"
                                                               << "400.0 mm"
                                                               << "42.0 mm";
    QTest::newRow("inches to a thousandth") << int(kImperial) << "15.84237"
                                            << "15.842 in"
                                            << "1.654 in";
}

void SheetLayoutTest::typedLengthsAreRounded() {
    QFETCH(int, units);
    QFETCH(QString, typedLength);
    QFETCH(QString, shownLength);
    QFETCH(QString, shownDiameter);
    DesignRecord record;
    SetDefaults(record);
    Recalculate(record);
    SelectUnitSystem(record, units);
    const std::optional<EntryOutcome> outcome =
        CommitEntry(EntryField::Length, record, true, typedLength, QLatin1Char('.'));
    QVERIFY(outcome && !outcome->message);
    QCOMPARE(DisplayText(record, DisplayRow::Length, QLatin1Char('.')), typedLength);

    const BuildSheet sheet = test::Sheet(record, test::Paper(210, 297));
    const QString text = AllText(sheet);
    QVERIFY2(text.contains(shownLength), qPrintable(text));
    QVERIFY(!text.contains(typedLength));
    QVERIFY(text.contains(shownDiameter));
}

void SheetLayoutTest::countsAgreeWithTheirNouns_data() {
    QTest::addColumn<DesignRecord>("record");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("mapLabel");
    QTest::newRow("one turn, a single column of tiles")
        << test::RecalculatedDesign(435, 22, 1, kRightHanded)
        << "Build sheet: axial-mode helical antenna, 435 MHz, 1 turn"
        << "winding, map: 1 row of ";
    QTest::newRow("several turns") << test::RecalculatedDesign(2425, 4.2, 12, kRightHanded)
                                   << "Build sheet: axial-mode helical antenna, 2425 MHz, 12 turns"
                                   << "";
}

void SheetLayoutTest::countsAgreeWithTheirNouns() {
    QFETCH(DesignRecord, record);
    QFETCH(QString, title);
    QFETCH(QString, mapLabel);
    const BuildSheet sheet = test::Sheet(record, test::Paper(210, 297));
    QVERIFY(AllText(sheet).contains(title));
    QVERIFY(!AllText(sheet).contains(QLatin1String(" 1 turns")));
    if (!mapLabel.isEmpty()) {
        QVERIFY(sheet.WindingTiles().Count() > 1);
        QVERIFY2(test::FindText(sheet.Page(sheet.WindingStart()), mapLabel), qPrintable(mapLabel));
    }
}

void SheetLayoutTest::firstPageHoldsTheScaleCheck() {
    const BuildSheet sheet = test::Sheet(test::StartDesign(), test::Paper(210, 297));
    const SheetPage page = sheet.Page(0);
    // The ruler's base line, the square's four sides and the 2-inch bar, at their exact lengths.
    std::vector<double> lengths;
    for (const SheetItem& item : page.items) {
        if (const auto* line = std::get_if<SheetLine>(&item)) {
            lengths.push_back(QLineF(line->from, line->to).length());
        }
    }
    const auto count = [&](double length) {
        return std::count_if(lengths.begin(), lengths.end(),
                             [&](double l) { return std::abs(l - length) < kExact; });
    };
    QCOMPARE(count(kRulerMm), 1);
    QCOMPARE(count(kScaleSquareMm), 4);
    QCOMPARE(count(50.8), 1);
}

void SheetLayoutTest::farTooLargeSheetIsRefused() {
    // 10 MHz: a backplane 30 m across.
    const DesignRecord record = test::RecalculatedDesign(10, 22, 12, kRightHanded);
    QCOMPARE(SheetSizeProblem(record, test::Paper(210, 297)).value_or(QString()),
             "the build sheet would need 19904 pages on this paper; at most 10000 are written");
    QVERIFY(!SheetSizeProblem(test::RecalculatedDesign(435, 22, 100, kRightHanded),
                              test::Paper(210, 297))
                 .has_value());
}

void SheetLayoutTest::stripConductorIsNamed() {
    const DesignRecord record = test::StartDesign();
    const WindingLayers layers{0.5, 0.1, 6};
    const BuildSheet sheet = test::Sheet(record, test::Paper(210, 297), layers);
    const QString text = AllText(sheet).simplified();
    QVERIFY2(text.contains(QStringLiteral("Conductor: a flat strip 6.0 \u00d7 0.5 mm (width "
                                          "\u00d7 thickness), wound flat.")),
             qPrintable(text));
    QVERIFY(text.contains(QLatin1String("one strip thickness outside the former")));
    QVERIFY(!text.contains(QLatin1String("Wire: ")));
    // The former is thinner than the helix by the strip's thickness, not its width.
    QVERIFY(text.contains(QStringLiteral("Former: a tube of %1 mm")
                              .arg(QString::number(HelixDiameterMm(record) - 0.2 - 0.5, 'f', 1))));
    // The feed post and the cut are the strip's, which sits at another height than a wire.
    const MatchingSection strip =
        BuiltSectionOf(record, Conductor{ConductorShape::Strip, 0, 6, 0.5}).section;
    const CutLength cut = CutLengthOf(strip);
    QVERIFY(std::abs(cut.feedMm -
                     CutLengthOf(BuiltSectionOf(record, DefaultConductor(record)).section).feedMm) >
            0.5);
    QVERIFY2(text.contains(QStringLiteral("+ the feed %1 mm")
                               .arg(QString::number(std::round(cut.feedMm * 10) / 10, 'f', 1))),
             qPrintable(text));
    QString h = QString::number(strip.low.heightMm, 'f', 2);
    if (h.endsWith(QLatin1Char('0'))) {
        h.chop(1);
    }
    QVERIFY2(test::FindText(sheet.Page(sheet.SideViewIndex()), QStringLiteral("h %1 mm").arg(h)),
             qPrintable(h));
    // Its low section is cut flat, on a page of its own before the side view, and the words say
    // what to cut and which end is which.
    QVERIFY(text.contains(QLatin1String("then the strip on one page;")));
    QVERIFY2(
        text.contains(QStringLiteral("Cut the ring sector from the strip's metal: 6.0 mm wide, "
                                     "from %1 mm to %2 mm from the helix axis")
                          .arg(QString::number(strip.helixRadiusMm - 3, 'f', 1),
                               QString::number(strip.helixRadiusMm + 3, 'f', 1))),
        qPrintable(text));
    QVERIFY(text.contains(QLatin1String("the wound strip's end laps over its far end")));
    QVERIFY(test::FindText(sheet.Page(sheet.StripStart()),
                           QStringLiteral("strip, row 1 of 1, column 1 of 1, page %1 of %2")
                               .arg(sheet.StripStart() + 1)
                               .arg(sheet.PageCount())));
    // The tile's drawing carries the words at each end.
    SheetPage tile = sheet.Page(sheet.StripStart());
    tile.items = tile.clipped;
    // Right-handed: the winding runs counter-clockwise seen from the front, from the right end.
    for (const char* end : {"right end: the feed end; solder the feed post to it",
                            "left end: the wound strip laps over it to the dashed line"}) {
        QVERIFY2(test::FindText(tile, QLatin1String(end)), end);
    }
}

void SheetLayoutTest::splitBeamIsWarned() {
    // Clambda 1.22, 3 turns: the gain table's peak lies 6 degrees off the axis.
    const DesignRecord record = test::RecalculatedDesign(2425, 4.804, 3, kRightHanded);
    const std::vector<nec::GainStatement> statements = nec::NecGainEstimateStatements(record, 1);
    QCOMPARE(statements.size(), std::size_t(2));
    QVERIFY(statements[1].warning);
    const BuildSheet sheet = test::Sheet(record, test::Paper(210, 297));
    const std::optional<SheetText> split = test::FindText(sheet.Page(0), statements[1].caption);
    QVERIFY(split && split->bold);
    QVERIFY(AllText(sheet).contains(
        QStringLiteral("Beam splits %1; the axis gets ").arg(statements[1].value)));
}

void SheetLayoutTest::marksStayOffTheSeams_data() {
    QTest::addColumn<DesignRecord>("record");
    QTest::addColumn<SheetPaper>("paper");
    // The 70 cm helix on Letter, where the backplane's four columns of tiles put its centre on
    // the middle seam when centred; on A4, and with a wide overlap.
    QTest::newRow("435 MHz, Letter, right-handed")
        << test::RecalculatedDesign(435, 22, 12, kRightHanded) << test::Paper(215.9, 279.4);
    QTest::newRow("435 MHz, Letter, left-handed")
        << test::RecalculatedDesign(435, 22, 12, kLeftHanded) << test::Paper(215.9, 279.4);
    QTest::newRow("435 MHz, A4, right-handed")
        << test::RecalculatedDesign(435, 22, 12, kRightHanded) << test::Paper(210, 297);
    QTest::newRow("435 MHz, A4 turned, 40 mm overlap")
        << test::RecalculatedDesign(435, 22, 5, kRightHanded) << test::Paper(297, 210, 10, 40);
    QTest::newRow("1296 MHz, smallest paper, no overlap")
        << test::RecalculatedDesign(1296, 7.4, 5, kRightHanded) << test::Paper(130, 130, 10, 0);
}

// No cut line runs through the backplane's centre mark, its caption, the feed hole or the
// socket's caption, nor through the winding's words at the feed end: each keeps
// kSeamClearanceMm from every seam.
void SheetLayoutTest::marksStayOffTheSeams() {
    QFETCH(DesignRecord, record);
    QFETCH(SheetPaper, paper);
    const BuildSheet sheet = test::Sheet(record, paper);
    const auto crossed = [](const TileGrid& grid, const QRectF& box) {
        const QRectF clear =
            box.adjusted(-kSeamClearanceMm, -kSeamClearanceMm, kSeamClearanceMm, kSeamClearanceMm);
        for (int seam = 1; seam < grid.columns; ++seam) {
            if (grid.SeamX(seam) > clear.left() && grid.SeamX(seam) < clear.right()) {
                return true;
            }
        }
        for (int seam = 1; seam < grid.rows; ++seam) {
            if (grid.SeamY(seam) > clear.top() && grid.SeamY(seam) < clear.bottom()) {
                return true;
            }
        }
        return false;
    };
    const BackplaneTemplate& backplane = sheet.Backplane();
    const double arm = kCentreMarkMm / 2;
    const QPointF feed = backplane.FeedPointMm();
    const double hole = sheet.Plate().connectorHole.diameterMm / 2 + kHoleCrossBeyondMm;
    const std::vector<std::pair<const char*, QRectF>> marks{
        {"centre mark", QRectF(-arm, -arm, 2 * arm, 2 * arm)},
        {"centre caption", TextBox(backplane.CentreCaption())},
        {"feed hole", QRectF(feed - QPointF(hole, hole), feed + QPointF(hole, hole))},
        {"feed caption", TextBox(backplane.FeedCaption())}};
    QVERIFY(sheet.BackplaneTiles().Count() > 1 || sheet.WindingTiles().Count() > 1);
    for (const auto& [name, box] : marks) {
        QVERIFY2(!crossed(sheet.BackplaneTiles(), box), name);
    }
    // The winding's first box is its words at the feed end.
    QVERIFY(!crossed(sheet.WindingTiles(),
                     WindingTemplate(record, {}, sheet.Built().section).KeepClear().front()));
}

// The map of the winding's tiles numbers the turns, as often as they read at its scale, so that
// a builder finds a turn's tiles without counting.
void SheetLayoutTest::mapNumbersTheTurns() {
    const DesignRecord record = test::RecalculatedDesign(435, 22, 12, kRightHanded);
    const BuildSheet sheet = test::Sheet(record, test::Paper(215.9, 279.4));
    QVERIFY(sheet.WindingTiles().Count() > 1);
    const SheetPage map = sheet.Page(sheet.WindingStart());
    std::vector<std::pair<int, double>> numbers; // turn, baseline
    for (const SheetItem& item : map.items) {
        const auto* text = std::get_if<SheetText>(&item);
        bool whole = false;
        const int turn = text ? text->text.toInt(&whole) : 0;
        if (whole && text->align == TextAlign::Right && text->size >= 2) {
            numbers.emplace_back(turn, text->anchor.y());
        }
    }
    QVERIFY(numbers.size() >= 6);
    QCOMPARE(numbers.front().first, 1);
    for (std::size_t i = 1; i < numbers.size(); ++i) {
        // Down the column, evenly: turn k a turn's height below turn k - 1.
        QVERIFY(numbers[i].first > numbers[i - 1].first);
        QVERIFY(numbers[i].second > numbers[i - 1].second + 2);
    }
    QVERIFY(numbers.back().first > 12 - numbers[1].first);
}

// On the side view and the feed's detail, for the section BuiltSectionOf gives, a tuned one and a
// strip's, no dimension line, extension line or drawn part runs
// through a text, and on the templates none runs through the backplane's and the strip's
// captions. Measured on the items with the generous text boxes of SheetMarks.h.
void SheetLayoutTest::noTextIsCrossedByALine() {
    QFETCH(DesignRecord, record);
    QFETCH(SheetPaper, paper);
    const auto check = [](const std::vector<SheetItem>& items, const QString& where,
                          const std::function<bool(const SheetText&)>& which) {
        QStringList crossed;
        for (const SheetItem& item : items) {
            const auto* text = std::get_if<SheetText>(&item);
            if (!text || !which(*text)) {
                continue;
            }
            const QRectF box = TextBox(*text);
            for (const SheetItem& other : items) {
                const auto* line = std::get_if<SheetLine>(&other);
                if (line &&
                    Clip({line->from, line->to}, box.adjusted(-line->width / 2, -line->width / 2,
                                                              line->width / 2, line->width / 2))) {
                    crossed << QStringLiteral("%1: \"%2\" by (%3, %4)-(%5, %6)")
                                   .arg(where, text->text)
                                   .arg(line->from.x())
                                   .arg(line->from.y())
                                   .arg(line->to.x())
                                   .arg(line->to.y());
                }
            }
        }
        return crossed;
    };
    const auto all = [](const SheetText&) { return true; };
    QStringList crossed;
    for (const BuildSheet& sheet :
         {test::Sheet(record, paper), BuildSheet(record, paper, test::TunedBuildFor(record)),
          test::Sheet(record, paper, WindingLayers{0.5, 0.1, 6})}) {
        for (int i = sheet.SideViewIndex(); i < sheet.SideViewIndex() + sheet.SideViewPageCount();
             ++i) {
            crossed += check(sheet.Page(i).items, QStringLiteral("side view"), all);
        }
        // A tile's drawing: its captions against its own lines.
        const auto captions = [](const SheetText& text) {
            return text.text.startsWith(QLatin1String("centre")) ||
                   text.text.startsWith(QLatin1String("feed point")) ||
                   text.text.contains(QLatin1String("end"));
        };
        for (int i = sheet.BackplaneStart(); i < sheet.PageCount() && i < sheet.SideViewIndex();
             ++i) {
            crossed += check(sheet.Page(i).clipped, QStringLiteral("page %1").arg(i + 1), captions);
        }
    }
    QVERIFY2(crossed.isEmpty(), qPrintable(crossed.join(QLatin1Char('\n'))));
}

// A section longer than turn 1 (as far below the axial mode the formula's would be) cannot be
// built: the sheet says so, draws turn 1 as a plain diagonal and has no side view, and the
// procedure stops after the backplane's steps.
void SheetLayoutTest::sectionThatCannotBeBuiltIsSaid() {
    const DesignRecord record = test::StartDesign();
    SheetBuild build = test::BuildFor(record);
    build.built.section.low.turns = 1.1;
    const BuildSheet sheet(record, test::Paper(210, 297), build);
    QCOMPARE(sheet.SideViewIndex(), -1);
    QCOMPARE(sheet.SideViewPageCount(), 0);
    const QString text = AllText(sheet);
    QVERIFY(text.contains(QLatin1String("No matching section fits turn 1 of this design")));
    QVERIFY(text.contains(QLatin1String("No matching section fits this design with this "
                                        "conductor")));
    QVERIFY(!text.contains(QLatin1String("side view")));
    QVERIFY(!text.contains(QLatin1String("Conductor to cut")));
    QCOMPARE(sheet.PageCount(), sheet.BackplaneStart() + 1);
}

QTEST_GUILESS_MAIN(SheetLayoutTest)
#include "tst_sheetlayout.moc"
