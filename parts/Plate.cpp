// SPDX-License-Identifier: GPL-3.0-or-later
#include "Plate.h"

#include <QStringList>

#include <cmath>

namespace quillet::parts {

namespace {

// Four-hole flange panel sockets. Flange hole pitch and hole sizes as given in the makers'
// drawings of 4-hole flange jacks: N jack with a 25.4 mm (1 in) flange, fixing holes on an
// 18.26 mm (0.719 in) square (e.g. Amphenol RF 82-97 and Huber+Suhner 23_N-50-0-3 series); SMA
// jack with a 12.7 mm (0.5 in) flange, fixing holes on an 8.64 mm (0.340 in) square (e.g.
// Amphenol RF 132134 series). The body holes give the rear body room with some clearance.
// Check them against the data sheet of the socket in hand before cutting.
const std::vector<Connector> kConnectors{
    {"N", 12.7, 3.5, 18.26},
    {"SMA", 4.8, 2.7, 8.64},
};

// The smallest web of material between two holes, or between a hole and the rim.
constexpr double kMinWebMm = 1;

QString Num(double value) {
    return QString::number(value, 'f', 4);
}

QString Mm(double value) {
    return QString::number(value, 'f', 2);
}

} // namespace

const std::vector<Connector>& Connectors() {
    return kConnectors;
}

const Connector& DefaultConnector() {
    return kConnectors.front();
}

std::optional<Connector> ConnectorNamed(const QString& name) {
    for (const Connector& connector : kConnectors) {
        if (name.compare(QLatin1String(connector.name), Qt::CaseInsensitive) == 0) {
            return connector;
        }
    }
    return std::nullopt;
}

PlatePlan PlanPlate(const MatchingSection& s, const std::vector<MountingHole>& mounting,
                    double backplaneDiameterMm, const Connector& connector) {
    PlatePlan plate;
    plate.diameterMm = backplaneDiameterMm;
    plate.centreMark = {0, 0, kCentreMarkMm};
    const double feed = s.feedAngleDeg * kPi / 180;
    const double fx = s.helixRadiusMm * std::cos(feed);
    const double fy = s.helixRadiusMm * std::sin(feed);
    plate.connectorHole = {fx, fy, connector.bodyHoleMm};
    // The square stands on a corner as seen from the axis: its holes lie either side of the
    // radius through the feed point, none on it.
    const double half = connector.fixingPitchMm / 2;
    for (int corner = 0; corner < 4; ++corner) {
        const double dx = (corner & 1) ? half : -half;
        const double dy = (corner & 2) ? half : -half;
        const double c = std::cos(feed);
        const double sn = std::sin(feed);
        plate.fixingHoles.push_back(
            {fx + dx * c - dy * sn, fy + dx * sn + dy * c, connector.fixingHoleMm});
    }
    for (const MountingHole& hole : mounting) {
        plate.mountingHoles.push_back({hole.xMm, hole.yMm, hole.diameterMm});
    }
    plate.strip = StripOutlineOf(s);
    return plate;
}

double StripCentreXMm(const PlatePlan& plate) noexcept {
    return plate.strip ? plate.diameterMm / 2 + kStripGapMm + plate.strip->outerRadiusMm : 0;
}

std::optional<QString> PlateProblem(const PlatePlan& plate) {
    std::vector<std::pair<QString, PlateHole>> holes{
        {QStringLiteral("the centre mark"), plate.centreMark},
        {QStringLiteral("the connector's hole"), plate.connectorHole}};
    for (const PlateHole& hole : plate.fixingHoles) {
        holes.emplace_back(QStringLiteral("a connector's fixing hole"), hole);
    }
    for (const PlateHole& hole : plate.mountingHoles) {
        holes.emplace_back(QStringLiteral("a scaffold mounting hole"), hole);
    }
    const double rim = plate.diameterMm / 2;
    for (std::size_t i = 0; i < holes.size(); ++i) {
        const PlateHole& a = holes[i].second;
        if (std::hypot(a.xMm, a.yMm) + a.diameterMm / 2 + kMinWebMm > rim) {
            return QStringLiteral("%1 at %2 mm from the axis runs past the backplane's rim "
                                  "(diameter G %3 mm)")
                .arg(holes[i].first, Mm(std::hypot(a.xMm, a.yMm)), Mm(plate.diameterMm));
        }
        for (std::size_t j = i + 1; j < holes.size(); ++j) {
            const PlateHole& b = holes[j].second;
            const double web =
                std::hypot(a.xMm - b.xMm, a.yMm - b.yMm) - (a.diameterMm + b.diameterMm) / 2;
            if (web < kMinWebMm) {
                return QStringLiteral("%1 and %2 are %3 mm apart (at least %4 mm)")
                    .arg(holes[i].first, holes[j].first, Mm(web), Mm(kMinWebMm));
            }
        }
    }
    return {};
}

QString PlateScad(const PlatePlan& plate, const QString& title) {
    const auto point = [](const PlateHole& hole) {
        return QStringLiteral("[%1, %2]").arg(Num(hole.xMm), Num(hole.yMm));
    };
    const auto points = [&point](const std::vector<PlateHole>& holes) {
        QStringList items;
        for (const PlateHole& hole : holes) {
            items << point(hole);
        }
        return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
    };
    const double mountingHole = plate.mountingHoles.empty() ? 0 : plate.mountingHoles[0].diameterMm;
    const double fixingHole = plate.fixingHoles.empty() ? 0 : plate.fixingHoles[0].diameterMm;
    QStringList lines{
        QStringLiteral("// Backplane of a helical antenna, to cut: %1.").arg(title),
        QStringLiteral("// Written by Quillet; every length in millimetres, seen from the front "
                       "(the helix side),"),
        QStringLiteral("// the helix axis at the origin. Cut from either side: turned over it "
                       "is the same plate."),
        {},
        QStringLiteral("diameter = %1; // G").arg(Num(plate.diameterMm)),
        QStringLiteral("centre_mark = %1; // a small hole at the axis")
            .arg(Num(plate.centreMark.diameterMm)),
        QStringLiteral("feed_point = %1; // where the conductor meets the backplane")
            .arg(point(plate.connectorHole)),
        QStringLiteral("connector_hole = %1; // the socket's body")
            .arg(Num(plate.connectorHole.diameterMm)),
        QStringLiteral("fixing_hole = %1; // the socket's flange screws").arg(Num(fixingHole)),
        QStringLiteral("fixing_holes = %1;").arg(points(plate.fixingHoles)),
        QStringLiteral("mounting_hole = %1; // M3 clearance (ISO 273 medium), the scaffold's "
                       "feet")
            .arg(Num(mountingHole)),
        QStringLiteral("mounting_holes = %1;").arg(points(plate.mountingHoles)),
        // Half-degree polygons: the rim of the largest plate (G about 760 mm at 435 MHz) stays
        // within 0.004 mm of the circle; small holes get 0.1 mm sides.
        QStringLiteral("$fa = 0.5;"),
        QStringLiteral("$fs = 0.1;"),
        {},
        QStringLiteral("module hole_at(p, d) { translate(p) circle(d = d); }"),
        QStringLiteral("module connector() {"),
        QStringLiteral("    hole_at(feed_point, connector_hole);"),
        QStringLiteral("    for (p = fixing_holes) hole_at(p, fixing_hole);"),
        QStringLiteral("}"),
        QStringLiteral("module mounting() { for (p = mounting_holes) hole_at(p, mounting_hole); }"),
        QStringLiteral("module plate() {"),
        QStringLiteral("    difference() {"),
        QStringLiteral("        circle(d = diameter);"),
        QStringLiteral("        hole_at([0, 0], centre_mark);"),
        QStringLiteral("        connector();"),
        QStringLiteral("        mounting();"),
        QStringLiteral("    }"),
        QStringLiteral("}"),
        QStringLiteral("plate();"),
    };
    if (plate.strip) {
        // Corners every half degree, as the rim's: they lie on the true arcs.
        const int steps = static_cast<int>(std::ceil(plate.strip->sweepDeg / 0.5));
        lines << QString()
              << QStringLiteral("// The strip conductor's low section, cut flat: a ring sector "
                                "that lies over the")
              << QStringLiteral("// helix circle from the feed point, its width parallel to "
                                "the backplane.")
              << QStringLiteral("strip_inner = %1; // helix radius less half the strip's width")
                     .arg(Num(plate.strip->innerRadiusMm))
              << QStringLiteral("strip_outer = %1; // helix radius plus half the strip's width")
                     .arg(Num(plate.strip->outerRadiusMm))
              << QStringLiteral("strip_sweep = %1; // degrees: the low section's length")
                     .arg(Num(plate.strip->sweepDeg))
              << QStringLiteral("strip_centre = [%1, 0]; // beside the disc")
                     .arg(Num(StripCentreXMm(plate)))
              << QStringLiteral("strip_steps = %1;").arg(steps)
              << QStringLiteral("function strip_arc(r, i) = r * [cos(strip_sweep * (i / "
                                "strip_steps - 0.5)), sin(strip_sweep * (i / strip_steps - "
                                "0.5))];")
              << QStringLiteral("module strip_outline() {")
              << QStringLiteral("    translate(strip_centre) polygon(concat(")
              << QStringLiteral("        [for (i = [0 : strip_steps]) strip_arc(strip_outer, i)],")
              << QStringLiteral("        [for (i = [strip_steps : -1 : 0]) strip_arc(strip_inner, "
                                "i)]));")
              << QStringLiteral("}") << QStringLiteral("strip_outline();");
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QByteArray DxfInMillimetres(const QByteArray& dxf) {
    static const QByteArray header = "  0\nSECTION\n  2\nHEADER\n  9\n$INSUNITS\n 70\n4\n  "
                                     "9\n$MEASUREMENT\n 70\n1\n  0\nENDSEC\n";
    return header + dxf;
}

} // namespace quillet::parts
