// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quillet {

// The circumference scalars between which a helix radiates in axial mode: a new diameter must
// keep Clambda inside them, and the status warns when the design leaves them.
inline constexpr double kClambdaLow = 0.75;
inline constexpr double kClambdaHigh = 1.33;

} // namespace quillet
