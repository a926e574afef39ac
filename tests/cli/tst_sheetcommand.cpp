// SPDX-License-Identifier: GPL-3.0-or-later
// "quillet sheet" as a user runs it: the built program in a process of its own, without a
// display and without QT_QPA_PLATFORM, so the command must find its own way to paint.
#include "BuiltSection.h"
#include "Construction.h"
#include "MatchingSection.h"
#include "PdfPages.h"
#include "QuilletProcess.h"
#include "SheetMeasure.h"
#include "SmallDisk.h"
#include "StartDesign.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

constexpr int kTimeoutMs = 120000;

using quillet::testing::QuilletRun;

QuilletRun RunSheet(const QStringList& arguments,
                    const QString& locale = QStringLiteral("C.UTF-8")) {
    return quillet::testing::RunQuilletProgram(QStringList{QStringLiteral("sheet")} + arguments,
                                               {QStringLiteral("LC_ALL=") + locale}, {},
                                               kTimeoutMs);
}

QStringList Arguments(const QString& line, const QString& folder) {
    QStringList arguments = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    arguments.replaceInStrings(QStringLiteral("DIR"), folder);
    return arguments;
}

// The text of page `page`, or of every page when it is 0.
QString PdfText(const QString& pdf, int page) {
    QStringList arguments{QStringLiteral("-layout"), pdf, QStringLiteral("-")};
    if (page > 0) {
        arguments = QStringList{QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                QString::number(page)} +
                    arguments;
    }
    QByteArray text;
    QString error;
    quillet::test::RunTool(QStringLiteral("pdftotext"), arguments, &text, &error);
    return QString::fromUtf8(text).simplified();
}

} // namespace

class SheetCommandTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writesTheSheet_data();
    void writesTheSheet();
    void sheetCarriesConductorAndGains_data();
    void sheetCarriesConductorAndGains();
    void formerGivesTheSheetOfItsDiameter_data();
    void formerGivesTheSheetOfItsDiameter();
    void refusesBadInput_data();
    void refusesBadInput();
    void fullDiskLeavesNoFile();
    void simulationAddsThePerformancePage_data();
    void simulationAddsThePerformancePage();
    void missingNec2cFailsAsTheReportDoes();
    void firstPageSpeaksOneUnit_data();
    void firstPageSpeaksOneUnit();
    void tuneDrawsTheRefinedSection();
};

void SheetCommandTest::writesTheSheet_data() {
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QSizeF>("points");
    QTest::addColumn<QString>("firstTile");
    const QString band70 = QStringLiteral("--frequency 435 --diameter 22 --turns 12 ");
    QTest::newRow("70 cm band on A4")
        << band70 + "--paper A4"
        << "C.UTF-8" << QSizeF(595.276, 841.89) << "winding, row 1 of 7, column 1 of 4";
    QTest::newRow("70 cm band on Letter")
        << band70 + "--paper Letter"
        << "C.UTF-8" << QSizeF(612, 792) << "winding, row 1 of 8, column 1 of 4";
    QTest::newRow("default paper where the system measures in US units")
        << band70 << "en_US.UTF-8" << QSizeF(612, 792) << "winding, row 1 of 8, column 1 of 4";
    QTest::newRow("default paper elsewhere") << band70 << "de_DE.UTF-8" << QSizeF(595.276, 841.89)
                                             << "winding, row 1 of 7, column 1 of 4";
    QTest::newRow("custom paper turned, decimals with a point under a comma locale")
        << "--paper 200x250.5 --landscape --margin 12.5 --overlap 15.5"
        << "de_DE.UTF-8" << QSizeF(710.079, 566.929) << "winding, row 1 of 1, column 1 of 1";
    QTest::newRow("paper name in lower case, left-handed")
        << band70 + "--left-handed --paper legal"
        << "C.UTF-8" << QSizeF(612, 1008) << "winding, row 1 of 6, column 1 of 4";
}

void SheetCommandTest::writesTheSheet() {
    QFETCH(QString, arguments);
    QFETCH(QString, locale);
    QFETCH(QSizeF, points);
    QFETCH(QString, firstTile);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("h.pdf"));
    const QuilletRun run = RunSheet(Arguments(arguments, dir.path()) << "--output" << file, locale);
    QVERIFY2(run.finished && run.status == 0, qPrintable(run.err));
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, QString());

    QString error;
    const int pages = quillet::test::PdfPageCount(file, &error);
    QVERIFY2(pages > 2, qPrintable(error));
    for (int page : {1, pages}) {
        const QSizeF size = quillet::test::PdfPageSize(file, page, &error);
        QVERIFY2(std::abs(size.width() - points.width()) < 0.005 &&
                     std::abs(size.height() - points.height()) < 0.005,
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    }
    QVERIFY(PdfText(file, 1).contains(
        QLatin1String("Print at 100 % (Actual size). The square must measure 50 mm.")));
    const QString text = PdfText(file, 0);
    QVERIFY(text.contains(firstTile));
    // The construction data as the PDF's own text, Greek letters and all; the sheet leaves out
    // the figures it gives elsewhere (the column's height is the antenna's length, the helix
    // radius the feed hole's distance, the conductor's length a part of the length to cut).
    for (const quillet::ConstructionItem& item : quillet::kConstructionItems) {
        const bool elsewhere = QByteArray(item.key) == "column_height_mm" ||
                               QByteArray(item.key) == "wire_length_mm" ||
                               QByteArray(item.key) == "helix_radius_mm";
        QVERIFY2(text.contains(QString::fromUtf8(item.label)) != elsewhere, item.label);
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"h.pdf"});
}

void SheetCommandTest::sheetCarriesConductorAndGains_data() {
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QStringList>("firstPage"); // patterns on page 1
    QTest::addColumn<QStringList>("anywhere");  // patterns on any page
    QTest::addColumn<QStringList>("nowhere");   // patterns on no page
    // Each pattern on one line of the page: the scale check may stand beside the design's.
    const QString gains =
        QStringLiteral("Gain \\(design-rule estimate\\) \\d+\\.\\d dB; the classic "
                       "formula, known to overstate long helices");
    const QString nec = QStringLiteral("Gain \\(NEC-derived estimate\\) \\d+\\.\\d dBi; along the "
                                       "axis, from nec2c");
    const QString cut =
        QStringLiteral("Conductor to cut: \\d+\\.\\d mm, which is the helix \\d+\\.\\d mm "
                       "\\(.*\\) \\+ the feed \\d+\\.\\d mm \\(.*\\) \\+ a 20\\.0 mm tail");
    // The strip's own h, in the feed's detail: not the default wire's.
    const quillet::MatchingSection strip =
        quillet::BuiltSectionOf(quillet::test::StartDesign(),
                                quillet::Conductor{quillet::ConductorShape::Strip, 0, 6, 0.5})
            .section;
    QString h = QString::number(strip.low.heightMm, 'f', 2);
    if (h.endsWith(QLatin1Char('0'))) {
        h.chop(1);
    }
    const QString stripH = QRegularExpression::escape(QStringLiteral("h %1 mm").arg(h));
    // The length to cut is a step of the procedure, after the first page.
    QTest::newRow("default wire") << "" << QStringList{gains, nec, "Wire: 1\\.2 mm\\."}
                                  << QStringList{cut, "\\(wire 1\\.2 mm\\)"}
                                  << QStringList{"strip", "Beam splits"};
    const QString stripNamed = QStringLiteral("Conductor: a flat strip 6\\.0 \u00d7 0\\.5 mm "
                                              "\\(width \u00d7 thickness\\), wound flat\\. "
                                              "Paper: 0\\.1 mm\\.");
    QTest::newRow("flat strip") << "--strip 6x0.5"
                                << QStringList{gains, nec, stripNamed,
                                               "one strip thickness outside the former"}
                                << QStringList{cut, "\\(strip 6\\.0 \u00d7 0\\.5 mm\\)", stripH}
                                << QStringList{"Wire: ", "\\(wire "};
    // Clambda 1.25, 20 turns: the beam has split into a cone 16 degrees off the axis, which the
    // table's fine grid follows: the axis gain, then the warning with the peak.
    QTest::newRow("long helix, split beam")
        << "--diameter 4.92 --turns 20"
        << QStringList{gains, nec,
                       "Beam splits \\d+\\.\\d dBi at 1\\d\u00b0 off the axis; the axis "
                       "gets \\d\\.\\d dB less than the peak"}
        << QStringList{} << QStringList{"beam splits near here"};
    // The gain table's peak lies 6 degrees off the axis of this short helix at Clambda 1.22.
    QTest::newRow("beam splits")
        << "--diameter 4.804 --turns 3"
        << QStringList{gains, nec,
                       "Beam splits \\d+\\.\\d dBi at \\d+\u00b0 off the axis; the axis "
                       "gets \\d\\.\\d dB less than the peak"}
        << QStringList{} << QStringList{};
}

void SheetCommandTest::sheetCarriesConductorAndGains() {
    QFETCH(QString, arguments);
    QFETCH(QStringList, firstPage);
    QFETCH(QStringList, anywhere);
    QFETCH(QStringList, nowhere);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("h.pdf"));
    const QuilletRun run =
        RunSheet(Arguments(arguments + " --paper A4", dir.path()) << "--output" << file);
    QVERIFY2(run.finished && run.status == 0, qPrintable(run.err));
    const QString first = PdfText(file, 1);
    const QString all = PdfText(file, 0);
    for (const QString& pattern : firstPage) {
        QVERIFY2(first.contains(QRegularExpression(pattern)), qPrintable(pattern + "\n" + first));
    }
    for (const QString& pattern : anywhere) {
        QVERIFY2(all.contains(QRegularExpression(pattern)), qPrintable(pattern));
    }
    for (const QString& pattern : nowhere) {
        QVERIFY2(!all.contains(QRegularExpression(pattern)), qPrintable(pattern));
    }
}

void SheetCommandTest::formerGivesTheSheetOfItsDiameter_data() {
    QTest::addColumn<QString>("former");
    QTest::addColumn<QString>("diameter");
    QTest::addColumn<QString>("formerText");
    // The helix diameter is the former's plus two layers of paper plus the wire.
    QTest::newRow("40.5 mm tube, 1.3 mm wire, default paper")
        << "--former-diameter 40.5 --wire-diameter 1.3"
        << "--diameter 4.2 --wire-diameter 1.3"
        << "Former: a tube of 40.5 mm outer diameter. Wire: 1.3 mm. Paper: 0.1 mm.";
    QTest::newRow("in inches") << "--units in --former-diameter 40.5 --wire-diameter 1.3"
                               << "--units in --diameter 1.6535433070866143 --wire-diameter 1.3"
                               << "Former: a tube of 1.594 in outer diameter.";
    QTest::newRow("card and 2 mm wire at 1296 MHz")
        << "--frequency 1296 --turns 5 --former-diameter 72.25 --paper-thickness 0.25 "
           "--wire-diameter 2"
        << "--frequency 1296 --turns 5 --diameter 7.475 --paper-thickness 0.25 --wire-diameter 2"
        << "outer diameter. Wire: 2.0 mm. Paper: 0.25 mm.";
}

void SheetCommandTest::formerGivesTheSheetOfItsDiameter() {
    QFETCH(QString, former);
    QFETCH(QString, diameter);
    QFETCH(QString, formerText);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList files;
    for (const QString& options : {former, diameter}) {
        files << dir.filePath(QStringLiteral("%1.pdf").arg(files.size()));
        const QuilletRun run =
            RunSheet(Arguments(options, dir.path()) << "--output" << files.last());
        QVERIFY2(run.finished && run.status == 0, qPrintable(run.err));
    }
    const QString text = PdfText(files[0], 0);
    QVERIFY2(text.contains(formerText), qPrintable(text));
    QCOMPARE(PdfText(files[1], 0), text);
    // The winding template, drawn from the same design, prints the same pixels.
    QString error;
    const int pages = quillet::test::PdfPageCount(files[0], &error);
    QCOMPARE(quillet::test::PdfPageCount(files[1], &error), pages);
    for (int page = 1; page <= pages; ++page) {
        const QImage a = quillet::test::RasterisePage(files[0], page, 150, &error);
        QVERIFY2(!a.isNull(), qPrintable(error));
        QVERIFY2(quillet::test::RasterisePage(files[1], page, 150, &error) == a,
                 qPrintable(QStringLiteral("page %1").arg(page)));
    }
}

void SheetCommandTest::refusesBadInput_data() {
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    const QString out = QStringLiteral("--output DIR/h.pdf ");
    QTest::newRow("unknown option") << out + "--colour red" << 2 << "colour";
    QTest::newRow("no output") << "--paper A4" << 2 << "quillet: sheet needs --output FILE.pdf";
    QTest::newRow("output without a value") << "--output" << 2 << "output";
    QTest::newRow("empty output") << "--output=" << 2
                                  << "quillet: --output '': the file name is empty";
    QTest::newRow("unknown paper")
        << out + "--paper B5" << 2
        << "quillet: --paper B5: not a paper size (A4, A3, A5, Letter, Legal or WIDTHxHEIGHT in "
           "millimetres, e.g. 200x250.5)";
    QTest::newRow("paper without a height") << out + "--paper 200x" << 2 << "--paper 200x";
    QTest::newRow("paper given twice") << out + "--paper A4 --paper A3" << 2 << "paper";
    QTest::newRow("landscape given twice") << out + "--landscape --landscape" << 2 << "landscape";
    QTest::newRow("margin not a number") << out + "--margin ten" << 2 << "--margin ten";
    QTest::newRow("margin with a comma") << out + "--margin 12,5" << 2 << "--margin 12,5";
    QTest::newRow("margin leaves under 110 mm")
        << out + "--paper A4 --margin 50.5" << 2
        << "quillet: the printable area (210 x 297 mm less a margin of 50.5 mm on each side) is "
           "smaller than 110 x 110 mm";
    QTest::newRow("paper under 110 mm plus margins")
        << out + "--paper 129x300" << 2 << "quillet: the printable area (129 x 300 mm";
    QTest::newRow("overlap half the printable area")
        << out + "--paper A4 --overlap 95" << 2
        << "quillet: the overlap of 95 mm is not less than half the printable area (95 mm)";
    QTest::newRow("negative overlap")
        << out + "--overlap -1" << 2 << "quillet: the overlap must not be negative";
    QTest::newRow("design value rejected") << out + "--turns 0" << 2 << "turns";
    QTest::newRow("sweep without simulate")
        << out + "--sweep auto" << 2
        << "quillet: --sweep, --csv, --pattern and --dish-fd need --simulate";
    QTest::newRow("model option without simulate")
        << out + "--ground perfect" << 2 << "quillet: the model options need --simulate";
    QTest::newRow("sweep beyond the design's band")
        << out + "--simulate --sweep 100:5000:3" << 2 << "quillet: --sweep 100:5000:3: must lie";
    // Nothing can be built from a negative wavelength: no sheet that says "G = -123.71 mm".
    QTest::newRow("negative frequency")
        << out + "--frequency -2425" << 2
        << "quillet: --frequency -2425: the build sheet needs a positive frequency";
    QTest::newRow("former and diameter both given")
        << out + "--former-diameter 40 --diameter 4.2" << 2
        << "quillet: --former-diameter and --diameter exclude each other";
    QTest::newRow("former too thin for Clambda")
        << out + "--former-diameter 10" << 2
        << "quillet: --former-diameter 10: Clambda out of range.";
    QTest::newRow("former not a number")
        << out + "--former-diameter wide" << 2 << "quillet: --former-diameter wide: not a number";
    QTest::newRow("negative paper") << out + "--paper-thickness -0.1" << 2
                                    << "quillet: --paper-thickness -0.1: must be 0 or more";
    QTest::newRow("strip and wire both given")
        << out + "--strip 6x0.5 --wire-diameter 1" << 2
        << "quillet: --strip and --wire-diameter: give one conductor";
    QTest::newRow("strip without a thickness")
        << out + "--strip 6" << 2
        << "quillet: --strip 6: must be WIDTHxTHICKNESS in mm, both positive";
    QTest::newRow("wire not positive")
        << out + "--wire-diameter 0" << 2 << "quillet: --wire-diameter 0: must be positive";
    QTest::newRow("strip thicker than the turn spacing")
        << out + "--strip 40x30" << 2
        << "quillet: --strip 40x30: larger than the turn spacing S of 28.05 mm";
    QTest::newRow("wire fills the helix")
        << out + "--wire-diameter 42" << 2
        << "quillet: the helix diameter of 42.00 mm leaves no former inside two layers of paper "
           "and the conductor";
    QTest::newRow("far too many pages")
        << out + "--frequency 10" << 2 << "quillet: the build sheet would need";
    QTest::newRow("folder missing")
        << "--output DIR/missing/h.pdf" << 1 << "quillet: cannot write 'DIR/missing/h.pdf': ";
    QTest::newRow("output is a folder") << "--output DIR" << 1 << "quillet: cannot write 'DIR':";
    // Nobody, not even root, creates files in /proc.
    QTest::newRow("folder not writable")
        << "--output /proc/quillet-h.pdf" << 1 << "quillet: cannot write '/proc/quillet-h.pdf':";
}

void SheetCommandTest::refusesBadInput() {
    QFETCH(QString, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // An earlier file of the name the command would write stays as it was.
    const QString earlier = dir.filePath(QStringLiteral("h.pdf"));
    QFile file(earlier);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("earlier");
    file.close();

    const QuilletRun run = RunSheet(Arguments(arguments, dir.path()));
    QVERIFY(run.finished);
    QCOMPARE(run.status, exitCode);
    QCOMPARE(run.out, QString());
    const QString& err = run.err;
    QVERIFY2(err.endsWith(QLatin1Char('\n')) && err.count(QLatin1Char('\n')) == 1 &&
                 err.startsWith(QLatin1String("quillet: ")),
             qPrintable(err));
    message.replace(QStringLiteral("DIR"), dir.path());
    QVERIFY2(err.contains(message), qPrintable(err));

    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{"h.pdf"});
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("earlier"));
    QVERIFY(!QFile::exists(QStringLiteral("/proc/quillet-h.pdf")));
}

void SheetCommandTest::fullDiskLeavesNoFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const quillet::testing::SmallDisk disk(dir.path(), QStringLiteral("64k"));
    if (!disk.mounted()) {
        QSKIP(qPrintable(
            QStringLiteral("cannot mount a small tmpfs here (needs root): %1").arg(disk.error())));
    }
    const QString earlier = dir.filePath(QStringLiteral("h.pdf"));
    QFile file(earlier);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("earlier");
    file.close();

    // A hundred turns at 435 MHz make some 250 pages, far more than 64 KiB.
    const QuilletRun run =
        RunSheet({QStringLiteral("--frequency"), QStringLiteral("435"),
                  QStringLiteral("--diameter"), QStringLiteral("22"), QStringLiteral("--turns"),
                  QStringLiteral("100"), QStringLiteral("--output"), earlier});
    QVERIFY(run.finished);
    QCOMPARE(run.status, 1);
    const QString& err = run.err;
    QVERIFY2(err == QStringLiteral("quillet: cannot write '%1': No space left on device\n")
                         .arg(earlier) &&
                 err.count(QLatin1Char('\n')) == 1,
             qPrintable(err));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{"h.pdf"});
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("earlier"));
}

void SheetCommandTest::simulationAddsThePerformancePage_data() {
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QSizeF>("paperMm");
    QTest::addColumn<double>("marginMm");
    QTest::addColumn<int>("performancePages");
    // A4: the figures with the pattern and the sweep, then the other three charts.
    QTest::newRow("A4") << "--paper A4" << QSizeF(210, 297) << 10.0 << 2;
    // A page too low for the figures and a chart: the figures, then a chart on each page.
    QTest::newRow("A5 turned, wide margin")
        << "--paper A5 --landscape --margin 18" << QSizeF(210, 148) << 18.0 << 6;
}

// The same sheet with the performance pages after it: the figures at the design frequency as
// "report --simulate --json" gives them for the same design, rounded as the page says; then the
// charts, drawn inside the printable area, their axes labelled with units, and the turns chart's
// estimate explained.
void SheetCommandTest::simulationAddsThePerformancePage() {
    if (QStandardPaths::findExecutable(QStringLiteral("nec2c")).isEmpty()) {
        QSKIP("nec2c is not installed (Debian package nec2c)");
    }
    QFETCH(QString, paper);
    QFETCH(QSizeF, paperMm);
    QFETCH(double, marginMm);
    QFETCH(int, performancePages);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A short helix on a perfect plane and a three-point sweep keep nec2c's runs quick.
    const QString design = QStringLiteral("--frequency 2400 --diameter 3.98 --turns 4 ");
    const QString model = QStringLiteral(" --simulate --ground perfect --sweep 2200:2600:3");
    const QString plain = dir.filePath(QStringLiteral("plain.pdf"));
    const QString simulated = dir.filePath(QStringLiteral("simulated.pdf"));
    QuilletRun run = RunSheet(Arguments(design + paper, dir.path()) << "--output" << plain);
    QVERIFY2(run.finished && run.status == 0, qPrintable(run.err));
    run = RunSheet(Arguments(design + paper + model, dir.path()) << "--output" << simulated);
    QVERIFY2(run.finished && run.status == 0, qPrintable(run.err));
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, QString());

    QString error;
    const int pages = quillet::test::PdfPageCount(plain, &error);
    QVERIFY2(pages > 2, qPrintable(error));
    const int total = pages + performancePages;
    QCOMPARE(quillet::test::PdfPageCount(simulated, &error), total);
    // Every page's number counts the new ones.
    QVERIFY(
        PdfText(simulated, pages).contains(QStringLiteral("page %1 of %2").arg(pages).arg(total)));
    QString text;
    for (int page = pages + 1; page <= total; ++page) {
        const QString pageText = PdfText(simulated, page);
        QVERIFY2(
            pageText.contains(QStringLiteral("performance, page %1 of %2").arg(page).arg(total)),
            qPrintable(pageText));
        text += pageText + QLatin1Char(' ');
    }
    for (const char* expected :
         {"Performance simulated with nec2c", "At the design frequency, 2400 MHz",
          "Bands in the sweep, 2200 MHz to 2600 MHz", "angle from the axis (\u00b0)", "gain (dBi)",
          "total gain", "frequency (MHz)", "SWR on 50", "design frequency 2400 MHz",
          "normalised to 50", "R, resistance", "gain along the axis (dBi)",
          "design rule (estimate)", "NEC-derived estimate", "simulated (nec2c, matched feed)",
          "nec2c's gain table of the plain feed"}) {
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    }

    // The figures agree with the report's JSON for the same design and model.
    const QuilletRun report = quillet::testing::RunQuilletProgram(
        QStringList{QStringLiteral("report"), QStringLiteral("--json")} +
            Arguments(design + model, dir.path()),
        {}, dir.path(), kTimeoutMs);
    QVERIFY2(report.finished && report.status == 0, qPrintable(report.err));
    const QJsonObject json =
        QJsonDocument::fromJson(report.out.toUtf8()).object().value("simulation").toObject();
    const QString first = PdfText(simulated, pages + 1);
    const auto figure = [&first](const QString& caption, const QString& unit) {
        const QRegularExpression pattern(QRegularExpression::escape(caption) +
                                         QStringLiteral(" (-?[0-9.]+) ?") +
                                         QRegularExpression::escape(unit));
        const QRegularExpressionMatch match = pattern.match(first);
        return match.hasMatch() ? match.captured(1).toDouble()
                                : std::numeric_limits<double>::quiet_NaN();
    };
    struct Agreement {
        const char* caption;
        const char* unit;
        const char* key;
        double step; // the page's rounding
    };
    const Agreement agreements[] = {
        {"Gain along the axis", "dBi", "axial_gain_dbi", 0.1},
        {"Right-hand circular", "dBi", "axial_rhcp_dbi", 0.1},
        {"Left-hand circular", "dBi", "axial_lhcp_dbi", 0.1},
        {"Axial ratio", "dB", "axial_ratio_db", 0.1},
        {"Beamwidth (3 dB)", "\u00b0", "beamwidth_deg", 1},
        {"SWR on 50 \u03a9", "", "swr_50_ohm", 0.01},
    };
    for (const Agreement& a : agreements) {
        const double shown = figure(QString::fromUtf8(a.caption), QString::fromUtf8(a.unit));
        const double exact = json.value(QLatin1String(a.key)).toDouble();
        QVERIFY2(std::abs(shown - exact) <= a.step / 2 + 1e-9,
                 qPrintable(QStringLiteral("%1: %2 on the page, %3 in the report")
                                .arg(a.caption)
                                .arg(shown)
                                .arg(exact)));
    }
    const QRegularExpressionMatch impedance =
        QRegularExpression(QStringLiteral("Input impedance (-?[0-9]+) ([-+]) j([0-9]+) \u03a9"))
            .match(first);
    QVERIFY2(impedance.hasMatch(), qPrintable(first));
    const double sign = impedance.captured(2) == QLatin1String("-") ? -1 : 1;
    QVERIFY(std::abs(impedance.captured(1).toDouble() -
                     json.value("input_resistance_ohm").toDouble()) <= 0.5);
    QVERIFY(std::abs(sign * impedance.captured(3).toDouble() -
                     json.value("input_reactance_ohm").toDouble()) <= 0.5);
    // Over the infinite plane nothing is behind: the page says so, the JSON has null.
    QVERIFY(first.contains(QStringLiteral("Front-to-back n/a")));
    QVERIFY(json.value("front_to_back_db").isNull());

    // All ink within the margins, and the charts filling much of each page of them.
    constexpr int kDpi = 50;
    for (int page = pages + 2; page <= total; ++page) {
        const QImage raster = quillet::test::RasterisePage(simulated, page, kDpi, &error);
        QVERIFY2(!raster.isNull(), qPrintable(error));
        const QRect ink = quillet::test::InkBounds(raster);
        const QRectF printable(
            QPointF(quillet::test::MmToPx(marginMm, kDpi), quillet::test::MmToPx(marginMm, kDpi)),
            QPointF(quillet::test::MmToPx(paperMm.width() - marginMm, kDpi),
                    quillet::test::MmToPx(paperMm.height() - marginMm, kDpi)));
        QVERIFY2(ink.left() >= std::floor(printable.left()) &&
                     ink.top() >= std::floor(printable.top()) &&
                     ink.right() <= std::ceil(printable.right()) &&
                     ink.bottom() <= std::ceil(printable.bottom()),
                 qPrintable(QStringLiteral("page %1: ink %2,%3 to %4,%5")
                                .arg(page)
                                .arg(ink.left())
                                .arg(ink.top())
                                .arg(ink.right())
                                .arg(ink.bottom())));
        QVERIFY(ink.width() > printable.width() / 2 && ink.height() > printable.height() / 2);
    }
}

// Without nec2c the sheet fails as the report does, and writes nothing.
void SheetCommandTest::missingNec2cFailsAsTheReportDoes() {
    QTemporaryDir dir;
    QTemporaryDir emptyPath;
    QVERIFY(dir.isValid() && emptyPath.isValid());
    const QStringList path{QStringLiteral("PATH=") + emptyPath.path()};
    const QuilletRun report = quillet::testing::RunQuilletProgram(
        {QStringLiteral("report"), QStringLiteral("--simulate")}, path, dir.path(), kTimeoutMs);
    const QuilletRun sheet =
        quillet::testing::RunQuilletProgram({QStringLiteral("sheet"), QStringLiteral("--simulate"),
                                             QStringLiteral("--output"), QStringLiteral("h.pdf")},
                                            path, dir.path(), kTimeoutMs);
    QVERIFY(report.finished && sheet.finished);
    QCOMPARE(report.status, 1);
    QVERIFY(report.err.contains(QLatin1String("nec2c")));
    QCOMPARE(sheet.status, report.status);
    QCOMPARE(sheet.err, report.err);
    QCOMPARE(sheet.out, QString());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
}

void SheetCommandTest::firstPageSpeaksOneUnit_data() {
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QString>("unit");
    QTest::newRow("70 cm band on Letter")
        << "--frequency 435 --diameter 22 --turns 12 --paper Letter"
        << "mm";
    QTest::newRow("start design in inches") << "--units in"
                                            << "in";
    QTest::newRow("23 cm band, a strip")
        << "--frequency 1296 --diameter 7.4 --turns 5 --strip 10x0.5"
        << "mm";
}

// Page 1 as a builder reads it: every length in one unit (millimetres, or inches with
// --units in), lengths to 0.1 mm (thicknesses and gaps below 10 mm to 0.01 mm) or 0.001 in,
// frequencies to 1 MHz (0.1 MHz below 1 GHz), impedances to 1 ohm, gains and the axial ratio to
// 0.1 dB, each figure once. Only the scale check's own marks keep their units: the ruler and
// square in millimetres, the bar in inches.
void SheetCommandTest::firstPageSpeaksOneUnit() {
    QFETCH(QString, arguments);
    QFETCH(QString, unit);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("h.pdf"));
    const QuilletRun run = RunSheet(Arguments(arguments, dir.path()) << "--output" << file);
    QVERIFY2(run.finished && run.status == 0, qPrintable(run.err));
    QString text = PdfText(file, 1);
    // The scale check's marks, and a label that names the beamwidth's level, not a gain.
    for (const char* mark :
         {"Ruler: 100 mm", "0 50 100 mm", "50 x 50 mm", "must measure 50 mm", "must measure 2 in",
          "the 100 mm ruler", "(?<![\\d.])[12] in\\b", "3 dB beamwidth"}) {
        text.remove(QRegularExpression(QString::fromLatin1(mark)));
    }
    QStringList wrong;
    const auto each = [&](const QString& pattern, const auto& check) {
        QRegularExpressionMatchIterator it = QRegularExpression(pattern).globalMatch(text);
        int count = 0;
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            const QString number = match.captured(1);
            const qsizetype point = number.indexOf(QLatin1Char('.'));
            const int decimals = point < 0 ? 0 : int(number.size() - point - 1);
            if (!check(number.toDouble(), decimals, match.captured(2))) {
                wrong << match.captured(0);
            }
            ++count;
        }
        return count;
    };
    const int lengths =
        each(QStringLiteral("(\\d+(?:\\.\\d+)?) (mm|cm|in)\\b"), [&](double value, int decimals,
                                                                     const QString& found) {
            if (found != unit) {
                return false;
            }
            return unit == "in" ? decimals == 3 : decimals == 1 || (value < 10 && decimals == 2);
        });
    QVERIFY(lengths >= 8);
    QVERIFY(each(QStringLiteral("(\\d+(?:\\.\\d+)?) (MHz)"),
                 [](double value, int decimals, const QString&) {
                     return value >= 1000 ? decimals == 0 : decimals <= 1;
                 }) >= 3);
    QVERIFY(each(QStringLiteral("(\\d+(?:\\.\\d+)?) (\u03a9)"),
                 [](double, int decimals, const QString&) { return decimals == 0; }) >= 2);
    QVERIFY(each(QStringLiteral("(\\d+(?:\\.\\d+)?) (dBi?)\\b"),
                 [](double, int decimals, const QString&) { return decimals == 1; }) >= 3);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", ")) + "\n" + text));
    // The axial ratio in decibels; the design rule's gain and the conductor's length once.
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("Axial ratio \\d+\\.\\d dB"))));
    QCOMPARE(text.count(QLatin1String("Gain (design-rule estimate)")), 1);
    QVERIFY(!text.contains(QLatin1String("Estimated gain")));
    QVERIFY(!text.contains(QLatin1String("Conductor length")));
}

// With --simulate --tune the sheet draws and states the section nec2c refined, the one that
// "report --simulate --tune" gives for the same design, not the formula's.
void SheetCommandTest::tuneDrawsTheRefinedSection() {
    if (QStandardPaths::findExecutable(QStringLiteral("nec2c")).isEmpty()) {
        QSKIP("nec2c is not installed (Debian package nec2c)");
    }
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("tuned.pdf"));
    const QStringList model{QStringLiteral("--simulate"), QStringLiteral("--tune")};
    QuilletRun run = RunSheet(QStringList(model) << "--sweep"
                                                 << "2400:2450:3"
                                                 << "--output" << file);
    QVERIFY2(run.finished && run.status == 0, qPrintable(run.err));
    run = quillet::testing::RunQuilletProgram(QStringList{QStringLiteral("report")} + model +
                                                  QStringList{QStringLiteral("--json")},
                                              {QStringLiteral("LC_ALL=C.UTF-8")}, {}, kTimeoutMs);
    QVERIFY2(run.finished && run.status == 0, qPrintable(run.err));
    const QJsonObject tuned = QJsonDocument::fromJson(run.out.toUtf8())
                                  .object()[QLatin1String("simulation")]
                                  .toObject()[QLatin1String("tuning")]
                                  .toObject()[QLatin1String("tuned")]
                                  .toObject();
    const double h = tuned[QLatin1String("height_mm")].toDouble();
    const double turns = tuned[QLatin1String("turns")].toDouble();
    QVERIFY(h > 0 && turns > 0);
    const QString text = PdfText(file, 0);
    QVERIFY2(text.contains(QLatin1String("refined with nec2c for this very design (--tune)")),
             qPrintable(text));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("nec2c gave it SWR \\d\\.\\d\\d"))));
    const QRegularExpressionMatch post =
        QRegularExpression(QStringLiteral("the next ([0-9.]+) mm \\(h\\)")).match(text);
    const QRegularExpressionMatch low =
        QRegularExpression(QStringLiteral("along the helix circle \\(([0-9.]+)\u00b0")).match(text);
    QVERIFY(post.hasMatch() && low.hasMatch());
    QVERIFY2(std::abs(post.captured(1).toDouble() - h) <= 0.005, qPrintable(post.captured(0)));
    QVERIFY2(std::abs(low.captured(1).toDouble() - 360 * turns) <= 0.05,
             qPrintable(low.captured(0)));
}

QTEST_GUILESS_MAIN(SheetCommandTest)
#include "tst_sheetcommand.moc"
