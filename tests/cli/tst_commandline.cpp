// SPDX-License-Identifier: GPL-3.0-or-later
// The command line as a user's shell runs it: exit statuses, the one-line errors, the design
// options through the window's entry rules, and the report's stable JSON.

#include "CommandLine.h"
#include "PageFit.h"
#include "QuilletProcess.h"
#include "StartDesign.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using quillet::testing::QuilletRun;
using quillet::testing::RunQuilletProgram;

namespace {

QJsonObject ReportJson(const QStringList& options, const QStringList& environment = {}) {
    const QuilletRun run = RunQuilletProgram(
        QStringList{QStringLiteral("report"), QStringLiteral("--json")} + options, environment);
    if (run.status != 0) {
        qWarning("quillet report failed: %s", qPrintable(run.err));
    }
    return QJsonDocument::fromJson(run.out.toUtf8()).object();
}

} // namespace

class TestCommandLine final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Only Qt's own options (and their values) leave the window to open.
    void windowOrCommandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("commandLine");
        QTest::newRow("no arguments") << QStringList{} << false;
        QTest::newRow("-platform with value") << QStringList{"-platform", "xcb"} << false;
        QTest::newRow("--platform with value") << QStringList{"--platform", "xcb"} << false;
        QTest::newRow("-style=fusion") << QStringList{"-style=fusion"} << false;
        QTest::newRow("-reverse flag") << QStringList{"-reverse"} << false;
        QTest::newRow("Qt options then word") << QStringList{"-platform", "xcb", "report"} << true;
        QTest::newRow("subcommand") << QStringList{"report"} << true;
        QTest::newRow("--help") << QStringList{"--help"} << true;
        QTest::newRow("--version") << QStringList{"--version"} << true;
        QTest::newRow("stray word") << QStringList{"hello"} << true;
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << true;
    }
    void windowOrCommandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, commandLine);
        QList<QByteArray> bytes{QByteArrayLiteral("quillet")};
        for (const QString& argument : arguments) {
            bytes.append(argument.toLocal8Bit());
        }
        std::vector<char*> argv;
        for (QByteArray& argument : bytes) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        QCOMPARE(quillet::cli::WantsCommandLine(int(bytes.size()), argv.data()), commandLine);
    }

    // Every failure: its exit status, exactly one line on standard error, nothing on standard
    // output.
    void errors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown subcommand")
            << QStringList{"frobnicate"} << 2
            << "quillet: unknown subcommand 'frobnicate'. Try 'quillet --help'.";
        QTest::newRow("unknown top-level option")
            << QStringList{"--frobnicate"} << 2
            << "quillet: unknown option '--frobnicate'. Try 'quillet --help'.";
        QTest::newRow("unknown option")
            << QStringList{"report", "--frobnicate"} << 2
            << "quillet: unknown option '--frobnicate'. Try 'quillet report --help'.";
        QTest::newRow("missing value")
            << QStringList{"report", "--turns"} << 2
            << "quillet: missing value after '--turns'. Try 'quillet report --help'.";
        QTest::newRow("stray argument")
            << QStringList{"report", "12"} << 2
            << "quillet: unexpected argument '12'. Try 'quillet report --help'.";
        // Qt reads "-frequency" as nine one-letter options; the user meant one long option.
        QTest::newRow("long option with one dash")
            << QStringList{"report", "-frequency", "2400"} << 2
            << "quillet: unknown option '-frequency': long options take two dashes. Try 'quillet "
               "report --help'.";
        QTest::newRow("long option with one dash, top level")
            << QStringList{"-version"} << 2
            << "quillet: unknown option '-version': long options take two dashes. Try 'quillet "
               "--help'.";
        QTest::newRow("flag given a value")
            << QStringList{"report", "--json=yes"} << 2
            << "quillet: unexpected value after '--json'. Try 'quillet report --help'.";
        // Values are echoed on one line, control characters escaped, long ones cut.
        QTest::newRow("value with a newline")
            << QStringList{"report", "--frequency", "24\n25"} << 2
            << "quillet: --frequency '24\\n25': Invalid Frequency.";
        QTest::newRow("value with an escape character")
            << QStringList{"report", "--units", "\x1b[2Jcm"} << 2
            << "quillet: --units '\\x1b[2Jcm': must be cm or in";
        QTest::newRow("ten thousand digits")
            << QStringList{"report", "--turns", QString(10000, QLatin1Char('9'))} << 2
            << "quillet: --turns 9999999999999999 ... 9999999999999999 (10000 characters): "
               "Invalid number of turns.";
        QTest::newRow("stray argument with a tab")
            << QStringList{"report", "a\tb"} << 2
            << "quillet: unexpected argument 'a\\tb'. Try 'quillet report --help'.";
        QTest::newRow("unknown subcommand with a newline")
            << QStringList{"rep\nort"} << 2
            << "quillet: unknown subcommand 'rep\\nort'. Try 'quillet --help'.";
        QTest::newRow("turns rejected") << QStringList{"report", "--turns", "0"} << 2
                                        << "quillet: --turns 0: Invalid number of turns.";
        QTest::newRow("turns above 100") << QStringList{"report", "--turns=101"} << 2
                                         << "quillet: --turns 101: Invalid number of turns.";
        QTest::newRow("reader overflow") << QStringList{"report", "--turns", "1e309"} << 2
                                         << "quillet: --turns 1e309: Floating point overflow.";
        QTest::newRow("recalculation division")
            << QStringList{"report", "--frequency", "0"} << 2
            << "quillet: --frequency 0: Floating point division by zero.";
        QTest::newRow("frequency not a number")
            << QStringList{"report", "--frequency", "2425,5"} << 2
            << "quillet: --frequency 2425,5: Invalid Frequency.";
        QTest::newRow("diameter outside Clambda")
            << QStringList{"report", "--diameter", "10"} << 2
            << "quillet: --diameter 10: Clambda out of range.";
        QTest::newRow("length too short") << QStringList{"report", "--length", "1"} << 2
                                          << "quillet: --length 1: Invalid length.";
        QTest::newRow("slambda empty, quoted") << QStringList{"report", "--slambda", ""} << 2
                                               << "quillet: --slambda '': Slambda out of range.";
        QTest::newRow("g-ratio with a blank, quoted")
            << QStringList{"report", "--g-ratio", "0 9"} << 2
            << "quillet: --g-ratio '0 9': Invalid backplane diameter ratio.";
        QTest::newRow("unknown units") << QStringList{"report", "--units", "mm"} << 2
                                       << "quillet: --units mm: must be cm or in";
        QTest::newRow("option given twice") << QStringList{"report", "--turns", "3", "--turns", "3"}
                                            << 2 << "quillet: --turns given more than once";
        QTest::newRow("flag given twice") << QStringList{"report", "--left-handed", "--left-handed"}
                                          << 2 << "quillet: --left-handed given more than once";
        QTest::newRow("both chiralities")
            << QStringList{"report", "--left-handed", "--right-handed"} << 2
            << "quillet: --left-handed and --right-handed exclude each other";
        // The rules run in their fixed order: the frequency is rejected before the turns are
        // looked at, though the turns come first on the command line.
        QTest::newRow("first rule in fixed order reports")
            << QStringList{"report", "--turns", "0", "--frequency", "x"} << 2
            << "quillet: --frequency x: Invalid Frequency.";
    }
    void errors() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, error);
        const QuilletRun run = RunQuilletProgram(arguments);
        QVERIFY(run.finished);
        QCOMPARE(run.status, status);
        QCOMPARE(run.err, error + QLatin1Char('\n'));
        QCOMPARE(run.out, QString());
    }

    // Without any display the window says so in one line and points to the subcommands, instead
    // of Qt's five lines and an abort; Qt's -platform option still chooses a platform.
    void windowWithoutDisplay_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        const QString noDisplay = QStringLiteral(
            "quillet: the window needs a display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
            "'quillet report', 'quillet sheet' and 'quillet nec' work without one\n");
        QTest::newRow("no arguments") << QStringList{} << QStringList{} << 1 << noDisplay;
        QTest::newRow("Qt's style option only")
            << QStringList{"-style", "fusion"} << QStringList{} << 1 << noDisplay;
        QTest::newRow("empty DISPLAY")
            << QStringList{} << QStringList{"DISPLAY="} << 1 << noDisplay;
        // A platform that cannot start is Qt's to report; the window is not held back.
        QTest::newRow("-platform chosen")
            << QStringList{"-platform", "no-such-platform"} << QStringList{} << -1 << QString();
    }
    void windowWithoutDisplay() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, environment);
        QFETCH(int, status);
        QFETCH(QString, error);
        const QuilletRun run = RunQuilletProgram(arguments, environment);
        QVERIFY(run.finished);
        QCOMPARE(run.status, status);
        if (!error.isEmpty()) {
            QCOMPARE(run.err, error);
        }
        QCOMPARE(run.out, QString());
    }

    void helpAndVersion_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("contains");
        QTest::newRow("--help") << QStringList{"--help"}
                                << QStringList{"Usage: quillet", "report", "Exit status"};
        QTest::newRow("-h") << QStringList{"-h"} << QStringList{"Usage: quillet"};
        QTest::newRow("report --help")
            << QStringList{"report", "--help"}
            << QStringList{"Usage: quillet report", "--frequency <MHZ>", "--json", "--left-handed"};
        QTest::newRow("--version")
            << QStringList{"--version"} << QStringList{"quillet 1.", "GPL version 3 or later"};
    }
    void helpAndVersion() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, contains);
        const QuilletRun run = RunQuilletProgram(arguments);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QString());
        for (const QString& text : contains) {
            QVERIFY2(run.out.contains(text), qPrintable(text + QStringLiteral(" in ") + run.out));
        }
    }

    // Each subcommand's help: no line wider than 80 columns, every option of its usage line
    // described below it, and examples.
    void subcommandHelp_data() {
        QTest::addColumn<QString>("subcommand");
        QTest::newRow("report") << "report";
        QTest::newRow("sheet") << "sheet";
        QTest::newRow("nec") << "nec";
    }
    void subcommandHelp() {
        QFETCH(QString, subcommand);
        const QuilletRun run = RunQuilletProgram({subcommand, QStringLiteral("--help")});
        QCOMPARE(run.status, 0);
        const QStringList lines = run.out.split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            QVERIFY2(line.size() <= 80, qPrintable(line));
        }
        const qsizetype optionsAt = run.out.indexOf(QStringLiteral("\nOptions:\n"));
        QVERIFY(optionsAt > 0);
        const QString usage = run.out.left(optionsAt);
        static const QRegularExpression option(QStringLiteral("--[a-z-]+"));
        for (const QRegularExpressionMatch& match : option.globalMatch(usage)) {
            QVERIFY2(run.out.indexOf(QStringLiteral("  ") + match.captured(), optionsAt) > 0,
                     qPrintable(match.captured()));
        }
        QVERIFY(run.out.contains(QStringLiteral("\nExamples:\n  quillet ") + subcommand));
        // No option of that name: the right- and left-handed options set the chirality.
        QVERIFY(!run.out.contains(QStringLiteral("chirality")));
    }

    // The options reach the design in the window's order, and a given number keeps its text.
    void designOptions_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("start design") << QStringList{} << QStringList{} << "gain"
                                      << "8.65 dB";
        QTest::newRow("length gives whole turns")
            << QStringList{"--length", "20"} << QStringList{} << "turns"
            << "7";
        QTest::newRow("typed length is shown")
            << QStringList{"--length", "20"} << QStringList{} << "length"
            << "20";
        QTest::newRow("turns after length win")
            << QStringList{"--turns", "5", "--length", "20"} << QStringList{} << "turns"
            << "5";
        QTest::newRow("turns floor") << QStringList{"--turns", "5.9"} << QStringList{} << "turns"
                                     << "5";
        QTest::newRow("units first, diameter in inches")
            << QStringList{"--diameter", "1.65", "--units", "in"} << QStringList{} << "diameter"
            << "1.65";
        QTest::newRow("inch results") << QStringList{"--units", "in"} << QStringList{} << "c"
                                      << "5.19 in";
        QTest::newRow("left-handed") << QStringList{"--left-handed"} << QStringList{} << "chirality"
                                     << "left";
        QTest::newRow("point under a comma locale")
            << QStringList{"--frequency", "2400.5"} << QStringList{"LC_ALL=de_DE.UTF-8"}
            << "wavelength"
            << "12.50 cm";
        QTest::newRow("Clambda warning in status")
            << QStringList{"--frequency", "1200"} << QStringList{} << "status"
            << "Clambda scalar out of range!  Adjust diameter!";
        QTest::newRow("no status") << QStringList{} << QStringList{} << "status"
                                   << "";
    }
    void designOptions() {
        QFETCH(QStringList, options);
        QFETCH(QStringList, environment);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QCOMPARE(ReportJson(options, environment).value(key).toString(), text);
    }

    // Scripts rely on the keys: exactly these, construction figures as unrounded numbers in
    // millimetres, ohms and megahertz whatever the units.
    void jsonKeys() {
        const QJsonObject inches = ReportJson({QStringLiteral("--units"), QStringLiteral("in")});
        QStringList keys = inches.keys();
        keys.sort();
        QCOMPARE(keys, (QStringList{"beamwidth",
                                    "c",
                                    "chirality",
                                    "clambda",
                                    "construction",
                                    "diameter",
                                    "frequency",
                                    "g",
                                    "g_ratio",
                                    "gain",
                                    "gain_design_rule_dbi",
                                    "length",
                                    "nec_gain_estimate",
                                    "pitch",
                                    "s",
                                    "slambda",
                                    "status",
                                    "turns",
                                    "units",
                                    "values",
                                    "wavelength"}));
        const QJsonObject construction = inches.value(QStringLiteral("construction")).toObject();
        QStringList figures = construction.keys();
        figures.sort();
        QCOMPARE(figures, (QStringList{"axial_ratio", "band_high_mhz", "band_low_mhz",
                                       "column_height_mm", "helix_radius_mm", "input_impedance_ohm",
                                       "matching_impedance_ohm", "wire_length_mm"}));
        const QJsonObject metric = ReportJson({}).value(QStringLiteral("construction")).toObject();
        QCOMPARE(construction, metric);
        // S exactly as the window's S result and the printed template form it.
        QCOMPARE(metric.value(QStringLiteral("column_height_mm")).toDouble(),
                 2 * quillet::TurnHeightMm(quillet::test::StartDesign()));
        QCOMPARE(metric.value(QStringLiteral("helix_radius_mm")).toDouble(), 21.000000000000004);
        QCOMPARE(metric.value(QStringLiteral("axial_ratio")).toDouble(), 1.25);

        // Every figure also as a number, its unit in its key, the same whatever the units.
        const QJsonObject values = inches.value(QStringLiteral("values")).toObject();
        QStringList valueKeys = values.keys();
        valueKeys.sort();
        QCOMPARE(valueKeys,
                 (QStringList{"beamwidth_deg", "c_mm", "clambda", "diameter_mm", "frequency_mhz",
                              "g_mm", "g_ratio", "gain_db", "length_mm", "pitch_deg", "s_mm",
                              "slambda", "turns", "wavelength_mm"}));
        QCOMPARE(ReportJson({}).value(QStringLiteral("values")).toObject(), values);
        const quillet::DesignRecord start = quillet::test::StartDesign();
        QCOMPARE(values.value(QStringLiteral("frequency_mhz")).toDouble(), 2425.0);
        QCOMPARE(values.value(QStringLiteral("diameter_mm")).toDouble(), 42.0);
        QCOMPARE(values.value(QStringLiteral("turns")).toDouble(), 2.0);
        QCOMPARE(values.value(QStringLiteral("c_mm")).toDouble(), quillet::WindingWidthMm(start));
        QCOMPARE(values.value(QStringLiteral("s_mm")).toDouble(), quillet::TurnHeightMm(start));
        QCOMPARE(values.value(QStringLiteral("g_mm")).toDouble(),
                 quillet::BackplaneDiameterMm(start));
        // The numbers round to the display texts beside them.
        QCOMPARE(QString::number(values.value(QStringLiteral("beamwidth_deg")).toDouble(), 'f', 2) +
                     QStringLiteral("\u00b0"),
                 inches.value(QStringLiteral("beamwidth")).toString());
        QCOMPARE(QString::number(values.value(QStringLiteral("gain_db")).toDouble(), 'f', 2) +
                     QStringLiteral(" dB"),
                 inches.value(QStringLiteral("gain")).toString());
    }

    // A design outside the proven limits is still written, as the window allows it, but with the
    // window's warning on standard error and where the builder reads the output.
    void warnsOutsideTheLimits_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("warning");
        const QString clambda = QStringLiteral("Clambda scalar out of range!  Adjust diameter!");
        QTest::newRow("report, GHz typed for MHz")
            << QStringList{"report", "--frequency", "2.4"} << clambda;
        QTest::newRow("report as JSON")
            << QStringList{"report", "--json", "--frequency", "1200"} << clambda;
        QTest::newRow("deck far below the axial mode")
            << QStringList{"nec", "--feed", "plain", "--frequency", "400", "--output", "FILE"}
            << clambda;
        QTest::newRow("sheet outside the limits")
            << QStringList{"sheet", "--frequency", "1200", "--output", "FILE"} << clambda;
        QTest::newRow("deck within the limits")
            << QStringList{"nec", "--output", "FILE"} << QString();
        QTest::newRow("sheet within the limits")
            << QStringList{"sheet", "--output", "FILE"} << QString();
    }
    void warnsOutsideTheLimits() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, warning);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString file = folder.filePath(QStringLiteral("output"));
        arguments.replaceInStrings(QStringLiteral("FILE"), file);
        const QuilletRun run = RunQuilletProgram(arguments, {}, {}, 120000);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, warning.isEmpty()
                              ? QString()
                              : QStringLiteral("quillet: warning: %1\n").arg(warning));
        if (arguments.first() == QLatin1String("report")) {
            QVERIFY(!run.out.isEmpty());
            return;
        }
        // The deck's comment cards, or the text of the sheet's first page.
        QByteArray text;
        if (arguments.first() == QLatin1String("sheet")) {
            QProcess pdftotext;
            pdftotext.start(QStringLiteral("pdftotext"),
                            {QStringLiteral("-l"), QStringLiteral("1"), file, QStringLiteral("-")});
            QVERIFY(pdftotext.waitForFinished(60000));
            text = pdftotext.readAllStandardOutput().simplified();
        } else {
            QFile deck(file);
            QVERIFY(deck.open(QIODevice::ReadOnly));
            text = deck.readAll();
        }
        const QByteArray line = warning.isEmpty()
                                    ? QByteArray("Warning:")
                                    : (QStringLiteral("Warning: ") + warning).toUtf8();
        const QByteArray expected =
            arguments.first() == QLatin1String("nec") ? "\nCM " + line + '\n' : line.simplified();
        QCOMPARE(text.contains(expected), !warning.isEmpty());
    }

    void textReport() {
        const QuilletRun run = RunQuilletProgram({QStringLiteral("report")});
        QCOMPARE(run.status, 0);
        for (const char* line :
             {"  Frequency                         2425 MHz      the centre of the band\n",
              "  Beamwidth (estimate)              74.77\u00b0        half-power full width, by "
              "rule\n",
              "  Column height                     56.10 mm      n \u00d7 S, the template's "
              "height\n"}) {
            QVERIFY2(run.out.contains(QString::fromUtf8(line)), qPrintable(run.out));
        }
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
