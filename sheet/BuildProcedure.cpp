// SPDX-License-Identifier: GPL-3.0-or-later
#include "BuildProcedure.h"

#include "CutLength.h"
#include "DesignChoices.h"
#include "SheetFigures.h"
#include "SheetTemplates.h"
#include "SpacerLine.h"
#include "StripOutline.h"
#include "TemplateSizes.h"

#include <cmath>

namespace quillet {

namespace {

// The SWR the sheet aims the builder at, and up to which the tolerances are stated.
constexpr double kTargetSwr = 1.5;
// The most sheets of paper the spacer is made of; a thicker gap takes a solid spacer.
constexpr int kMostPaperLayers = 12;

QString Origin(const BuiltSection& built) {
    switch (built.origin) {
    case SectionOrigin::Formula:
        return QStringLiteral("the line formula's, as chosen: h where the line over the "
                              "backplane has the quarter-wave transformer's impedance, a quarter "
                              "wavelength long (J. D. Kraus, 1977)");
    case SectionOrigin::Table:
        return QStringLiteral("tuned: interpolated in the table of the sections that nec2c "
                              "matched best for designs like this one");
    case SectionOrigin::Refined:
        return QStringLiteral("refined with nec2c for this very design (--tune)");
    case SectionOrigin::Outside:
        return QStringLiteral("the line formula's, outside the table: %1").arg(built.outsideReason);
    }
    return {};
}

} // namespace

QString SectionText(const DesignRecord& record, const BuiltSection& built) {
    const SheetLengths lengths(UnitsOf(record));
    const MatchingSection& section = built.section;
    if (!IsBuildable(section)) {
        return QStringLiteral("No matching section fits turn 1 of this design with this "
                              "conductor: its low section would not clear the backplane below "
                              "turn 1, or would be longer than the turn. The sheet draws turn 1 "
                              "as a plain diagonal.");
    }
    QString text = QStringLiteral("Turn 1's matching section, as this sheet draws it, is %1.")
                       .arg(Origin(built));
    // The formula's line has the transformer's impedance, stated with the construction data;
    // a tuned one has its own.
    if (built.origin == SectionOrigin::Table || built.origin == SectionOrigin::Refined) {
        text += QStringLiteral(" Its line over the backplane is %1.")
                    .arg(ImpedanceText(LineImpedanceOhm(section.conductor, section.low.heightMm)));
    }
    text += built.swr50 ? QStringLiteral(" nec2c gave it SWR %1 on 50 \u03a9 at %2.")
                              .arg(SwrText(*built.swr50), FrequencyText(record.FrequencyMHz))
                        : QStringLiteral(" No nec2c SWR is known for it.");
    if (const std::optional<SectionTolerance>& t = built.tolerance) {
        text += QStringLiteral(" SWR stays at or below %1 with the gap from %2 to %3 and the low "
                               "section from %4 to %5; at or below 2 from %6 to %7.")
                    .arg(QString::number(kTargetSwr), lengths.Fine(t->gapLowMm),
                         lengths.Fine(t->gapHighMm), DegreesText(360 * t->lengthLowTurns),
                         DegreesText(360 * t->lengthHighTurns), FrequencyText(t->swr2LowMHz),
                         FrequencyText(t->swr2HighMHz));
    } else {
        text += QStringLiteral(" Its tolerances are not known: trim it against an analyser "
                               "(the last steps below).");
    }
    return text;
}

PaperStack PaperStackFor(double gapMm, double paperMm) noexcept {
    const double paper = paperMm > 0 ? paperMm : kDefaultPaperThicknessMm;
    return {std::max(1, int(std::lround(gapMm / paper))), paper};
}

QString SpacerText(const DesignRecord& record, const SheetBuild& build) {
    const SheetLengths lengths(UnitsOf(record));
    const MatchingSection& section = build.built.section;
    const double gap = LowSectionGapMm(section);
    const double h = section.low.heightMm;
    const PaperStack stack = PaperStackFor(gap, build.layers.paperMm);
    const Conductor& conductor = section.conductor;
    const double air = LineImpedanceOhm(conductor, h);
    // A stack of a dozen sheets is still quick to cut and count; beyond it, a solid spacer.
    const QString ways =
        stack.layers <= kMostPaperLayers
            ? QStringLiteral("%1 layers of %2 paper (%3; measure the stack), feeler-gauge blades "
                             "stacked to %4")
                  .arg(QString::number(stack.layers), lengths.Fine(stack.paperMm),
                       lengths.Fine(stack.layers * stack.paperMm), lengths.Fine(gap))
            : QStringLiteral("a piece of card, plastic or wood %1 thick (check it with "
                             "calipers)")
                  .arg(lengths.Fine(gap));
    return QStringLiteral(
               "The clear gap under the low section is %1 (h, %2, is to the conductor's centre). "
               "Hold it with a spacer that thick, slid under the low section beside the feed post "
               "and again where the rise begins: %3, or the spacer that quillet former prints. "
               "Solder, then pull the spacer out: left in place, it lowers the line's impedance "
               "from %4 to about %5 with PTFE (\u03b5r %6) and %7 to %8 with PLA (\u03b5r %9 "
               "to %10), and the match is lost.")
        .arg(lengths.Fine(gap), lengths.Fine(h), ways, ImpedanceText(air),
             ImpedanceText(SpacerLineImpedanceOhm(conductor, h, kPtfePermittivity)),
             QString::number(kPtfePermittivity),
             ImpedanceText(SpacerLineImpedanceOhm(conductor, h, kPlaPermittivityHigh)).chopped(2),
             ImpedanceText(SpacerLineImpedanceOhm(conductor, h, kPlaPermittivityLow)),
             QString::number(kPlaPermittivityLow))
        .arg(QString::number(kPlaPermittivityHigh));
}

QStringList BuildSteps(const DesignRecord& record, const SheetBuild& build,
                       const parts::PlatePlan& plate) {
    const SheetLengths lengths(UnitsOf(record));
    const MatchingSection& section = build.built.section;
    const bool strip = section.conductor.shape == ConductorShape::Strip;
    const QString socket = QString::fromLatin1(build.connector.name);
    const QString frequency = FrequencyText(record.FrequencyMHz);
    QStringList steps;

    QString backplane =
        QStringLiteral("Cut the backplane's disc (G) from its template, from plate or mesh at "
                       "least that size. Drill the feed hole on the thin helix circle, %1 from the "
                       "centre at %2 (counter-clockwise from the centre mark's right arm, seen "
                       "from the front, the helix side): %3 for the %4 socket's body, with its "
                       "four %5 flange holes on a square of %6 round it, as the template marks "
                       "them "
                       "(the holes that quillet plate cuts; check them against the socket's data "
                       "sheet).")
            .arg(lengths.Length(section.helixRadiusMm), DegreesText(section.feedAngleDeg),
                 lengths.Length(plate.connectorHole.diameterMm), socket,
                 lengths.Length(build.connector.fixingHoleMm),
                 lengths.Length(build.connector.fixingPitchMm));
    if (const std::optional<QString> problem = parts::PlateProblem(plate)) {
        backplane += QStringLiteral(" Warning: %1; a smaller socket (quillet plate --connector "
                                    "SMA) may fit.")
                         .arg(*problem);
    }
    steps << backplane;
    steps << QStringLiteral("Mount the %1 socket from the back, its pin through the feed hole, "
                            "and screw its flange on.")
                 .arg(socket);

    if (!IsBuildable(section)) {
        steps << QStringLiteral("No matching section fits this design with this conductor: feed "
                                "the helix another way, or choose a thinner conductor.");
        return steps;
    }
    const CutLength cut = CutLengthOf(section);
    const double helix = lengths.Rounded(cut.helixMm);
    const double feed = lengths.Rounded(cut.feedMm);
    const double tail = lengths.Rounded(cut.tailMm);
    steps << QStringLiteral("%1: %2, which is the helix %3 (the low section, the rise and the "
                            "turns, along the conductor's centre) + the feed %4 (the feed post "
                            "and %5 into the socket's pin) + a %6 tail to hold while winding and "
                            "trim after.")
                 .arg(QString::fromLatin1(kCutLengthCaption), lengths.Length(helix + feed + tail),
                      lengths.Length(helix), lengths.Length(feed),
                      lengths.Length(kConnectorAllowanceMm), lengths.Length(tail));
    const double h = section.low.heightMm;
    steps << QStringLiteral("Form the feed post at the conductor's feed end: %1 goes into the "
                            "socket's pin, the next %2 (h) stands from the backplane to the low "
                            "section's centre; bend there at a right angle.")
                 .arg(lengths.Length(kConnectorAllowanceMm), lengths.Fine(h));
    const double lowLength = section.low.turns * 2 * kPi * section.helixRadiusMm;
    const QString along = QStringLiteral("%1 along the helix circle (%2, %3 turn)")
                              .arg(lengths.Length(lowLength), DegreesText(360 * section.low.turns),
                                   QString::number(section.low.turns, 'f', 3));
    const QString way = section.rightHanded
                            ? QStringLiteral("counter-clockwise seen from the front, as this "
                                             "right-handed helix winds")
                            : QStringLiteral("clockwise seen from the front, as this left-handed "
                                             "helix winds");
    if (strip) {
        steps << QStringLiteral("The low section: cut the ring sector from its template, %1, "
                                "and solder its feed end to the top of the feed post, the sector "
                                "lying flat over the helix circle at h and running %2.")
                     .arg(along, way);
    } else {
        steps << QStringLiteral("The low section: bend the next %1, level at h, running from the "
                                "feed point %2; there the rise begins.")
                     .arg(along, way);
    }
    const double wall = section.helixRadiusMm - FormerDiameterMm(record, build.layers) / 2;
    steps << QStringLiteral("Stand the former upright on the backplane, centred on the centre "
                            "mark: its wall lies %1 inside the thin helix circle all round.")
                 .arg(lengths.Fine(wall));
    steps << QStringLiteral("Wrap the winding template round it, printed side out: the column's "
                            "top edge (turn 1's) on the backplane, the seam over the feed point.");
    steps << QStringLiteral("Tape the seam, and the template to the former.");
    steps << (strip ? QStringLiteral("Wind: lay the wound strip's end over the sector's dashed "
                                     "overlap, then follow turn 1's rise and the diagonals to "
                                     "the last turn; trim the tail.")
                    : QStringLiteral("Wind: from the low section follow turn 1's line up the "
                                     "rise, then the diagonals to the last turn, taping the "
                                     "conductor down as you go; trim the tail."));
    steps << QStringLiteral("Set the gap: %1 clear under the low section (h %2 to the "
                            "conductor's centre), held by the spacer of the side view's page.")
                 .arg(lengths.Fine(LowSectionGapMm(section)), lengths.Fine(h));
    steps << (strip ? QStringLiteral("Solder the feed post to the socket's pin and the wound "
                                     "strip to the sector's overlap, then pull the spacer out.")
                    : QStringLiteral("Solder the feed post to the socket's pin, then pull the "
                                     "spacer out."));
    steps << QStringLiteral("Measure the SWR at %1 with an antenna analyser or a VNA through a "
                            "short 50 \u03a9 cable, the antenna pointing away from metal: aim at "
                            "%2 or less.")
                 .arg(frequency, QString::number(kTargetSwr));
    // A quarter-wave line of impedance Z0 turns the helix's terminal resistance Z into
    // Z0^2 / Z (D. M. Pozar, Microwave Engineering, 4th ed., Wiley 2012, section 2.5, the
    // quarter-wave transformer), and Z0 = 60 acosh(2h / d) grows with the height (Conductor.h):
    // a lower gap lowers the input resistance. A longer line resonates lower.
    steps << QStringLiteral("If the SWR is higher, read the resistance R at %1. R above 50 "
                            "\u03a9: press the low section closer to the backplane, %2 at a time "
                            "(a lower gap lowers the line's impedance Z0, and R = Z0\u00b2 / Z "
                            "with it); R below 50 \u03a9: raise it. If the SWR is lowest below "
                            "%1, the low section is too long: move the start of the rise a few "
                            "degrees towards the feed post; lowest above %1: away from it.")
                 .arg(frequency, lengths.Fine(0.05));
    return steps;
}

} // namespace quillet
