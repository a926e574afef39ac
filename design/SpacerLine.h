// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Conductor.h"

namespace quillet {

// The matching section's line with a dielectric spacer left in the gap under the conductor, as
// a builder holds the gap while soldering.
//
// The gap filled with a dielectric of relative permittivity er lowers the line's impedance to
// Z / sqrt(e_eff), where e_eff lies between 1 and er: the field runs partly in the spacer and
// partly in the air around the conductor. e_eff is taken from E. Hammerstad and O. Jensen,
// "Accurate models for microstrip computer-aided design", IEEE MTT-S International Microwave
// Symposium Digest, 1980, pp. 407-409 (the effective permittivity of a microstrip line, within
// 0.2 % for 0.01 <= w/h <= 100 and er <= 128), with the substrate's height the gap and the
// line's width the strip's; a round wire is taken as a strip as wide as its diameter. For the
// strip this is the model its impedance comes from (LineImpedanceOhm); for the round wire over
// a spacer it is an estimate of the same kind.

// Relative permittivities of the spacers builders use. PTFE: 2.08 (D. M. Pozar, Microwave
// Engineering, 4th ed., Wiley 2012, appendix G, Teflon at 10 GHz). Printed PLA: 2.7 to 3.1;
// J. Zechmeister and J. Lacik, "Complex relative permittivity measurement of selected
// 3D-printed materials up to 10 GHz", Conference on Microwave Techniques (COMITE), Pardubice
// 2019, measured printed ABS, PET, PLA and co-polyester at 2.55 to 2.95 from 1 to 10 GHz;
// T. Picha, S. Papezova and S. Picha, "Evaluation of relative permittivity and loss factor of
// 3D printing materials for use in RF electronic applications", Processes 10(9), 1881, 2022,
// measured solid PLA at 2.9 to 3.5 below 100 MHz. Infill and colour move it within that range.
inline constexpr double kPtfePermittivity = 2.1;
inline constexpr double kPlaPermittivityLow = 2.7;
inline constexpr double kPlaPermittivityHigh = 3.1;

// The effective permittivity of the line with its gap filled by a spacer of relative
// permittivity `permittivity`; NaN where the line has no gap or the conductor no size.
double SpacerEffectivePermittivity(const Conductor& conductor, double centreHeightMm,
                                   double permittivity) noexcept;

// The line's impedance with the spacer in place: LineImpedanceOhm / sqrt(e_eff).
double SpacerLineImpedanceOhm(const Conductor& conductor, double centreHeightMm,
                              double permittivity) noexcept;

} // namespace quillet
