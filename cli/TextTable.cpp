// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextTable.h"

#include "NumberText.h"

#include <algorithm>
#include <cmath>

namespace quillet::cli {

namespace {

constexpr qsizetype kIndent = 2;
constexpr qsizetype kGap = 2;
// A note's column is never narrower than this.
constexpr qsizetype kMinNoteWidth = 24;
// The value column is no wider than this: a longer value (a model's description, a section's
// size) would leave its neighbours' notes too little room, so it runs into the note's column and
// its own note starts on the line under it.
constexpr qsizetype kMaxValueWidth = 16;

QString Blank(qsizetype width) {
    return QString(width, QLatin1Char(' '));
}

} // namespace

QStringList WrapWords(const QString& text, qsizetype width) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        // A word wider than the column is cut rather than let run past it.
        while (line.size() > width) {
            lines << line.left(width);
            line = line.mid(width);
        }
    }
    if (!line.isEmpty() || lines.isEmpty()) {
        lines << line;
    }
    return lines;
}

void WriteTable(QTextStream& out, const QList<TableSection>& sections) {
    qsizetype captionWidth = 0;
    for (const TableSection& section : sections) {
        for (const TableLine& line : section.lines) {
            captionWidth = std::max(captionWidth, line.caption.size());
        }
    }
    const qsizetype valueColumn = kIndent + captionWidth + kGap;
    // The value column is as wide as the values that leave their note room beside them.
    const qsizetype widestBeside =
        std::min(kMaxValueWidth, kTextColumns - valueColumn - kGap - kMinNoteWidth);
    qsizetype valueWidth = 0;
    for (const TableSection& section : sections) {
        for (const TableLine& line : section.lines) {
            if (line.value.size() <= widestBeside) {
                valueWidth = std::max(valueWidth, line.value.size());
            }
        }
    }
    const qsizetype noteColumn = valueColumn + valueWidth + kGap;
    const qsizetype noteWidth = std::max(kMinNoteWidth, kTextColumns - noteColumn);
    for (const TableSection& section : sections) {
        for (const QString& heading : WrapWords(section.heading, kTextColumns)) {
            out << heading << '\n';
        }
        for (const TableLine& line : section.lines) {
            QStringList rows;
            const QStringList values = WrapWords(line.value, kTextColumns - valueColumn);
            for (qsizetype i = 0; i < values.size(); ++i) {
                rows << (i == 0 ? Blank(kIndent) + line.caption.leftJustified(captionWidth + kGap)
                                : Blank(valueColumn)) +
                            values[i];
            }
            if (!line.note.isEmpty()) {
                // Beside the value's last line when it leaves the note's column free, else under
                // it.
                qsizetype row =
                    rows.back().size() + kGap <= noteColumn ? rows.size() - 1 : rows.size();
                for (const QString& note : WrapWords(line.note, noteWidth)) {
                    if (row == rows.size()) {
                        rows << QString();
                    }
                    rows[row] = rows[row].leftJustified(noteColumn) + note;
                    ++row;
                }
            }
            for (const QString& row : rows) {
                out << row << '\n';
            }
        }
    }
}

QString FixedOrUnavailable(double value) {
    return std::isfinite(value) ? FormatFixed(value, 2, QLatin1Char('.')) : QStringLiteral("n/a");
}

QJsonValue JsonNumber(double value) {
    return std::isfinite(value) ? QJsonValue(value) : QJsonValue(QJsonValue::Null);
}

} // namespace quillet::cli
