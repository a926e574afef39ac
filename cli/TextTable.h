// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace quillet::cli {

// One line of a text output: a caption, its value and an optional note after it.
struct TableLine {
    QString caption;
    QString value;
    QString note;
};

struct TableSection {
    QString heading;
    QList<TableLine> lines;
};

// The width the text outputs keep to: a terminal's 80 columns.
inline constexpr qsizetype kTextColumns = 80;

// Writes the sections under their headings with every value, and every note, starting in one
// column across all of them, so the whole output reads as one table within kTextColumns: a note
// wraps within its own column, and a value too wide to leave the note's column free has its
// note start on the line under it.
void WriteTable(QTextStream& out, const QList<TableSection>& sections);

// The text broken at blanks into lines of at most `width` characters (a longer word is cut).
QStringList WrapWords(const QString& text, qsizetype width);

// Two decimals with "." as the outputs write a figure, "n/a" for one that is not finite.
QString FixedOrUnavailable(double value);

// JSON has no NaN or infinity: a figure without meaning is null.
QJsonValue JsonNumber(double value);

} // namespace quillet::cli
