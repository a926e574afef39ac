// SPDX-License-Identifier: GPL-3.0-or-later
// "quillet nec" and "quillet report --simulate" as a user's shell runs them: the deck file, the
// rejected model options, an unwritable output, a missing nec2c, and the simulated figures
// beside the estimates (those runs skip when nec2c is not installed).

#include "NecRun.h"
#include "QuilletProcess.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <csignal>
#include <numbers>
#include <optional>

using quillet::testing::QuilletRun;
using quillet::testing::RunQuilletProgram;

namespace {

// The report's text with each note that wraps under its own column joined back onto its line,
// so that a caption, its value and its whole note read as one line.
QString Unwrapped(const QString& out) {
    QStringList lines;
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("      ")) && !lines.isEmpty()) {
            lines.back() += QLatin1Char(' ') + line.trimmed();
        } else {
            lines << line;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QString ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void SkipWithoutNec2c() {
    if (quillet::nec::FindNec2c().isEmpty()) {
        QSKIP("nec2c is not installed (Debian package nec2c)");
    }
}

// The options of the 10-turn 2.4 GHz helix with a circumference of one wavelength.
const QStringList kTenTurns{"--frequency",        "2400",    "--diameter",
                            "3.9788735772973833", "--turns", "10"};

// The process id of a running nec2c whose parent is `parent`, or 0.
qint64 Nec2cChildOf(qint64 parent) {
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number) {
            continue;
        }
        // "pid (comm) state ppid ...": the name may hold blanks, so read after its last ')'.
        const QString stat = ReadFile(QStringLiteral("/proc/%1/stat").arg(pid));
        const qsizetype close = stat.lastIndexOf(QLatin1Char(')'));
        if (close < 0 || !stat.contains(QLatin1String("(nec2c)"))) {
            continue;
        }
        const QStringList fields = stat.mid(close + 2).split(QLatin1Char(' '));
        if (fields.size() > 1 && fields.at(1).toLongLong() == parent) {
            return pid;
        }
    }
    return 0;
}

bool ProcessRuns(qint64 pid) {
    const QString stat = ReadFile(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype close = stat.lastIndexOf(QLatin1Char(')'));
    // A zombie has ended; only its parent has not yet looked.
    return close >= 0 && stat.mid(close + 2, 1) != QLatin1String("Z");
}

} // namespace

class TestNecCommand final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A fresh folder for every test function, so that no file of another is seen.
    void init() {
        folder.emplace();
        QVERIFY(folder->isValid());
    }

    // Each rejection: its status, one line on standard error, nothing on standard output, and
    // no deck file.
    void errors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::newRow("wire diameter zero") << QStringList{"--wire-diameter", "0"} << 2
                                            << "quillet: --wire-diameter 0: must be positive";
        QTest::newRow("wire diameter negative") << QStringList{"--wire-diameter=-1"} << 2
                                                << "quillet: --wire-diameter -1: must be positive";
        QTest::newRow("wire diameter not a number") << QStringList{"--wire-diameter", "1,2"} << 2
                                                    << "quillet: --wire-diameter 1,2: not a number";
        // The start design's S is 28.05 mm.
        QTest::newRow("wire thicker than the turn spacing")
            << QStringList{"--wire-diameter", "28.1"} << 2
            << "quillet: --wire-diameter 28.1: larger than the turn spacing S of 28.05 mm";
        QTest::newRow("wire too thick for the matching section")
            << QStringList{"--wire-diameter", "26"} << 2
            << "quillet: --wire-diameter 26: too thick for a matching section below the turn "
               "spacing S of 28.05 mm (its height would be 28.98 mm)";
        QTest::newRow("strip without a thickness")
            << QStringList{"--strip", "6x"} << 2
            << "quillet: --strip 6x: must be WIDTHxTHICKNESS in mm, both positive";
        QTest::newRow("strip of no width")
            << QStringList{"--strip", "0x1"} << 2
            << "quillet: --strip 0x1: must be WIDTHxTHICKNESS in mm, both positive";
        QTest::newRow("strip and wire")
            << QStringList{"--strip", "6x0.5", "--wire-diameter", "1"} << 2
            << "quillet: --strip and --wire-diameter: give one conductor";
        QTest::newRow("unknown feed") << QStringList{"--feed", "coax"} << 2
                                      << "quillet: --feed coax: must be matched or plain";
        QTest::newRow("tuning without a simulation")
            << QStringList{"--tune"} << 2 << "quillet: --tune needs --simulate";
        QTest::newRow("tuning the plain feed")
            << QStringList{"--tune", "--feed", "plain", "--simulate"} << 2
            << "quillet: --tune needs the matched feed";
        // Nobody typed the default wire: it is named as the default, with the option to change it.
        QTest::newRow("default wire thicker than the turn spacing")
            << QStringList{"--frequency", "2.4"} << 2
            << "quillet: the default wire diameter of 1250.0 mm (a hundredth of the wavelength) is "
               "larger than the turn spacing S of 28.05 mm; give a thinner wire with "
               "--wire-diameter";
        QTest::newRow("unknown ground") << QStringList{"--ground", "soil"} << 2
                                        << "quillet: --ground soil: must be disc or perfect";
        QTest::newRow("ground given twice")
            << QStringList{"--ground", "disc", "--ground", "perfect"} << 2
            << "quillet: --ground given more than once";
        QTest::newRow("too few segments per turn")
            << QStringList{"--segments-per-turn", "7"} << 2
            << "quillet: --segments-per-turn 7: must be a whole number from 8 to 64";
        QTest::newRow("too many segments per turn")
            << QStringList{"--segments-per-turn", "65"} << 2
            << "quillet: --segments-per-turn 65: must be a whole number from 8 to 64";
        QTest::newRow("fractional segments per turn")
            << QStringList{"--segments-per-turn", "12.5"} << 2
            << "quillet: --segments-per-turn 12.5: must be a whole number from 8 to 64";
        QTest::newRow("negative frequency")
            << QStringList{"--frequency", "-2425.0"} << 2
            << "quillet: --frequency -2425.0: the NEC model needs a positive frequency";
        QTest::newRow("design option rejected first")
            << QStringList{"--segments-per-turn", "7", "--turns", "0"} << 2
            << "quillet: --turns 0: Invalid number of turns.";
        QTest::newRow("output into a missing folder")
            << QStringList{"--output", "missing/deck.nec"} << 1
            << "quillet: cannot write 'missing/deck.nec': No such file or directory";
        QTest::newRow("output onto a folder")
            << QStringList{"--output", "."} << 1 << "quillet: cannot write '.': it is a folder";
    }
    void errors() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, error);
        if (!arguments.contains(QLatin1String("--output"))) {
            arguments << "--output"
                      << "deck.nec";
        }
        const QuilletRun run =
            RunQuilletProgram(QStringList{"nec"} + arguments, {}, folder->path());
        QVERIFY(run.finished);
        QCOMPARE(run.err, error + QLatin1Char('\n'));
        QCOMPARE(run.status, status);
        QCOMPARE(run.out, QString());
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList());
    }

    // Whole command lines refused as they stand: nec with neither output, and the model options
    // of report without a simulation.
    void commandsRefused_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::newRow("nec needs an output or a simulation")
            << QStringList{"nec"} << 2
            << "quillet: nec needs --output FILE or --simulate. Try 'quillet nec --help'.";
        QTest::newRow("report takes model options only to simulate")
            << QStringList{"report", "--ground", "perfect"} << 2
            << "quillet: the model options need --simulate";
    }
    void commandsRefused() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, error);
        const QuilletRun run = RunQuilletProgram(arguments);
        QCOMPARE(run.status, status);
        QCOMPARE(run.err, error + QLatin1Char('\n'));
        QCOMPARE(run.out, QString());
    }

    // The deck lands in the file, with "." in every locale; nothing goes to standard output.
    void writesTheDeck() {
        const QString path = folder->filePath(QStringLiteral("helix.nec"));
        const QStringList arguments = QStringList{"nec",      "--output", path,     "--left-handed",
                                                  "--ground", "perfect",  "--feed", "plain"} +
                                      kTenTurns;
        const QuilletRun run = RunQuilletProgram(arguments);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QString());
        const QString deck = ReadFile(path);
        QVERIFY(deck.contains(QLatin1String("\nGH 1 160 0.026575 -0.26575 0.01989436789 ")));
        QVERIFY(deck.contains(QLatin1String("\nGN 1\n")));
        QVERIFY(deck.endsWith(QLatin1String("\nEN\n")));
        const QuilletRun comma = RunQuilletProgram(arguments, {"LC_ALL=de_DE.UTF-8"});
        QCOMPARE(comma.status, 0);
        QCOMPARE(ReadFile(path), deck);
    }

    void missingNec2cNamesThePackageAndWritesNothing() {
        QTemporaryDir emptyPath;
        QVERIFY(emptyPath.isValid());
        const QuilletRun run = RunQuilletProgram({"nec", "--simulate", "--output", "deck.nec"},
                                                 {"PATH=" + emptyPath.path()}, folder->path());
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, QStringLiteral("quillet: nec2c not found on PATH: install the Debian "
                                         "package nec2c (apt install nec2c)\n"));
        QCOMPARE(run.out, QString());
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList());
    }

    void simulatesBesideTheEstimates() {
        SkipWithoutNec2c();
        const QuilletRun run = RunQuilletProgram(QStringList{"report", "--simulate"} + kTenTurns);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        QVERIFY(run.out.contains(QLatin1String("\nConstruction (estimates)\n")));
        const qsizetype section = run.out.indexOf(QLatin1String("\nSimulation (nec2c)\n"));
        QVERIFY2(section > 0, qPrintable(run.out));
        const QString simulated = Unwrapped(run.out.mid(section));
        // Aligned lines: each figure in the value column, its meaning and the estimate in the note
        // column beside it, wrapped within that column.
        QVERIFY2(simulated.contains(QRegularExpression(QStringLiteral(
                     "\n  Gain along the axis +1\\d\\.\\d\\d dBi +total power gain away from the "
                     "backplane; design-rule estimate 15\\.08 dB\n"))),
                 qPrintable(simulated));
        QVERIFY2(
            simulated.contains(QRegularExpression(QStringLiteral(
                "\n  Beamwidth \\(3 dB\\) +\\d\\d\\.\\d\\d\u00b0 +full width 3 dB below the axis, "
                "mean of the planes; estimate 35\\.66\u00b0\n"))),
            qPrintable(simulated));
        for (const char* caption : {"Right-hand circular", "Left-hand circular", "Axial ratio",
                                    "Peak gain", "Average gain check", "Front-to-back",
                                    "Input impedance", "SWR on 50 \u03a9", "Matching section"}) {
            QVERIFY2(simulated.contains(QLatin1String("\n  ") + QString::fromUtf8(caption)),
                     caption);
        }
        // The plain feed has no transformer in the model: the report puts the estimated one
        // behind it.
        const QuilletRun nec =
            RunQuilletProgram(QStringList{"nec", "--simulate", "--feed", "plain"} + kTenTurns);
        QCOMPARE(nec.status, 0);
        QVERIFY(nec.out.startsWith(QLatin1String("Simulation (nec2c)\n  Model ")));
        QVERIFY(nec.out.contains(QLatin1String("\n  SWR behind transformer ")));
        QVERIFY(!nec.out.contains(QLatin1String("\n  Matching section ")));
    }

    // Scripts rely on the keys of the simulation object.
    void simulationJson() {
        SkipWithoutNec2c();
        const QuilletRun run =
            RunQuilletProgram({"report", "--json", "--simulate", "--ground", "perfect"});
        QCOMPARE(run.status, 0);
        const QJsonObject report = QJsonDocument::fromJson(run.out.toUtf8()).object();
        const QJsonObject simulation = report.value(QStringLiteral("simulation")).toObject();
        QStringList keys = simulation.keys();
        keys.sort();
        QCOMPARE(keys, (QStringList{"average_power_gain",
                                    "averaging_solid_angle_sr",
                                    "axial_gain_dbi",
                                    "axial_lhcp_dbi",
                                    "axial_ratio_db",
                                    "axial_rhcp_dbi",
                                    "backplane",
                                    "beam_splits",
                                    "beamwidth_deg",
                                    "conductor",
                                    "feed",
                                    "formula_height_mm",
                                    "formula_turns",
                                    "front_to_back_db",
                                    "input_reactance_ohm",
                                    "input_resistance_ohm",
                                    "match_height_mm",
                                    "match_turns",
                                    "peak_gain_dbi",
                                    "peak_theta_deg",
                                    "segments",
                                    "segments_per_turn",
                                    "swr_50_ohm",
                                    "swr_matched",
                                    "transformer_impedance_ohm",
                                    "wire_diameter_mm"}));
        QCOMPARE(simulation.value(QStringLiteral("feed")).toString(), QStringLiteral("matched"));
        QCOMPARE(simulation.value(QStringLiteral("conductor")).toString(), QStringLiteral("round"));
        // Over the perfect plane nec2c averages over the upper half of the sphere only.
        QVERIFY(simulation.value(QStringLiteral("averaging_solid_angle_sr")).toDouble() <
                2.1 * std::numbers::pi);
        QVERIFY(simulation.value(QStringLiteral("average_power_gain")).toDouble() > 1.5);
        QCOMPARE(simulation.value(QStringLiteral("backplane")).toString(),
                 QStringLiteral("perfect"));
        QCOMPARE(simulation.value(QStringLiteral("wire_diameter_mm")).toDouble(), 1.2);
        // The transformer is the construction data's.
        QCOMPARE(simulation.value(QStringLiteral("transformer_impedance_ohm")).toDouble(),
                 report.value(QStringLiteral("construction"))
                     .toObject()
                     .value(QStringLiteral("matching_impedance_ohm"))
                     .toDouble());
        QVERIFY(simulation.value(QStringLiteral("axial_rhcp_dbi")).toDouble() >
                simulation.value(QStringLiteral("axial_lhcp_dbi")).toDouble() + 10);
    }

    // --tune: the report carries the formula's and the tuned section, the simulation runs the
    // tuned one, and the deck written beside it is the tuned antenna.
    void tuningReportsBothSections() {
        SkipWithoutNec2c();
        const QStringList design{"--ground", "perfect", "--turns", "3"};
        const QuilletRun run =
            RunQuilletProgram(QStringList{"report", "--json", "--simulate", "--tune"} + design);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        const QJsonObject simulation = QJsonDocument::fromJson(run.out.toUtf8())
                                           .object()
                                           .value(QStringLiteral("simulation"))
                                           .toObject();
        const QJsonObject tuning = simulation.value(QStringLiteral("tuning")).toObject();
        const QJsonObject formula = tuning.value(QStringLiteral("formula")).toObject();
        const QJsonObject tuned = tuning.value(QStringLiteral("tuned")).toObject();
        const auto number = [](const QJsonObject& object, const char* key) {
            return object.value(QLatin1String(key)).toDouble();
        };
        QVERIFY(tuning.value(QStringLiteral("runs")).toInt() >= 9);
        QVERIFY(number(tuned, "swr_50_ohm") <= number(formula, "swr_50_ohm"));
        QCOMPARE(number(formula, "height_mm"), number(simulation, "formula_height_mm"));
        QCOMPARE(number(tuned, "height_mm"), number(simulation, "match_height_mm"));
        QCOMPARE(number(tuned, "turns"), number(simulation, "match_turns"));
        // Over the perfect plane the simulation is the search's own best run.
        QVERIFY(std::abs(number(simulation, "swr_50_ohm") - number(tuned, "swr_50_ohm")) < 1e-3);

        const QString path = folder->filePath(QStringLiteral("tuned.nec"));
        const QuilletRun nec = RunQuilletProgram(
            QStringList{"nec", "--simulate", "--tune", "--output", path} + design);
        QCOMPARE(nec.status, 0);
        QVERIFY(nec.out.contains(QLatin1String("\n  Tuned section ")));
        const QRegularExpression comment(
            QStringLiteral("\nCM Matched feed: post and low section h ([0-9.e-]+) m"));
        const QRegularExpressionMatch match = comment.match(ReadFile(path));
        QVERIFY(match.hasMatch());
        QVERIFY(std::abs(match.captured(1).toDouble() * 1000 - number(tuned, "height_mm")) < 1e-6);
    }

    // Far below the axial mode the matched feed's low section would be longer than turn 1: the
    // default feed falls back to the plain one with a warning, and asking for the matched one is
    // refused with the reason.
    void matchedFeedThatCannotBeBuilt() {
        const QString path = folder->filePath(QStringLiteral("low.nec"));
        const QuilletRun plain = RunQuilletProgram({"nec", "--frequency", "400", "--output", path});
        QCOMPARE(plain.status, 0);
        QVERIFY2(plain.err.startsWith(QStringLiteral(
                     "quillet: warning: no matching section fits this design (its low section "
                     "would be 1.42 turns long, more than turn 1); the model has the plain "
                     "feed\n")),
                 qPrintable(plain.err));
        QVERIFY(ReadFile(path).contains(QLatin1String("\nGW ")));
        const QString refused = folder->filePath(QStringLiteral("refused.nec"));
        const QuilletRun matched = RunQuilletProgram(
            {"nec", "--feed", "matched", "--frequency", "400", "--output", refused});
        QCOMPARE(matched.status, 2);
        QVERIFY2(matched.err.endsWith(QStringLiteral(
                     "quillet: --feed matched: no matching section fits: its low section would "
                     "be 1.42 turns long, more than turn 1\n")),
                 qPrintable(matched.err));
        QVERIFY(!QFile::exists(refused));
    }

    // Ctrl-C, SIGTERM or SIGHUP while nec2c runs: nec2c ends, its temporary folder goes, no deck
    // is written, and the status is 128 + the signal's number, as a shell expects.
    void signalStopsTheSimulation_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("duringSweep"); // the band sweep's own nec2c run, after the first
        QTest::newRow("Ctrl-C") << int(SIGINT) << "SIGINT" << false;
        QTest::newRow("terminate") << int(SIGTERM) << "SIGTERM" << false;
        QTest::newRow("hang-up") << int(SIGHUP) << "SIGHUP" << false;
        QTest::newRow("Ctrl-C during the sweep") << int(SIGINT) << "SIGINT" << true;
    }
    void signalStopsTheSimulation() {
        SkipWithoutNec2c();
        QFETCH(int, signal);
        QFETCH(QString, name);
        QFETCH(bool, duringSweep);
        // The run's own temporary folder, to see nec2c's private folder come and go.
        QTemporaryDir temporary;
        QVERIFY(temporary.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.insert(QStringLiteral("TMPDIR"), temporary.path());
        const QString deck = folder->filePath(QStringLiteral("deck.nec"));
        QProcess quillet;
        quillet.setProcessEnvironment(environment);
        // 1440 segments: nec2c takes seconds, long enough to be interrupted.
        QStringList arguments{"nec", "--simulate", "--turns", "30", "--segments-per-turn",
                              "48",  "--output",   deck};
        if (duringSweep) {
            arguments << QStringLiteral("--sweep") << QStringLiteral("auto");
        }
        quillet.start(QStringLiteral(QUILLET_BINARY), arguments);
        QVERIFY(quillet.waitForStarted());
        qint64 nec2c = 0;
        const auto cleanUp = qScopeGuard([&nec2c] {
            if (nec2c != 0 && ProcessRuns(nec2c)) {
                ::kill(pid_t(nec2c), SIGKILL);
            }
        });
        QTRY_VERIFY2_WITH_TIMEOUT((nec2c = Nec2cChildOf(quillet.processId())) != 0,
                                  "nec2c did not start within 600 s", 600000);
        if (duringSweep) {
            // The sweep is nec2c's second run: a new child once the first has ended.
            const qint64 first = nec2c;
            QTRY_VERIFY2_WITH_TIMEOUT((nec2c = Nec2cChildOf(quillet.processId())) != 0 &&
                                          nec2c != first,
                                      "the sweep's nec2c did not start within 600 s", 600000);
        }
        const QDir temporaryFolder(temporary.path());
        QVERIFY(!temporaryFolder.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));

        QCOMPARE(::kill(pid_t(quillet.processId()), signal), 0);
        QVERIFY2(quillet.waitForFinished(600000), "quillet did not end within 600 s of the signal");
        QCOMPARE(quillet.exitStatus(), QProcess::NormalExit);
        QCOMPARE(QString::fromUtf8(quillet.readAllStandardError()),
                 QStringLiteral("quillet: stopped by %1\n").arg(name));
        QCOMPARE(quillet.exitCode(), 128 + signal);
        QCOMPARE(quillet.readAllStandardOutput(), QByteArray());
        QVERIFY(!QFile::exists(deck));
        QCOMPARE(temporaryFolder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
        QVERIFY2(!ProcessRuns(nec2c), "nec2c still runs");
    }

    // The 20-turn helix at Clambda 1.25 splits its beam: the simulation says so with the peak,
    // and the report's estimate from the nec2c table warns without running nec2c.
    void splitBeamIsSaid() {
        const QStringList split{"--frequency",       "3000",    "--diameter",
                                "3.978873577297384", "--turns", "20"};
        const QuilletRun report = RunQuilletProgram(QStringList{"report"} + split);
        QCOMPARE(report.status, 0);
        QVERIFY2(Unwrapped(report.out)
                     .contains(QRegularExpression(
                         QStringLiteral("\n  Beam splits +\\d+\\.\\d\\d dBi at 1\\d\u00b0 off the "
                                        "axis +the axis gets "))),
                 qPrintable(report.out));
        SkipWithoutNec2c();
        const QuilletRun nec = RunQuilletProgram(QStringList{"nec", "--simulate"} + split);
        QCOMPARE(nec.status, 0);
        QVERIFY2(Unwrapped(nec.out).contains(QRegularExpression(
                     QStringLiteral("\n  Beam splits +\\d+\\.\\d\\d dBi at 1\\d\u00b0 off the "
                                    "axis +the axis gets "))),
                 qPrintable(nec.out));
    }

    // Without --simulate the report carries the table's estimate as new keys beside "gain";
    // beyond the table's 40 turns the estimate is null and the text says why.
    void reportCarriesTheTableEstimate_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("covered");
        QTest::newRow("start design") << QStringList{} << true;
        // Clambda 0.90: well below where the beam begins to split.
        QTest::newRow("40 turns") << QStringList{"--diameter", "3.54", "--turns", "40"} << true;
        QTest::newRow("41 turns") << QStringList{"--turns", "41"} << false;
    }
    void reportCarriesTheTableEstimate() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, covered);
        const QuilletRun json = RunQuilletProgram(QStringList{"report", "--json"} + arguments);
        QCOMPARE(json.status, 0);
        const QJsonObject report = QJsonDocument::fromJson(json.out.toUtf8()).object();
        QVERIFY(report.value(QStringLiteral("gain")).toString().endsWith(QLatin1String(" dB")));
        QVERIFY(report.value(QStringLiteral("gain_design_rule_dbi")).isDouble());
        const QJsonValue estimate = report.value(QStringLiteral("nec_gain_estimate"));
        QCOMPARE(estimate.isObject(), covered);
        QCOMPARE(estimate.isNull(), !covered);
        if (covered) {
            QStringList keys = estimate.toObject().keys();
            keys.sort();
            QCOMPARE(keys, (QStringList{"average_power_gain", "axial_gain_dbi", "beam_splits",
                                        "highest_nearby_dbi", "holds", "lowest_nearby_dbi",
                                        "peak_gain_dbi", "peak_theta_deg"}));
        }
        const QuilletRun text = RunQuilletProgram(QStringList{"report"} + arguments);
        QCOMPARE(text.status, 0);
        QVERIFY2(
            Unwrapped(text.out).contains(QRegularExpression(
                covered ? QStringLiteral("\n  Gain \\(NEC-derived estimate\\) +\\d+\\.\\d\\d dBi ")
                        : QStringLiteral("\n  Gain \\(NEC-derived estimate\\) +n/a +the nec2c "
                                         "table covers 1 to 40 turns\n"))),
            qPrintable(text.out));
        QVERIFY(text.out.contains(QLatin1String("\n  Gain (design-rule estimate) ")));
    }

private:
    std::optional<QTemporaryDir> folder;
};

QTEST_GUILESS_MAIN(TestNecCommand)
#include "tst_neccommand.moc"
