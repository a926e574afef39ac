// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quillet {

// The chosen printer's printable area and scale, per axis. Filled by each Print
// command before any fit test; the drawing only reads it.
struct PageMetrics {
    double HorzSizeMm = 0;
    double VertSizeMm = 0;
    double PixelsPerMmX = 0;
    double PixelsPerMmY = 0;
    double HorzResPx = 0;
    double VertResPx = 0;
};

// What the device reports of its printable area: whole millimetres and device
// pixels, from the top-left corner of the printable area.
struct DeviceCaps {
    int HorzSize = 0; // millimetres
    int VertSize = 0; // millimetres
    int HorzRes = 0;  // pixels
    int VertRes = 0;  // pixels
};

// Fills `metrics` from the device's figures. The scale is pixels of the
// printable area per whole millimetre of it; the device's dots per inch are not
// consulted. A zero millimetre size must be caught by the caller first.
void GetPageMetrics(const DeviceCaps& device, PageMetrics& metrics) noexcept;

} // namespace quillet
