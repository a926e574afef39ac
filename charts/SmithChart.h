// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PaintedChart.h"

#include <QPen>
#include <QString>

#include <complex>
#include <optional>
#include <vector>

namespace quillet::charts {

// The reflection coefficient of a load on a line of real impedance `referenceOhm`, and back.
std::complex<double> ReflectionOf(std::complex<double> impedanceOhm, double referenceOhm);
std::complex<double> ImpedanceOf(std::complex<double> reflection, double referenceOhm);

// One point of a curve: the complex reflection coefficient, against the chart's reference
// impedance, at a frequency.
struct SmithSample {
    double frequencyMHz = 0;
    std::complex<double> reflection;
};

// A marked point of a curve (the design frequency, the ends of a sweep), drawn in the curve's
// colour; `text` says in the key what it is ("2400 MHz, design:\n53 - j4 ohm, SWR 1.11"; a line
// break starts a second line of the key under the first). A curve of measured reflections (a
// Touchstone file's S11) marks its design frequency at ReflectionAt(curve, MHz).
struct SmithMark {
    std::complex<double> reflection;
    MarkShape shape = MarkShape::Disc;
    QString text;
};

struct SmithCurve {
    QString name;
    std::vector<SmithSample> samples; // in rising frequency
    QPen pen;                         // widths in millimetres of the chart's layout
    std::vector<SmithMark> marks;
};

// A curve of impedances in ohms, by frequency, on a chart of `referenceOhm`.
struct ImpedanceSample {
    double frequencyMHz = 0;
    std::complex<double> impedanceOhm;
};
SmithCurve ImpedanceCurve(const QString& name, const std::vector<ImpedanceSample>& samples,
                          double referenceOhm, const QPen& pen);

// The reflection of a curve at a frequency within its samples, interpolated linearly between
// the neighbouring two; none outside them.
std::optional<std::complex<double>> ReflectionAt(const SmithCurve& curve, double frequencyMHz);

// The Smith chart, drawn with QPainter on any device: the impedance plane normalised to
// `referenceOhm` (P. H. Smith, "Transmission line calculator", Electronics 12, January 1939,
// pp. 29-31), circles of constant resistance r = 0.2, 0.5, 1, 2 and 5 and arcs of constant
// reactance x = +-0.2, +-0.5, +-1, +-2 and +-5 (inductive above the real axis), labelled round
// the rim and along the axis; any number of named curves, each in its own pen with its marked
// points; an SWR circle when asked for; the key to the right of the chart. A grid label that
// would lie on a curve moves to another place along its circle, or is left out.
class SmithChart final : public PaintedChart {
public:
    explicit SmithChart(QString title, double referenceOhm = 50);

    void AddCurve(SmithCurve curve);
    // A dashed circle of that SWR round the centre, or none.
    void SetSwrCircle(std::optional<double> swr) noexcept { swrCircle_ = swr; }

    QString Title() const override { return title_; }
    double ReferenceOhm() const noexcept { return referenceOhm_; }
    const std::vector<SmithCurve>& Curves() const noexcept { return curves_; }

    // Where the chart's rim (|reflection| = 1) lies when the chart is painted into `target`.
    struct Rim {
        QPointF centre;
        double radius = 0;
    };
    Rim RimIn(const QRectF& target) const;
    // Where a reflection lies then.
    QPointF PositionIn(const QRectF& target, std::complex<double> reflection) const;

protected:
    void Draw(ChartCanvas& canvas) const override;

private:
    struct Layout {
        Rim rim;
        double keyLeft = 0;
        double keyTop = 0;
    };
    Layout LayOut() const;

    QString title_;
    double referenceOhm_;
    std::vector<SmithCurve> curves_;
    std::optional<double> swrCircle_;
};

} // namespace quillet::charts
