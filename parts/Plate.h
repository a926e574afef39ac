// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MatchingSection.h"
#include "Scaffold.h"
#include "StripOutline.h"

#include <QString>

#include <optional>
#include <vector>

namespace quillet::parts {

// A panel socket for the feed, fixed to the backplane by a four-hole square flange: the hole
// for its body and four fixing holes on the corners of a square round it.
struct Connector {
    const char* name;
    double bodyHoleMm;    // the panel hole the socket's body passes through
    double fixingHoleMm;  // each of the four fixing holes
    double fixingPitchMm; // the side of the square the fixing holes sit on
};

// The sockets the plate knows, by name ("N", "SMA").
const std::vector<Connector>& Connectors();
std::optional<Connector> ConnectorNamed(const QString& name);
// The socket the plate and the build sheet take when none is named: N, the usual socket of a
// helix for the UHF and microwave amateur bands.
const Connector& DefaultConnector();

struct PlateHole {
    double xMm = 0; // seen from the front (the helix side), the axis at the origin
    double yMm = 0;
    double diameterMm = 0;
};

// The backplane as it is cut: a disc of diameter G with holes.
struct PlatePlan {
    double diameterMm = 0;                // G
    PlateHole centreMark;                 // a small hole at the axis, for a compass or a lathe
    PlateHole connectorHole;              // at the feed point
    std::vector<PlateHole> fixingHoles;   // the connector's four
    std::vector<PlateHole> mountingHoles; // the scaffold's feet, if it stands on the plate
    // A strip conductor's low section, cut from the same kind of sheet and drawn beside the
    // disc, kStripGapMm clear of its rim.
    std::optional<StripOutline> strip;
};

inline constexpr double kCentreMarkMm = 1;
inline constexpr double kStripGapMm = 10;

// The plate for the matching section, with `connector` at the feed point and the mounting holes
// of the scaffold that stands on it (none when the conductor is wound without one). The fixing
// square is turned so that no fixing hole lies on the line to the axis. A strip conductor's
// flat outline comes with it.
PlatePlan PlanPlate(const MatchingSection& section, const std::vector<MountingHole>& mounting,
                    double backplaneDiameterMm, const Connector& connector);

// Where the strip's outline lies in the plate's drawing: the centre of its ring, on the +x axis
// past the disc, with the sector opening towards +x.
double StripCentreXMm(const PlatePlan& plate) noexcept;

// Why the plate cannot be cut: a hole past the rim or two holes running into each other
// (e.g. an N socket's flange under a small helix's feet); nothing when it can.
std::optional<QString> PlateProblem(const PlatePlan& plate);

// The plate as OpenSCAD 2-D source: named values at the top, one module per kind of hole, the
// disc minus the holes. openscad exports it as SVG or DXF in millimetres.
QString PlateScad(const PlatePlan& plate, const QString& title);

// openscad's DXF (2021.01) declares no units; the header it gets here says millimetres
// ($INSUNITS 4), which CAD programs read instead of guessing.
QByteArray DxfInMillimetres(const QByteArray& dxf);

} // namespace quillet::parts
