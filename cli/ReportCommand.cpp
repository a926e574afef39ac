// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportCommand.h"

#include "Construction.h"
#include "DisplayNames.h"
#include "NecCommand.h"
#include "NumberText.h"
#include "OptionValues.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace quillet::cli {

namespace {

const QString kJson = QStringLiteral("json");
const QChar kPoint = QLatin1Char('.');

QString EditUnitSuffix(const DesignRecord& record, RowUnit unit) {
    switch (unit) {
    case RowUnit::MHz:
        return QStringLiteral(" MHz");
    case RowUnit::Length:
        return QLatin1Char(' ') + QString::fromLatin1(UnitSystemKey(record));
    case RowUnit::None:
        break;
    }
    return {};
}

QString StatusText(const DesignRecord& record) {
    return DisplayStatusText(record, false).value_or(QString());
}

// JSON has no NaN: a figure without meaning for the design is null.
QJsonValue JsonNumber(double value) {
    return std::isfinite(value) ? QJsonValue(value) : QJsonValue(QJsonValue::Null);
}

void WriteJson(const DesignRecord& record, const std::optional<Simulation>& simulation,
               QTextStream& out) {
    QJsonObject object;
    for (const DisplayRowName& name : kDisplayRowNames)
        object.insert(QLatin1String(name.key), DisplayText(record, name.row, kPoint));
    object.insert(QLatin1String("status"), StatusText(record));
    object.insert(QLatin1String("units"), QLatin1String(UnitSystemKey(record)));
    object.insert(QLatin1String("chirality"), QLatin1String(ChiralityKey(record)));
    const ConstructionData data = Construction(record);
    QJsonObject construction;
    for (const ConstructionItem& item : kConstructionItems)
        construction.insert(QLatin1String(item.key), JsonNumber(data.*item.value));
    object.insert(QLatin1String("construction"), construction);
    if (simulation)
        object.insert(QLatin1String("simulation"), SimulationJson(*simulation));
    out << QJsonDocument(object).toJson(QJsonDocument::Indented);
}

// Lines of a section: caption, value, and an optional note, in aligned columns.
struct Line {
    QString caption;
    QString value;
    QString note;
};

// Every section's values start in one column, so the whole report reads as one table.
struct Columns {
    qsizetype caption = 0;
    qsizetype value = 0;
};

Columns ColumnsOf(const QList<QList<Line>>& sections) {
    Columns columns;
    for (const QList<Line>& lines : sections)
        for (const Line& line : lines) {
            columns.caption = std::max(columns.caption, line.caption.size());
            columns.value = std::max(columns.value, line.value.size());
        }
    return columns;
}

void WriteSection(QTextStream& out, const QString& heading, const QList<Line>& lines,
                  Columns columns) {
    out << heading << '\n';
    for (const Line& line : lines) {
        QString text =
            QStringLiteral("  ") + line.caption.leftJustified(columns.caption + 2) + line.value;
        if (!line.note.isEmpty())
            text = text.leftJustified(columns.caption + columns.value + 6) + line.note;
        out << text << '\n';
    }
}

void WriteText(const DesignRecord& record, const std::optional<Simulation>& simulation,
               QTextStream& out) {
    QList<Line> design;
    QList<Line> results;
    for (const DisplayRowName& name : kDisplayRowNames) {
        const QString text = DisplayText(record, name.row, kPoint);
        const bool isEdit = name.row <= DisplayRow::GRatio;
        (isEdit ? design : results)
            .append({QString::fromUtf8(name.caption),
                     text + (isEdit ? EditUnitSuffix(record, name.editUnit) : QString()),
                     {}});
    }
    design.append({QStringLiteral("Units"), QString::fromLatin1(UnitSystemKey(record)), {}});
    design.append({QStringLiteral("Chirality"),
                   QString::fromLatin1(ChiralityKey(record)) + QStringLiteral("-handed"),
                   {}});
    const QString status = StatusText(record);
    results.append({QStringLiteral("Status"), status.isEmpty() ? QStringLiteral("-") : status, {}});

    QList<Line> construction;
    const ConstructionData data = Construction(record);
    for (const ConstructionItem& item : kConstructionItems) {
        const double value = data.*item.value;
        const QString unit = QString::fromUtf8(item.unit);
        QString text = std::isfinite(value) ? FormatFixed(value, 2, kPoint) : QStringLiteral("n/a");
        if (!unit.isEmpty() && std::isfinite(value))
            text += QLatin1Char(' ') + unit;
        construction.append({QString::fromUtf8(item.label), text, QString::fromUtf8(item.formula)});
    }
    QList<Line> simulated;
    if (simulation)
        for (const SimulationLine& line : SimulationLines(*simulation, record))
            simulated.append({line.caption, line.value, line.note});
    const Columns columns = ColumnsOf({design, results, construction, simulated});
    WriteSection(out, QStringLiteral("Design"), design, columns);
    WriteSection(out, QStringLiteral("Results"), results, columns);
    WriteSection(out, QStringLiteral("Construction (estimates)"), construction, columns);
    if (simulation)
        WriteSection(out, SimulationHeading(), simulated, columns);
}

} // namespace

void AddReportOptions(QCommandLineParser& parser) {
    parser.addOption({kJson, QStringLiteral("Print one JSON object instead of text.")});
    AddSimulateOptions(parser);
}

int RunReport(const CommandInput& input) {
    const bool json = SingleFlag(input.parser, kJson);
    const std::optional<Simulation> simulation = SimulationIfAsked(input.parser, input.design);
    if (json)
        WriteJson(input.design, simulation, input.out);
    else
        WriteText(input.design, simulation, input.out);
    return 0;
}

} // namespace quillet::cli
