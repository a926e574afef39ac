// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ChartDrawing.h"

#include <QIODevice>

namespace quillet::charts {

enum class ChartFormat { Svg, Png };

// Writes the chart as SVG (vectors, sized in millimetres) or PNG (300 dpi) into `device`, at
// kChartWidthMm x kChartHeightMm.
void WriteChart(const ChartDrawing& chart, ChartFormat format, QIODevice& device);

} // namespace quillet::charts
