// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageMetrics.h"

namespace quillet {

void GetPageMetrics(const DeviceCaps& device, PageMetrics& metrics) noexcept {
    metrics.HorzSizeMm = device.HorzSize;
    metrics.VertSizeMm = device.VertSize;
    metrics.HorzResPx = device.HorzRes;
    metrics.VertResPx = device.VertRes;
    // Division of the stored doubles, rounded to double as it is stored.
    metrics.PixelsPerMmX = static_cast<double>(static_cast<long double>(metrics.HorzResPx) /
                                               static_cast<long double>(metrics.HorzSizeMm));
    metrics.PixelsPerMmY = static_cast<double>(static_cast<long double>(metrics.VertResPx) /
                                               static_cast<long double>(metrics.VertSizeMm));
}

} // namespace quillet
