// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SheetPage.h"

#include <QStringList>

namespace quillet {

// Stroke widths in millimetres: thin enough that a 600 dpi scan finds each line's centre, thick
// enough to print on any laser or inkjet printer.
inline constexpr double kTemplateStrokeMm = 0.15;
inline constexpr double kMarkStrokeMm = 0.1;
// The dashes of a cut line.
inline constexpr double kCutDashMm = 3;
inline constexpr double kCutGapMm = 2;
// The ticks beside a cut line, on the side cut away: how long and how far apart.
inline constexpr double kCutCombMm = 1.5;
inline constexpr double kCutCombStepMm = 2.5;

// Where a drawing in millimetres lands on a page: `from` maps to `to`, lengths times `scale`.
struct Placement {
    QPointF from;
    double scale = 1;
    QPointF to;

    QPointF Map(QPointF p) const noexcept { return (p - from) * scale + to; }
};

// The 100 mm ruler: a base line from `zero` to the right, a tick every millimetre (longer every 5
// and 10), numbered at 0, 50 and 100 mm below the line. Each length of tick is one dashed line
// whose dashes are the ticks, exact to the dash pattern: a tiled sheet has a ruler on each of
// hundreds of pages, and three strokes cost a PDF writer far less than a hundred.
inline constexpr double kRulerMm = 100;
inline constexpr double kRulerCentimetreTickMm = 4;
// How far in from the printable area's left edge a ruler starts, so that its "0" stays on it.
inline constexpr double kRulerInsetMm = 2;
void AddRuler(std::vector<SheetItem>& items, QPointF zero);
// The height the ruler takes above and below its base line.
inline constexpr double kRulerAboveMm = kRulerCentimetreTickMm;
inline constexpr double kRulerBelowMm = 3.5;

// A registration cross: two arms kCrossArmMm long through `centre`. Plain lines, no circle: a
// tiled sheet has several on each of hundreds of pages, and every curve costs the PDF writer.
inline constexpr double kCrossArmMm = 8;
void AddCross(std::vector<SheetItem>& items, QPointF centre);

// The scale check in two parts: the captioned ruler (kRulerCheckHeightMm high, a few
// millimetres wider than the ruler), and a 50 mm square with a 2-inch bar beside it
// (kSquareCheckHeightMm high, kSquareCheckWidthMm wide), each from `topLeft`.
inline constexpr double kScaleSquareMm = 50;
inline constexpr double kTwoInchesMm = 50.8;
inline constexpr double kRulerCheckHeightMm = 15;
inline constexpr double kSquareCheckHeightMm = 56;
inline constexpr double kSquareCheckWidthMm = 75;
void AddRulerCheck(std::vector<SheetItem>& items, QPointF topLeft);
void AddSquareCheck(std::vector<SheetItem>& items, QPointF topLeft);

// The sheet's type sizes, the em in millimetres: page titles, section headings, body text.
inline constexpr double kTitleTextMm = 5;
inline constexpr double kHeadingTextMm = 3.8;
inline constexpr double kBodyTextMm = 3;

// Text broken at blanks into lines of about `widthMm` at font size `sizeMm`. Without font
// metrics a character is taken wider than the face's average, so a line of ordinary text stays
// within the width.
QStringList WrapText(const QString& text, double widthMm, double sizeMm, bool bold);
// The distance from one baseline to the next.
double LineHeight(double sizeMm) noexcept;
// The room a line of text takes on the page, with the same generous width as WrapText: from its
// ascent above the baseline to its descent below, so that a line kept out of it clears the ink.
QRectF TextBox(const SheetText& text) noexcept;

// A count with its noun in agreement: "1 turn", "2 turns". The nouns take a plain "s".
QString CountText(int count, const char* noun);

} // namespace quillet
