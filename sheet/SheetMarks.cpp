// SPDX-License-Identifier: GPL-3.0-or-later
#include "SheetMarks.h"

#include <algorithm>
#include <cmath>

namespace quillet {

namespace {

constexpr double kCaptionMm = 2.6;

void Line(std::vector<SheetItem>& items, QPointF from, QPointF to, double width) {
    items.emplace_back(SheetLine{from, to, width});
}

void Text(std::vector<SheetItem>& items, QPointF anchor, const QString& text, double size,
          TextAlign align, bool bold = false) {
    items.emplace_back(SheetText{anchor, text, size, align, bold});
}

// A generous average for Liberation Sans: narrower on lower case, wider only on capitals.
double CharacterWidth(double sizeMm, bool bold) noexcept {
    return sizeMm * (bold ? 0.55 : 0.5);
}

} // namespace

void AddRuler(std::vector<SheetItem>& items, QPointF zero) {
    Line(items, zero, zero + QPointF(kRulerMm, 0), kMarkStrokeMm);
    struct Ticks {
        double every;
        double length;
    };
    for (const Ticks ticks : {Ticks{1, 1.5}, Ticks{5, 2.5}, Ticks{10, kRulerCentimetreTickMm}}) {
        // A pen as wide as the tick is long, drawn along the ruler half a tick above the base
        // line; each dash is one tick, centred on its millimetre.
        const double half = kMarkStrokeMm / 2;
        const QPointF along = zero - QPointF(half, ticks.length / 2);
        items.emplace_back(SheetLine{along, along + QPointF(kRulerMm + kMarkStrokeMm, 0),
                                     ticks.length, kMarkStrokeMm, ticks.every - kMarkStrokeMm});
    }
    constexpr double kNumberMm = 2.2;
    Text(items, zero + QPointF(0, 3), QStringLiteral("0"), kNumberMm, TextAlign::Centre);
    Text(items, zero + QPointF(50, 3), QStringLiteral("50"), kNumberMm, TextAlign::Centre);
    // One text for "100 mm", placed so that "100" is centred on its tick: the face's digits are
    // all 0.556 em wide.
    Text(items, zero + QPointF(kRulerMm - 1.5 * 0.556 * kNumberMm, 3), QStringLiteral("100 mm"),
         kNumberMm, TextAlign::Left);
}

void AddCross(std::vector<SheetItem>& items, QPointF centre) {
    const double arm = kCrossArmMm / 2;
    Line(items, centre - QPointF(arm, 0), centre + QPointF(arm, 0), kMarkStrokeMm);
    Line(items, centre - QPointF(0, arm), centre + QPointF(0, arm), kMarkStrokeMm);
}

void AddRulerCheck(std::vector<SheetItem>& items, QPointF topLeft) {
    Text(items, topLeft + QPointF(0, 3), QStringLiteral("Ruler: 100 mm"), kCaptionMm,
         TextAlign::Left);
    AddRuler(items, topLeft + QPointF(kRulerInsetMm, 5 + kRulerAboveMm));
}

void AddSquareCheck(std::vector<SheetItem>& items, QPointF topLeft) {
    // Half a stroke in, so that the left edge's ink stays on the printable area.
    const QPointF square = topLeft + QPointF(kMarkStrokeMm / 2, 2);
    const double s = kScaleSquareMm;
    Line(items, square, square + QPointF(s, 0), kMarkStrokeMm);
    Line(items, square + QPointF(s, 0), square + QPointF(s, s), kMarkStrokeMm);
    Line(items, square + QPointF(s, s), square + QPointF(0, s), kMarkStrokeMm);
    Line(items, square + QPointF(0, s), square, kMarkStrokeMm);
    Text(items, square + QPointF(s / 2, s / 2), QStringLiteral("50 x 50 mm"), kCaptionMm,
         TextAlign::Centre);

    // The 2-inch bar stands beside the square, so that a printer that scales only one
    // direction shows on one of them.
    const QPointF bar = square + QPointF(s + 12, 0);
    Line(items, bar, bar + QPointF(0, kTwoInchesMm), kMarkStrokeMm);
    for (int eighth = 0; eighth <= 16; ++eighth) {
        const double length = eighth % 8 == 0 ? 4 : eighth % 4 == 0 ? 2.5 : 1.5;
        const QPointF foot = bar + QPointF(0, eighth * kTwoInchesMm / 16);
        Line(items, foot, foot + QPointF(length, 0), kMarkStrokeMm);
    }
    Text(items, bar + QPointF(5, 2.5), QStringLiteral("0"), kCaptionMm, TextAlign::Left);
    Text(items, bar + QPointF(5, kTwoInchesMm / 2 + 1), QStringLiteral("1 in"), kCaptionMm,
         TextAlign::Left);
    Text(items, bar + QPointF(5, kTwoInchesMm), QStringLiteral("2 in"), kCaptionMm,
         TextAlign::Left);
}

QStringList WrapText(const QString& text, double widthMm, double sizeMm, bool bold) {
    const int perLine = std::max(1, int(std::floor(widthMm / CharacterWidth(sizeMm, bold))));
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > perLine) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty() || lines.isEmpty()) {
        lines << line;
    }
    return lines;
}

double LineHeight(double sizeMm) noexcept {
    return sizeMm * 1.25;
}

QRectF TextBox(const SheetText& text) noexcept {
    const double width = double(text.text.size()) * CharacterWidth(text.size, text.bold);
    const double left = text.align == TextAlign::Left     ? 0
                        : text.align == TextAlign::Centre ? width / 2
                                                          : width;
    // Liberation Sans: ascent 0.905 em, descent 0.212 em; capitals and digits reach 0.73 em.
    return {text.anchor.x() - left, text.anchor.y() - 0.75 * text.size, width, 0.96 * text.size};
}

QString CountText(int count, const char* noun) {
    return QStringLiteral("%1 %2%3").arg(count).arg(QString::fromLatin1(noun),
                                                    count == 1 ? QString() : QStringLiteral("s"));
}

} // namespace quillet
