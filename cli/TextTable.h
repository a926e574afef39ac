// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>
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

// Writes the sections under their headings with every value, and every note, starting in one
// column across all of them, so the whole output reads as one table.
void WriteTable(QTextStream& out, const QList<TableSection>& sections);

// Two decimals with "." as the outputs write a figure, "n/a" for one that is not finite.
QString FixedOrUnavailable(double value);

// JSON has no NaN or infinity: a figure without meaning is null.
QJsonValue JsonNumber(double value);

} // namespace quillet::cli
