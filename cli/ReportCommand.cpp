// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportCommand.h"

#include "Construction.h"
#include "CutLength.h"
#include "DisplayNames.h"
#include "GainOutput.h"
#include "NecCommand.h"
#include "OptionValues.h"
#include "SimulationOutput.h"
#include "TemplateSizes.h"
#include "TextTable.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>

namespace quillet::cli {

namespace {

const QString kJson = QStringLiteral("json");
const QChar kPoint = QLatin1Char('.');

// The design's figures as JSON numbers beside the display texts, so that a script need not read
// "5.19 in": every length in millimetres whatever the units (the sizes S, C and G exactly as the
// sheet prints them), angles in degrees, the rest as the window's edits hold them.
struct JsonValue {
    const char* key;
    double (*value)(const DesignRecord& record);
};

constexpr double kMmPerCm = 10;

const JsonValue kJsonValues[] = {
    {"frequency_mhz", [](const DesignRecord& r) { return r.FrequencyMHz; }},
    {"diameter_mm", [](const DesignRecord& r) { return r.Diameter[0] * kMmPerCm; }},
    {"length_mm", [](const DesignRecord& r) { return r.Length[0] * kMmPerCm; }},
    {"turns", [](const DesignRecord& r) { return r.Turns; }},
    {"slambda", [](const DesignRecord& r) { return r.SlambdaValue; }},
    {"g_ratio", [](const DesignRecord& r) { return r.GRatio; }},
    {"wavelength_mm", [](const DesignRecord& r) { return r.Wavelength[0] * kMmPerCm; }},
    {"gain_db", [](const DesignRecord& r) { return r.GainDB; }},
    {"clambda", [](const DesignRecord& r) { return r.ClambdaValue; }},
    {"s_mm", [](const DesignRecord& r) { return TurnHeightMm(r); }},
    {"c_mm", [](const DesignRecord& r) { return WindingWidthMm(r); }},
    {"g_mm", [](const DesignRecord& r) { return BackplaneDiameterMm(r); }},
    {"pitch_deg", [](const DesignRecord& r) { return double(PitchAngleDegrees(r)); }},
    {"beamwidth_deg", [](const DesignRecord& r) { return double(BeamwidthDegrees(r)); }},
};

// What each figure of the plain report means, in one line beside it, short enough for the
// note's column of an 80-column terminal; the display rows by their key.
struct Meaning {
    const char* key;
    const char* text;
};

const Meaning kRowMeanings[] = {
    {"frequency", "the centre of the band"},     {"diameter", "of the helix; C = \u03c0 \u00d7 D"},
    {"length", "n \u00d7 S, along the axis"},    {"turns", "whole turns of the winding"},
    {"slambda", "turn spacing in wavelengths"},  {"g_ratio", "backplane in wavelengths"},
    {"wavelength", "in free space, c / f"},      {"gain", "over isotropic, by rule"},
    {"clambda", "circumference in wavelengths"}, {"s", "axial length of one turn"},
    {"c", "circumference of the winding"},       {"g", "diameter of the backplane"},
    {"pitch", "the winding's slope, atan(S/C)"}, {"beamwidth", "half-power full width, by rule"},
};

// The construction figures' notes: each formula with what it gives.
const Meaning kConstructionMeanings[] = {
    {"column_height_mm", "n \u00d7 S, the template's height"},
    {"wire_length_mm", "n \u00d7 \u221a(C\u00b2 + S\u00b2), the helix only"},
    {"helix_radius_mm", "C / 2\u03c0, to the wire's centre"},
    {"input_impedance_ohm", "140 \u00d7 C\u03bb, helix alone (Kraus)"},
    {"matching_impedance_ohm", "\u221a(50 \u00d7 Zin), a \u03bb/4 line"},
    {"axial_ratio", "(2n + 1) / 2n; 1 is circular"},
    {"band_low_mhz", "f \u00d7 0.75 / C\u03bb, axial mode"},
    {"band_high_mhz", "f \u00d7 1.33 / C\u03bb, axial mode"},
};

template <std::size_t N> QString MeaningOf(const Meaning (&meanings)[N], const char* key) {
    for (const Meaning& meaning : meanings) {
        if (std::strcmp(meaning.key, key) == 0) {
            return QString::fromUtf8(meaning.text);
        }
    }
    return {};
}

// The matching section the conductor is cut for: the simulated model's, tuned when --tune
// searched it; else the formula's, with the simulated conductor or the default wire.
MatchingSection CutSection(const DesignRecord& record,
                           const std::optional<nec::Simulation>& simulation) {
    if (simulation && simulation->model.feed == nec::Feed::Matched) {
        return simulation->model.match;
    }
    return MatchingSectionOf(record,
                             simulation ? simulation->model.conductor : DefaultConductor(record));
}

TableLine CutLine(const DesignRecord& record, const std::optional<nec::Simulation>& simulation) {
    const CutLength cut = CutLengthOf(CutSection(record, simulation));
    return {QString::fromLatin1(kCutLengthCaption), CutTotalText(cut), CutPartsText(cut)};
}

QString StatusText(const DesignRecord& record) {
    return DisplayStatusText(record, false).value_or(QString());
}

void WriteJson(const DesignRecord& record, const std::optional<nec::Simulation>& simulation,
               QTextStream& out) {
    QJsonObject object;
    for (const DisplayRowName& name : kDisplayRowNames) {
        object.insert(QLatin1String(name.key), DisplayText(record, name.row, kPoint));
    }
    QJsonObject values;
    for (const JsonValue& value : kJsonValues) {
        values.insert(QLatin1String(value.key), JsonNumber(value.value(record)));
    }
    object.insert(QLatin1String("values"), values);
    object.insert(QLatin1String("status"), StatusText(record));
    object.insert(QLatin1String("units"), QLatin1String(UnitSystemKey(record)));
    object.insert(QLatin1String("chirality"), QLatin1String(ChiralityKey(record)));
    const ConstructionData data = Construction(record);
    QJsonObject construction;
    for (const ConstructionItem& item : kConstructionItems) {
        construction.insert(QLatin1String(item.key), JsonNumber(data.*item.value));
    }
    object.insert(QLatin1String("construction"), construction);
    InsertNecGainEstimate(object, record);
    if (simulation) {
        object.insert(QLatin1String("simulation"), SimulationJson(*simulation));
    }
    out << QJsonDocument(object).toJson(QJsonDocument::Indented);
}

void WriteText(const DesignRecord& record, const std::optional<nec::Simulation>& simulation,
               QTextStream& out) {
    TableSection design{QStringLiteral("Design"), {}};
    TableSection results{QStringLiteral("Results"), {}};
    for (const DisplayRowName& name : kDisplayRowNames) {
        const bool isEdit = name.row <= DisplayRow::GRatio;
        (isEdit ? design : results)
            .lines.append({QString::fromUtf8(name.caption), TextWithUnit(record, name, kPoint),
                           MeaningOf(kRowMeanings, name.key)});
        if (name.row == DisplayRow::Gain) {
            results.lines.append(NecGainEstimateLines(record));
        }
    }
    design.lines.append({QStringLiteral("Units"), QString::fromLatin1(UnitSystemKey(record)), {}});
    design.lines.append({QStringLiteral("Chirality"),
                         QString::fromLatin1(ChiralityKey(record)) + QStringLiteral("-handed"),
                         QStringLiteral("of the winding and of its wave")});
    const QString status = StatusText(record);
    results.lines.append(
        {QStringLiteral("Status"), status.isEmpty() ? QStringLiteral("-") : status, {}});

    TableSection construction{QStringLiteral("Construction (estimates)"), {}};
    const ConstructionData data = Construction(record);
    for (const ConstructionItem& item : kConstructionItems) {
        const QString meaning = MeaningOf(kConstructionMeanings, item.key);
        construction.lines.append({QString::fromUtf8(item.label), ConstructionText(data, item),
                                   meaning.isEmpty() ? QString::fromUtf8(item.formula) : meaning});
    }
    construction.lines.append(CutLine(record, simulation));
    WriteTable(out, {design, results, construction});
    // A table of its own, as "nec --simulate" prints it: its captions are shorter, which leaves
    // its notes more room.
    if (simulation) {
        WriteTable(out, {SimulationSection(*simulation, record)});
        WritePerformanceText(out, simulation->performance);
    }
}

} // namespace

void AddReportOptions(QCommandLineParser& parser) {
    parser.addOption({kJson, QStringLiteral("Print one JSON object instead of text.")});
    AddSimulateOptions(parser);
}

int RunReport(const CommandInput& input) {
    const bool json = SingleFlag(input.parser, kJson);
    const std::optional<nec::Simulation> simulation = SimulationIfAsked(input.parser, input.design);
    if (json) {
        WriteJson(input.design, simulation, input.out);
    } else {
        WriteText(input.design, simulation, input.out);
    }
    return 0;
}

} // namespace quillet::cli
