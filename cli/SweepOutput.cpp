// SPDX-License-Identifier: GPL-3.0-or-later
#include "SweepOutput.h"

#include "PerformanceTable.h"
#include "SweepCsv.h"

#include <QJsonArray>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace quillet::cli {

namespace {

struct BandRow {
    const char* caption;
    const char* key;
    std::optional<nec::Bandwidth> nec::SweepResult::*band;
};

const BandRow kBandRows[] = {
    {"SWR at most 2", "swr_2", &nec::SweepResult::swrBand},
    {"Axial ratio at most 3 dB", "axial_ratio_3_db", &nec::SweepResult::axialRatioBand},
    {"Gain within 3 dB of peak", "gain_3_db", &nec::SweepResult::gainBand},
};

QString BandNote(const std::optional<nec::Bandwidth>& band) {
    if (!band) {
        return {};
    }
    const double width = band->highMHz - band->lowMHz;
    const double centre = (band->highMHz + band->lowMHz) / 2;
    // Rounded as its edges are: to 0.1 MHz below 1 GHz, else to 1 MHz.
    constexpr double kGigahertz = 1000;
    QString note = QStringLiteral("%1 MHz wide, %2 % of its centre")
                       .arg(QString::number(width, 'f', band->highMHz < kGigahertz ? 1 : 0),
                            QString::number(100 * width / centre, 'f', 1));
    if (band->lowOpen || band->highOpen) {
        note += QStringLiteral(", or more: it goes on beyond the sweep");
    }
    return note;
}

QJsonValue BandJson(const std::optional<nec::Bandwidth>& band) {
    if (!band) {
        return QJsonValue(QJsonValue::Null);
    }
    return QJsonObject{{QStringLiteral("low_mhz"), band->lowMHz},
                       {QStringLiteral("high_mhz"), band->highMHz},
                       {QStringLiteral("low_open"), band->lowOpen},
                       {QStringLiteral("high_open"), band->highOpen}};
}

QString HandName(bool right) {
    return right ? QStringLiteral("right") : QStringLiteral("left");
}

QString Percent(double fraction) {
    return FixedOrUnavailable(100 * fraction) + QStringLiteral(" %");
}

} // namespace

void WriteSweepText(QTextStream& out, const nec::SweepResult& sweep) {
    out << QStringLiteral(
               "Sweep (nec2c, %1 frequencies in one run, pattern in the planes \u03c6 0\u00b0 "
               "and 90\u00b0)\n")
               .arg(sweep.points.size());
    // Each heading's first word over its unit, so that the table keeps within 80 columns; a
    // heading of one word is a unit and stands on the second line.
    std::vector<QStringList> rows(2);
    for (const nec::SweepColumn& column : nec::kSweepColumns) {
        const QString heading = QString::fromUtf8(column.heading);
        const qsizetype blank = heading.indexOf(QLatin1Char(' '));
        rows[0] << (blank < 0 ? QString() : heading.left(blank));
        rows[1] << (blank < 0 ? heading : heading.mid(blank + 1));
    }
    for (const nec::SweepPoint& point : sweep.points) {
        QStringList row;
        for (const nec::SweepColumn& column : nec::kSweepColumns) {
            row << FixedOrUnavailable(column.value(point));
        }
        rows.push_back(row);
    }
    std::vector<qsizetype> widths(std::size(nec::kSweepColumns), 0);
    for (const QStringList& row : rows) {
        for (qsizetype c = 0; c < row.size(); ++c) {
            widths[static_cast<std::size_t>(c)] =
                std::max(widths[static_cast<std::size_t>(c)], row[c].size());
        }
    }
    for (const QStringList& row : rows) {
        QString line = QStringLiteral(" ");
        for (qsizetype c = 0; c < row.size(); ++c) {
            line += QLatin1Char(' ') + row[c].rightJustified(widths[static_cast<std::size_t>(c)]);
        }
        out << line << '\n';
    }
    out << QStringLiteral("  AR: axial ratio along the axis; Beam: 3 dB beamwidth; R + jX: input "
                          "impedance\n");
    TableSection bands{QStringLiteral("Bandwidths"), {}};
    for (const BandRow& row : kBandRows) {
        bands.lines.append({QString::fromUtf8(row.caption), nec::BandText(sweep.*row.band),
                            BandNote(sweep.*row.band)});
    }
    WriteTable(out, {bands});
}

QJsonObject SweepJson(const nec::SweepResult& sweep) {
    QJsonArray points;
    for (const nec::SweepPoint& point : sweep.points) {
        QJsonObject object;
        for (const nec::SweepColumn& column : nec::kSweepColumns) {
            object.insert(QLatin1String(column.key), JsonNumber(column.value(point)));
        }
        points.append(object);
    }
    QJsonObject bands;
    for (const BandRow& row : kBandRows) {
        bands.insert(QLatin1String(row.key), BandJson(sweep.*row.band));
    }
    return {{QStringLiteral("low_mhz"), sweep.band.lowMHz},
            {QStringLiteral("high_mhz"), sweep.band.highMHz},
            {QStringLiteral("points"), points},
            {QStringLiteral("bandwidths"), bands}};
}

TableSection DishFeedSection(const nec::DishFeedFigures& dish) {
    const QString feed = HandName(dish.feedRightHanded);
    const QString wanted = HandName(!dish.feedRightHanded);
    return {
        QStringLiteral("Dish feed (prime focus, f/D %1)").arg(FixedOrUnavailable(dish.focalRatio)),
        {
            {QStringLiteral("Edge angle"),
             FixedOrUnavailable(dish.edgeAngleDeg) + QStringLiteral("\u00b0"),
             QStringLiteral("2 atan(1 / (4 f/D))")},
            {QStringLiteral("Edge taper"),
             FixedOrUnavailable(dish.edgeTaperDb) + QStringLiteral(" dB"),
             QStringLiteral("feed gain at the rim against the axis")},
            {QStringLiteral("Edge illumination"),
             FixedOrUnavailable(dish.edgeIlluminationDb) + QStringLiteral(" dB"),
             QStringLiteral("with the longer path to the rim")},
            {QStringLiteral("Spillover efficiency"), Percent(dish.spillover),
             QStringLiteral("feed power that lands on the dish")},
            {QStringLiteral("Illumination efficiency"), Percent(dish.illumination),
             QStringLiteral("how evenly it lights the aperture")},
            {QStringLiteral("Polarisation efficiency"), Percent(dish.polarisation),
             QStringLiteral("the power in the wanted hand")},
            {QStringLiteral("Aperture efficiency"), Percent(dish.aperture),
             QStringLiteral("all three, phase centre at the focus")},
            {QStringLiteral("Dish radiates"), wanted + QStringLiteral("-hand circular"),
             QStringLiteral("the reflection reverses the feed's %1 hand").arg(feed)},
            {QStringLiteral("For %1-hand from the dish").arg(feed),
             QStringLiteral("wind the feed %1-handed").arg(wanted),
             {}},
        }};
}

QJsonObject DishFeedJson(const nec::DishFeedFigures& dish) {
    return {{QStringLiteral("focal_ratio"), dish.focalRatio},
            {QStringLiteral("edge_angle_deg"), dish.edgeAngleDeg},
            {QStringLiteral("edge_taper_db"), JsonNumber(dish.edgeTaperDb)},
            {QStringLiteral("edge_illumination_db"), JsonNumber(dish.edgeIlluminationDb)},
            {QStringLiteral("spillover_efficiency"), JsonNumber(dish.spillover)},
            {QStringLiteral("polarisation_efficiency"), JsonNumber(dish.polarisation)},
            {QStringLiteral("illumination_efficiency"), JsonNumber(dish.illumination)},
            {QStringLiteral("aperture_efficiency"), JsonNumber(dish.aperture)},
            {QStringLiteral("feed_hand"), HandName(dish.feedRightHanded)},
            {QStringLiteral("wanted_hand"), HandName(!dish.feedRightHanded)}};
}

} // namespace quillet::cli
