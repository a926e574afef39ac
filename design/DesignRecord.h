// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

namespace quillet {

// A length held twice: member 0 in centimetres, member 1 in inches.
using UnitPair = std::array<double, 2>;

enum UnitSystemIndex : int { kMetric = 0, kImperial = 1 };
enum ChiralityValue : int { kLeftHanded = 0, kRightHanded = 1 };

// The whole state of one design. Fields in the order the design defines them;
// everything is zero until SetDefaults and Recalculate have run.
struct DesignRecord {
    double FrequencyMHz = 0;
    UnitPair Diameter{};
    UnitPair Length{};
    double ClambdaValue = 0;
    double SlambdaValue = 0;
    double GRatio = 0;
    UnitPair Wavelength{};
    double GainDB = 0;
    double Turns = 0;
    int UnitSystem = kMetric;
    int Chirality = kRightHanded;
};

// The double nearest pi: the one constant for pi in every design formula.
inline constexpr double kPi = 3.141592653589793;

// The member of a unit pair that the window shows and the user edits. Any
// value other than metric shows inches, as the unit suffix does, so that a
// stray value can never index past the pair.
constexpr int ShownMember(const DesignRecord& record) noexcept {
    return record.UnitSystem == kMetric ? 0 : 1;
}

// The start design's inputs.
void SetDefaults(DesignRecord& record) noexcept;
// Member 1 of Diameter, Length and Wavelength from member 0 (times the inch factor).
void MetricToImperial(DesignRecord& record);
// Member 0 of the same pairs from member 1 (times 2.54).
void ImperialToMetric(DesignRecord& record);
// Derives Wavelength, ClambdaValue, Length and GainDB from the inputs. Throws
// FloatError at the failing step, keeping what the earlier steps stored.
void Recalculate(DesignRecord& record);

} // namespace quillet
