// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>

#include <optional>

namespace quillet::test {

// Measurements on a rasterised chart (any format QImage reads).

// How many pixels inside `box` are not white (lighter than 235 in every channel counts as white).
int InkPixelsIn(const QImage& image, const QRectF& box);

// The centre of a filled disc drawn in `colour` (each channel within `tolerance`) inside
// `region`: the centroid of the pixels whose whole square of side 2 * `erosion` + 1 is of that
// colour. Lines and text narrower than that square drop out; a disc of a radius well above
// `erosion` keeps a round core about its centre. None when no pixel stays.
std::optional<QPointF> DiscCentre(const QImage& image, const QRectF& region, const QColor& colour,
                                  int erosion, int tolerance = 60);

struct MeasuredCircle {
    QPointF centre;
    double radius = 0;
};

// A dark circle (darker than 140 in every channel) measured on the raster: along rays from
// `hintCentre` every few degrees, the first dark pixel beyond 0.9 `hintRadius` and within 1.1
// of it, and the circle that fits those points best (least squares). None when too few rays meet
// it.
std::optional<MeasuredCircle> DarkCircle(const QImage& image, QPointF hintCentre,
                                         double hintRadius);

} // namespace quillet::test
