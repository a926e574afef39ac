// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChartRaster.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace quillet::test {

namespace {

constexpr int kWhite = 235;
constexpr int kDark = 140;

bool Near(QRgb pixel, const QColor& colour, int tolerance) {
    return std::abs(qRed(pixel) - colour.red()) <= tolerance &&
           std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

bool Dark(QRgb pixel) {
    return qRed(pixel) < kDark && qGreen(pixel) < kDark && qBlue(pixel) < kDark;
}

QRect Clipped(const QImage& image, const QRectF& box) {
    return box.toAlignedRect().intersected(image.rect());
}

} // namespace

int InkPixelsIn(const QImage& image, const QRectF& box) {
    const QRect area = Clipped(image, box);
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) < kWhite || qGreen(p) < kWhite || qBlue(p) < kWhite) {
                ++count;
            }
        }
    }
    return count;
}

std::optional<QPointF> DiscCentre(const QImage& image, const QRectF& region, const QColor& colour,
                                  int erosion, int tolerance) {
    const QRect area = Clipped(image, region);
    const int w = area.width();
    const int h = area.height();
    // Summed-area table of the matching pixels, so that each square is counted in constant time.
    std::vector<int> sums(static_cast<std::size_t>((w + 1) * (h + 1)), 0);
    const auto at = [&](int x, int y) -> int& {
        return sums[static_cast<std::size_t>(y) * static_cast<std::size_t>(w + 1) +
                    static_cast<std::size_t>(x)];
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int match =
                Near(image.pixel(area.left() + x, area.top() + y), colour, tolerance) ? 1 : 0;
            at(x + 1, y + 1) = match + at(x, y + 1) + at(x + 1, y) - at(x, y);
        }
    }
    const int side = 2 * erosion + 1;
    double sumX = 0;
    double sumY = 0;
    int count = 0;
    for (int y = erosion; y + erosion < h; ++y) {
        for (int x = erosion; x + erosion < w; ++x) {
            const int x0 = x - erosion;
            const int y0 = y - erosion;
            const int inside =
                at(x0 + side, y0 + side) - at(x0, y0 + side) - at(x0 + side, y0) + at(x0, y0);
            if (inside == side * side) {
                sumX += x;
                sumY += y;
                ++count;
            }
        }
    }
    if (count == 0) {
        return std::nullopt;
    }
    // Pixel (x, y) covers x to x + 1: its centre is half a pixel further.
    return QPointF(area.left() + sumX / count + 0.5, area.top() + sumY / count + 0.5);
}

std::optional<MeasuredCircle> DarkCircle(const QImage& image, QPointF hintCentre,
                                         double hintRadius) {
    constexpr int kRays = 72;
    constexpr double kFrom = 0.9;
    constexpr double kTo = 1.1;
    constexpr double kStep = 0.25;
    std::vector<QPointF> points;
    for (int ray = 0; ray < kRays; ++ray) {
        const double a = 2 * std::numbers::pi * ray / kRays;
        const QPointF unit(std::cos(a), std::sin(a));
        // The first run of dark pixels outward, and its middle.
        double runStart = -1;
        const int steps = static_cast<int>((kTo - kFrom) * hintRadius / kStep);
        for (int step = 0; step <= steps; ++step) {
            const double r = kFrom * hintRadius + step * kStep;
            const QPointF p = hintCentre + unit * r;
            const QPoint pixel(static_cast<int>(std::floor(p.x())),
                               static_cast<int>(std::floor(p.y())));
            const bool dark = image.rect().contains(pixel) && Dark(image.pixel(pixel));
            if (dark && runStart < 0) {
                runStart = r;
            } else if (!dark && runStart >= 0) {
                points.push_back(hintCentre + unit * ((runStart + r - kStep) / 2));
                break;
            }
        }
    }
    if (points.size() < kRays / 2) {
        return std::nullopt;
    }
    // Kasa's fit: x^2 + y^2 + D x + E y + F = 0 by least squares, about the hint for precision.
    double sxx = 0, sxy = 0, syy = 0, sx = 0, sy = 0, sxz = 0, syz = 0, sz = 0;
    const double n = static_cast<double>(points.size());
    for (const QPointF& p : points) {
        const double x = p.x() - hintCentre.x();
        const double y = p.y() - hintCentre.y();
        const double z = x * x + y * y;
        sxx += x * x;
        sxy += x * y;
        syy += y * y;
        sx += x;
        sy += y;
        sxz += x * z;
        syz += y * z;
        sz += z;
    }
    // Normal equations for D, E, F: [sxx sxy sx; sxy syy sy; sx sy n] [D E F] = -[sxz syz sz].
    const double m[3][3] = {{sxx, sxy, sx}, {sxy, syy, sy}, {sx, sy, n}};
    const double b[3] = {-sxz, -syz, -sz};
    const auto det3 = [](const double a[3][3]) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
               a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
               a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    const double det = det3(m);
    if (std::abs(det) < 1e-12) {
        return std::nullopt;
    }
    double solution[3];
    for (int column = 0; column < 3; ++column) {
        double replaced[3][3];
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                replaced[r][c] = c == column ? b[r] : m[r][c];
            }
        }
        solution[column] = det3(replaced) / det;
    }
    const double cx = -solution[0] / 2;
    const double cy = -solution[1] / 2;
    return MeasuredCircle{hintCentre + QPointF(cx, cy), std::sqrt(cx * cx + cy * cy - solution[2])};
}

} // namespace quillet::test
