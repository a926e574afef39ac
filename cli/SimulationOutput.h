// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DesignRecord.h"
#include "Simulation.h"
#include "TextTable.h"

#include <QJsonObject>

namespace quillet::cli {

// The simulated figures as a section of text, each beside its estimate.
TableSection SimulationSection(const nec::Simulation& simulation, const DesignRecord& design);

// The "simulation" object of the JSON report. Keys: backplane ("disc" or "perfect"),
// wire_diameter_mm, segments_per_turn, segments, axial_gain_dbi, axial_rhcp_dbi,
// axial_lhcp_dbi, axial_ratio_db (along the axis, from the two circular parts; null for a
// linear wave), front_to_back_db (the total gain along the axis against straight behind; null
// over an infinite plane), beamwidth_deg (null when the pattern never falls 3 dB), peak_gain_dbi,
// peak_theta_deg, input_resistance_ohm, input_reactance_ohm, swr_50_ohm,
// transformer_impedance_ohm (sqrt(50 * the estimated input impedance)) and swr_matched (the SWR
// on the 50-ohm cable behind that quarter-wave transformer; with the matched feed, whose model
// holds the transformer, the same as swr_50_ohm). Added with the matched feed: feed ("matched"
// or "plain"), conductor ("round" or "strip"), strip_width_mm and strip_thickness_mm for a
// strip, and for the matched feed match_height_mm and match_turns (the low section simulated),
// formula_height_mm and formula_turns, and with --tune a "tuning" object: runs, formula and
// tuned (each height_mm, turns, swr_50_ohm on the perfect plane). With --sweep and --dish-fd
// also "sweep" (SweepJson) and "dish_feed" (DishFeedJson).
QJsonObject SimulationJson(const nec::Simulation& simulation);

} // namespace quillet::cli
