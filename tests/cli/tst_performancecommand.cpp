// SPDX-License-Identifier: GPL-3.0-or-later
// The sweep, the pattern file and the dish-feed figures of "quillet report --simulate" and
// "quillet nec --simulate" as a user's shell runs them: rejected values, the JSON and the files
// of a real run, and the progress line, which shows on a terminal only (runs of nec2c skip when
// it is not installed).

#include "NecRun.h"
#include "QuilletProcess.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using quillet::testing::QuilletRun;
using quillet::testing::RunQuilletProgram;

namespace {

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void SkipWithoutNec2c() {
    if (quillet::nec::FindNec2c().isEmpty()) {
        QSKIP("nec2c is not installed (Debian package nec2c)");
    }
}

// The 10-turn 2.4 GHz helix with a circumference of one wavelength.
const QStringList kTenTurns{"--frequency",        "2400",    "--diameter",
                            "3.9788735772973833", "--turns", "10"};

} // namespace

class TestPerformanceCommand final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        folder.emplace();
        QVERIFY(folder->isValid());
    }

    // Each rejection: status 2, one line on standard error, nothing on standard output, no file.
    void rejected_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        const QString needsSimulate =
            QStringLiteral("--sweep, --csv, --pattern and --dish-fd need --simulate");
        QTest::newRow("sweep without simulate") << QStringList{"--sweep", "auto"} << needsSimulate;
        QTest::newRow("pattern without simulate")
            << QStringList{"--pattern", "p.csv"} << needsSimulate;
        QTest::newRow("dish without simulate") << QStringList{"--dish-fd", "0.4"} << needsSimulate;
        QTest::newRow("csv without sweep")
            << QStringList{"--simulate", "--csv", "s.csv"} << "--csv needs --sweep";
        QTest::newRow("sweep of one number")
            << QStringList{"--simulate", "--sweep", "2400"}
            << "--sweep 2400: must be LOW:HIGH[:POINTS] in MHz or auto";
        QTest::newRow("sweep with a comma")
            << QStringList{"--simulate", "--sweep", "2300,5:2500"}
            << "--sweep 2300,5:2500: LOW and HIGH must be numbers in MHz";
        QTest::newRow("sweep downwards") << QStringList{"--simulate", "--sweep", "2500:2300"}
                                         << "--sweep 2500:2300: HIGH must be above LOW";
        QTest::newRow("sweep beyond one and a half times the design frequency")
            << QStringList{"--simulate", "--sweep", "2300:3700"}
            << "--sweep 2300:3700: must lie within 1200.00 to 3600.00 MHz (half to one and a half "
               "times the design frequency)";
        QTest::newRow("sweep of one point")
            << QStringList{"--simulate", "--sweep", "2300:2500:1"}
            << "--sweep 2300:2500:1: POINTS must be a whole number from 2 to 201";
        QTest::newRow("sweep of fractional points")
            << QStringList{"--simulate", "--sweep", "2300:2500:2.5"}
            << "--sweep 2300:2500:2.5: POINTS must be a whole number from 2 to 201";
        QTest::newRow("sweep given twice")
            << QStringList{"--simulate", "--sweep", "auto", "--sweep", "auto"}
            << "--sweep given more than once";
        QTest::newRow("dish f/D zero")
            << QStringList{"--simulate", "--dish-fd", "0"} << "--dish-fd 0: must be from 0.05 to 2";
        QTest::newRow("dish f/D not a number")
            << QStringList{"--simulate", "--dish-fd", "x"} << "--dish-fd x: not a number";
    }
    void rejected() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        for (const char* command : {"report", "nec"}) {
            const QuilletRun run =
                RunQuilletProgram(QStringList{QString::fromLatin1(command)} + kTenTurns + arguments,
                                  {}, folder->path());
            QVERIFY(run.finished);
            QCOMPARE(run.err, QStringLiteral("quillet: ") + error + QLatin1Char('\n'));
            QCOMPARE(run.status, 2);
            QCOMPARE(run.out, QString());
            QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList());
        }
    }

    // One run with everything: the JSON, the two files, and nothing on a standard error that is
    // not a terminal.
    void reportWithSweepPatternAndDish() {
        SkipWithoutNec2c();
        const QuilletRun run = RunQuilletProgram(
            QStringList{"report"} + kTenTurns +
                QStringList{"--simulate", "--json", "--sweep", "2300:2500:3", "--csv", "sweep.csv",
                            "--pattern", "pattern.csv", "--dish-fd", "0.4"},
            {}, folder->path(), 300000);
        QVERIFY(run.finished);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        const QJsonObject simulation =
            QJsonDocument::fromJson(run.out.toUtf8()).object().value("simulation").toObject();
        const QJsonObject sweep = simulation.value("sweep").toObject();
        const QJsonArray points = sweep.value("points").toArray();
        QCOMPARE(points.size(), 3);
        QCOMPARE(points[1].toObject().value("frequency_mhz").toDouble(), 2400.0);
        // The sweep's point at the design frequency is the single run's.
        QCOMPARE(points[1].toObject().value("axial_gain_dbi").toDouble(),
                 simulation.value("axial_gain_dbi").toDouble());
        QCOMPARE(points[1].toObject().value("input_resistance_ohm").toDouble(),
                 simulation.value("input_resistance_ohm").toDouble());
        const QJsonObject bands = sweep.value("bandwidths").toObject();
        QCOMPARE(bands.keys(), (QStringList{"axial_ratio_3_db", "gain_3_db", "swr_2"}));
        const QJsonObject dish = simulation.value("dish_feed").toObject();
        QCOMPARE(dish.value("feed_hand").toString(), QStringLiteral("right"));
        QCOMPARE(dish.value("wanted_hand").toString(), QStringLiteral("left"));
        QVERIFY(std::abs(dish.value("edge_angle_deg").toDouble() - 64.0107) < 1e-3);
        const double aperture = dish.value("aperture_efficiency").toDouble();
        QVERIFY2(aperture > 0.2 && aperture < 0.9, qPrintable(QString::number(aperture)));

        const QList<QByteArray> csv = ReadFile(folder->filePath("sweep.csv")).split('\n');
        QCOMPARE(csv.size(), 5); // heading, three points, the final newline
        QVERIFY(csv[0].startsWith("frequency_mhz,axial_gain_dbi,"));
        QVERIFY(csv[2].startsWith("2400.000,"));
        // The model's grid: theta 0 to 180 in 2-degree steps, phi all round in 10-degree steps.
        const QList<QByteArray> pattern = ReadFile(folder->filePath("pattern.csv")).split('\n');
        QCOMPARE(pattern.size(), 1 + 91 * 36 + 1);
        QCOMPARE(pattern[0],
                 QByteArray("theta_deg,phi_deg,gain_dbi,rhcp_dbi,lhcp_dbi,rhcp_phase_deg,"
                            "lhcp_phase_deg"));
        QVERIFY(pattern[1].startsWith("0.00,0.00,"));
    }

    // On a terminal a run of several seconds shows its progress on one line, updated with
    // carriage returns and wiped before the result. util-linux's script gives the run a
    // terminal; the sweep of 21 points takes seconds on any machine.
    void progressShowsOnATerminal() {
        SkipWithoutNec2c();
        const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
        if (script.isEmpty()) {
            QSKIP("script (util-linux) is not installed");
        }
        const QString command = QStringLiteral("%1 nec %2 --simulate --sweep 2200:2600:21")
                                    .arg(QStringLiteral(QUILLET_BINARY), kTenTurns.join(' '));
        QProcess process;
        process.setStandardInputFile(QProcess::nullDevice());
        process.start(script, {QStringLiteral("-q"), QStringLiteral("-e"), QStringLiteral("-c"),
                               command, QStringLiteral("/dev/null")});
        QVERIFY(process.waitForFinished(600000));
        QCOMPARE(process.exitCode(), 0);
        const QString seen = QString::fromUtf8(process.readAllStandardOutput());
        QVERIFY2(seen.contains(QStringLiteral("nec2c sweep: ")), qPrintable(seen.left(300)));
        QVERIFY(seen.contains(QStringLiteral(" of 21\r")));
        // The line is wiped: the result starts on a clean line after the last carriage return.
        QVERIFY(seen.contains(QStringLiteral("\rSimulation (nec2c)")) ||
                seen.contains(QStringLiteral("\r\nSimulation (nec2c)")));
        QVERIFY(seen.contains(QStringLiteral("Bandwidths")));
    }

    // Five designs, each with its own lines: the start design; the 70 cm helix left-handed in
    // inches; a strip conductor; the plain feed at 5.8 GHz, whose report holds the transformer
    // behind it; and a tuned section with a sweep and a dish, the longest output there is.
    void reportFitsEightyColumns_data() {
        QTest::addColumn<QStringList>("design");
        QTest::addColumn<QStringList>("simulation");
        const QStringList perfect{"--simulate", "--ground", "perfect"};
        QTest::newRow("start design") << QStringList{} << perfect;
        QTest::newRow("70 cm band, left-handed, inches")
            << QStringList{"--units", "in",      "--frequency", "435",          "--diameter",
                           "8.66",    "--turns", "12",          "--left-handed"}
            << perfect;
        QTest::newRow("23 cm band, strip conductor")
            << QStringList{"--frequency", "1268", "--diameter", "7.53", "--turns", "5"}
            << perfect + QStringList{"--strip", "6x0.5"};
        QTest::newRow("5.8 GHz, 20 turns, plain feed")
            << QStringList{"--frequency", "5800", "--diameter", "1.65", "--turns", "20"}
            << perfect + QStringList{"--feed", "plain"};
        QTest::newRow("tuned, with a sweep and a dish")
            << QStringList{"--frequency", "2400", "--diameter", "3.98", "--turns", "4"}
            << perfect + QStringList{"--tune", "--sweep", "2200:2600:3", "--dish-fd", "0.4"};
    }

    // Every line of the report, plain and simulated, fits an 80-column terminal; the simulation
    // says what its figures mean, and claims no match that its SWR does not show.
    void reportFitsEightyColumns() {
        QFETCH(QStringList, design);
        QFETCH(QStringList, simulation);
        const auto check = [](const QuilletRun& run) {
            QVERIFY(run.finished);
            QCOMPARE(run.err, QString());
            QCOMPARE(run.status, 0);
            for (const QString& line : run.out.split(QLatin1Char('\n'))) {
                QVERIFY2(line.size() <= 80,
                         qPrintable(QString::number(line.size()) + QStringLiteral(": ") + line));
            }
        };
        const QuilletRun plain = RunQuilletProgram(QStringList{"report"} + design);
        check(plain);
        QVERIFY(plain.out.contains(QStringLiteral("circumference in wavelengths")));
        SkipWithoutNec2c();
        const QuilletRun simulated =
            RunQuilletProgram(QStringList{"report"} + design + simulation, {}, {}, 300000);
        check(simulated);
        const QString text = simulated.out.simplified();
        for (const char* meaning :
             {"total power gain away from the backplane", "0 dB is a perfect circle",
              "power radiated over power fed, as nec2c averages it", "if the model loses nothing",
              "of the power comes back"}) {
            QVERIFY2(text.contains(QString::fromUtf8(meaning)), meaning);
        }
        QVERIFY(!text.contains(QStringLiteral("matched to 50")));
    }

    void chartRejected_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("no kind") << QStringList{"--output", "c.svg"}
                                 << "chart needs --kind and --output. Try 'quillet chart --help'.";
        QTest::newRow("unknown kind")
            << QStringList{"--kind", "polar", "--output", "c.svg"}
            << "--kind polar: must be pattern, sweep, impedance, smith or turns";
        QTest::newRow("output neither SVG nor PNG")
            << QStringList{"--kind", "turns", "--output", "c.pdf"}
            << "--output c.pdf: must end in .svg or .png";
        QTest::newRow("pattern without simulate")
            << QStringList{"--kind", "pattern", "--output", "c.svg"}
            << "--kind pattern needs --simulate";
        QTest::newRow("sweep without a band")
            << QStringList{"--kind", "sweep", "--simulate", "--output", "c.png"}
            << "--kind sweep needs --sweep";
        QTest::newRow("impedance without a band")
            << QStringList{"--kind", "impedance", "--simulate", "--output", "c.png"}
            << "--kind impedance needs --sweep";
        QTest::newRow("smith without simulate")
            << QStringList{"--kind", "smith", "--output", "c.png"}
            << "--kind smith needs --simulate";
    }
    void chartRejected() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const QuilletRun run =
            RunQuilletProgram(QStringList{"chart"} + arguments, {}, folder->path());
        QVERIFY(run.finished);
        QCOMPARE(run.err, QStringLiteral("quillet: ") + error + QLatin1Char('\n'));
        QCOMPARE(run.status, 2);
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList());
    }

    // The turns chart needs no nec2c: the program writes an SVG with its axes, the design rule and
    // the estimate from the nec2c gain table, and nothing else.
    void turnsChartWithoutSimulation() {
        const QuilletRun run = RunQuilletProgram(
            QStringList{"chart"} + kTenTurns + QStringList{"--kind", "turns", "--output", "t.svg"},
            {}, folder->path());
        QVERIFY(run.finished);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QString());
        const QByteArray svg = ReadFile(folder->filePath("t.svg"));
        QVERIFY(svg.startsWith("<?xml"));
        QVERIFY(svg.contains("gain along the axis (dBi)"));
        QVERIFY(svg.contains("design rule (estimate)"));
        QVERIFY(svg.contains("NEC-derived estimate"));
    }

private:
    std::optional<QTemporaryDir> folder;
};

QTEST_GUILESS_MAIN(TestPerformanceCommand)
#include "tst_performancecommand.moc"
