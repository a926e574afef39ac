// SPDX-License-Identifier: GPL-3.0-or-later
// Sweeps nec2c over the design range and writes the gain table that nec/GainTable.cpp
// interpolates, or checks that table against fresh runs at random designs between its rows.
//
//   quillet-gain-sweep table FILE.cpp [CACHE]  write the table (nec/GainTableData.cpp)
//   quillet-gain-sweep check COUNT SEED [fine] [CACHE]
//                                              compare the table with COUNT fresh runs, anywhere
//                                              in the range or only where the beam splits
//
// CACHE, a text file of one finished run a line, lets an interrupted or refined sweep (or a
// check of a changed table) reuse the runs it already has; without it every design is run.
//
// scripts/gain-table.sh builds and runs it. Every design is the default model of "quillet nec"
// (disc backplane of G ratio 1, wire of a hundredth of the wavelength, 16 segments a turn) at
// 3000 MHz, where a wavelength is 10 cm and that wire exactly 1 mm. Gains in dBi do not depend
// on the frequency when every length scales with the wavelength.
#include "BeamSplit.h"
#include "DesignChoices.h"
#include "GainGrid.h"
#include "GainTable.h"
#include "NecDeck.h"
#include "NecFigures.h"
#include "NecOutput.h"
#include "NecRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

using namespace quillet;

namespace {

// Two runs at a time: the machines this runs on are shared.
constexpr unsigned kJobs = 2;
constexpr double kFrequencyMHz = 3000;
constexpr double kWavelengthCm = 10;

// The grids. The whole range: Clambda finer towards the top of the range, where the gain along
// the axis falls as the beam begins to split; turns every turn where a turn more changes the gain
// most. Over Slambda's narrow range the gain is close to linear there (10 log Slambda bends by
// 0.05 dB).
//
// Long helices high in Clambda need more. Above Clambda 1.1 the beam splits: the axial gain
// swings by several dB from one turn to the next and bends within a few hundredths of Clambda
// or Slambda (at 25 turns, Slambda 0.2126, it falls from 15.2 dBi at Clambda 1.10 to 8.7 at
// 1.21 and rises to 11.0 at 1.26); and between Clambda 0.93 and 1.05 a helix of 20 turns or
// more peaks and bends faster than the whole range's steps follow (errors up to 0.6 dB). From
// Clambda 0.924 and 6 turns up the fine grid takes over: every whole turn, as the window's
// turns are, so that nothing is interpolated across turns; steps of 0.014 in Clambda and about
// 0.0093 in Slambda, read with cubic weights.
struct Axes {
    std::vector<double> clambda;
    std::vector<double> slambda;
    std::vector<double> turns;
    // GainGrid::largestBendDb and GainGrid::cubic: chosen with "check" (see below).
    double largestBendDb;
    bool cubic;
};

std::vector<double> Steps(double first, double last, int intervals, int decimals) {
    std::vector<double> values;
    for (int i = 0; i <= intervals; ++i) {
        const double value = first + (last - first) * i / intervals;
        values.push_back(QString::number(value, 'f', decimals).toDouble());
    }
    return values;
}

// With even steps a bend of d leaves an error of about d / 4 halfway between neighbours (a
// parabola through three); the whole range's uneven steps are less kind. "check 24 19": of 24
// random designs the whole grid alone, trusted to bends of 0.8 dB, held at 16 and erred there by
// at most 0.33 dB; at the other 8 it erred by up to 1.8 dB. Where the fine grid takes over, the
// whole grid is not read.
const Axes kWhole{{0.75, 0.81, 0.93, 1.05, 1.10, 1.14, 1.18, 1.22, 1.28, 1.33},
                  {0.2126, 0.2867},
                  {1, 2, 3, 4, 5, 6, 8, 10, 13, 16, 20, 25, 32, 40},
                  0.8,
                  false};
// The fine grid's cells bend by at most 1.5 dB. "check 300 7 fine": with cubic weights (and a
// parabola in the end cells) the table errs by 0.015 dB on average and at most 0.20 dB; linear
// weights erred by up to 0.39 dB above Clambda 1.05 (0.04 dB on average). Trusted to bends of
// 2 dB, it holds everywhere.
const Axes kFine{Steps(0.924, 1.33, 29, 3), Steps(0.2126, 0.2867, 8, 4), Steps(6, 40, 34, 0), 2.0,
                 true};

struct Point {
    double clambda;
    double slambda;
    double turns;
};

struct Result {
    nec::BeamPeak beam;
    double averagePowerGain = 0;
};

DesignRecord DesignAt(const Point& point) {
    DesignRecord record;
    SetDefaults(record);
    record.FrequencyMHz = kFrequencyMHz;
    record.Diameter[0] = point.clambda * kWavelengthCm / kPi;
    record.SlambdaValue = point.slambda;
    record.Turns = point.turns;
    record.GRatio = 1;
    SetHand(record, Hand::Right);
    Recalculate(record);
    return record;
}

Result Simulate(const Point& point) {
    const DesignRecord record = DesignAt(point);
    const nec::NecOutput output = nec::ParseNecOutput(nec::RunNec2c(nec::NecDeck(record, {})));
    const nec::NecFigures figures = nec::FiguresOf(output, 0);
    return {{figures.axialGainDbi, figures.peakGainDbi, figures.peakThetaDeg},
            output.averagePowerGain};
}

QString Key(const Point& p) {
    return QStringLiteral("%1 %2 %3")
        .arg(p.clambda, 0, 'g', 10)
        .arg(p.slambda, 0, 'g', 10)
        .arg(p.turns, 0, 'g', 10);
}

// The runs a cache file holds, by Key.
std::map<QString, Result> ReadCache(const QString& path) {
    std::map<QString, Result> cache;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return cache;
    }
    while (!file.atEnd()) {
        const QStringList f = QString::fromUtf8(file.readLine()).split(QLatin1Char(' '));
        if (f.size() == 7) {
            cache[f.mid(0, 3).join(QLatin1Char(' '))] = {
                {f[3].toDouble(), f[4].toDouble(), f[5].toDouble()}, f[6].toDouble()};
        }
    }
    return cache;
}

// Runs every point that the cache does not hold, kJobs at a time, and adds each to the cache
// as it finishes; a failed run ends the program with nec2c's own words.
std::vector<Result> SimulateAll(const std::vector<Point>& points, const QString& cachePath = {}) {
    std::vector<Result> results(points.size());
    const std::map<QString, Result> cache = ReadCache(cachePath);
    std::vector<std::size_t> todo;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto hit = cache.find(Key(points[i]));
        if (hit != cache.end()) {
            results[i] = hit->second;
        } else {
            todo.push_back(i);
        }
    }
    std::fprintf(stderr, "%zu runs, %zu from the cache\n", points.size(),
                 points.size() - todo.size());
    QFile cacheFile(cachePath);
    if (!cachePath.isEmpty() && !cacheFile.open(QIODevice::Append | QIODevice::Text)) {
        std::fprintf(stderr, "quillet-gain-sweep: %s: %s\n", qPrintable(cachePath),
                     qPrintable(cacheFile.errorString()));
        std::exit(1);
    }
    std::mutex cacheMutex;
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::atomic<bool> failed{false};
    const auto work = [&]() {
        for (std::size_t t = next++; t < todo.size() && !failed; t = next++) {
            const std::size_t i = todo[t];
            try {
                results[i] = Simulate(points[i]);
                if (cacheFile.isOpen()) {
                    const Result& r = results[i];
                    const std::lock_guard lock(cacheMutex);
                    cacheFile.write(QStringLiteral("%1 %2 %3 %4 %5\n")
                                        .arg(Key(points[i]))
                                        .arg(r.beam.axialGainDbi, 0, 'g', 10)
                                        .arg(r.beam.peakGainDbi, 0, 'g', 10)
                                        .arg(r.beam.peakThetaDeg, 0, 'g', 10)
                                        .arg(r.averagePowerGain, 0, 'g', 10)
                                        .toUtf8());
                    cacheFile.flush();
                }
            } catch (const std::exception& error) {
                std::fprintf(stderr, "quillet-gain-sweep: %g %g %g: %s\n", points[i].clambda,
                             points[i].slambda, points[i].turns, error.what());
                failed = true;
            }
            const std::size_t count = ++done;
            if (count % 25 == 0) {
                std::fprintf(stderr, "%zu of %zu\n", count, todo.size());
            }
        }
    };
    std::vector<std::thread> workers;
    for (unsigned j = 0; j < kJobs; ++j) {
        workers.emplace_back(work);
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    if (failed) {
        std::exit(1);
    }
    return results;
}

QString Nec2cVersion() {
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(nec::FindNec2c(), {QStringLiteral("-v")});
    process.waitForFinished();
    return QString::fromUtf8(process.readAll()).trimmed();
}

QString List(const std::vector<double>& values) {
    QStringList texts;
    for (double value : values) {
        texts << QString::number(value, 'g', 10);
    }
    return texts.join(QStringLiteral(", "));
}

std::vector<Point> PointsOf(const Axes& axes) {
    std::vector<Point> points;
    for (double c : axes.clambda) {
        for (double s : axes.slambda) {
            for (double n : axes.turns) {
                points.push_back({c, s, n});
            }
        }
    }
    return points;
}

// One grid's arrays in the generated file, named k<name>Clambda ... k<name>Samples.
void WriteGrid(QTextStream& out, const QString& name, const QString& what, const Axes& axes,
               const std::vector<Point>& points, const std::vector<Result>& results) {
    out << "// " << what << "\n"
        << "constexpr double k" << name << "Clambda[] = {" << List(axes.clambda) << "};\n"
        << "constexpr double k" << name << "Slambda[] = {" << List(axes.slambda) << "};\n"
        << "constexpr double k" << name << "Turns[] = {" << List(axes.turns) << "};\n\n"
        << "// Clambda, then Slambda, then turns.\n"
        << "constexpr GainSample k" << name << "Samples[] = {\n";
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Result& r = results[i];
        out << "    {" << QString::number(r.beam.axialGainDbi, 'f', 2) << "f, "
            << QString::number(r.beam.peakGainDbi, 'f', 2) << "f, "
            << QString::number(r.beam.peakThetaDeg, 'f', 1) << "f, "
            << QString::number(r.averagePowerGain, 'f', 4) << "f}, // "
            << QString::number(points[i].clambda, 'g', 10) << ' '
            << QString::number(points[i].slambda, 'g', 10) << ' ' << points[i].turns << '\n';
    }
    out << "};\n\n";
}

int WriteTable(const QString& path, const QString& cachePath) {
    const std::vector<Point> fine = PointsOf(kFine);
    const std::vector<Point> whole = PointsOf(kWhole);
    std::vector<Point> points = fine;
    points.insert(points.end(), whole.begin(), whole.end());
    QElapsedTimer timer;
    timer.start();
    const std::map<QString, Result> cached = ReadCache(cachePath);
    const auto newRuns = std::count_if(points.begin(), points.end(), [&cached](const Point& p) {
        return cached.find(Key(p)) == cached.end();
    });
    const std::vector<Result> results = SimulateAll(points, cachePath);
    const double minutes = static_cast<double>(timer.elapsed()) / 60000;
    const QString version = Nec2cVersion();

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "quillet-gain-sweep: %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return 1;
    }
    QTextStream out(&file);
    out << "// SPDX-License-Identifier: GPL-3.0-or-later\n"
        << "// Generated by scripts/gain-table.sh (tools/GainSweep.cpp); do not edit.\n"
        << "// " << points.size() << " runs of " << version << " on the default model of "
        << "\"quillet nec\" (disc backplane of G ratio 1,\n"
        << "// wire of a hundredth of the wavelength, 16 segments a turn) at " << kFrequencyMHz
        << " MHz, " << kJobs << " at a time; this pass ran " << newRuns << " of them in "
        << QString::number(minutes, 'f', 1) << " minutes, the rest came from the cache.\n"
        << "// Each row: axial gain dBi, peak gain dBi, peak angle from the axis in degrees, "
           "nec2c's average power gain.\n"
        << "#include \"GainGrid.h\"\n\n"
        << "namespace quillet::nec {\n\nnamespace {\n\n";
    const auto fineEnd = results.begin() + static_cast<std::ptrdiff_t>(fine.size());
    WriteGrid(out, QStringLiteral("Fine"),
              QStringLiteral("Long helices high in Clambda: every turn, fine steps."), kFine, fine,
              {results.begin(), fineEnd});
    WriteGrid(out, QStringLiteral("Whole"), QStringLiteral("The whole range."), kWhole, whole,
              {fineEnd, results.end()});
    out << "} // namespace\n\n"
        << "std::span<const GainGrid> SweptGainGrids() noexcept {\n"
        << "    static const GainGrid grids[] = {\n"
        << "        {kFineClambda, kFineSlambda, kFineTurns, "
           "kFineSamples, \""
        << version << "\", " << kFine.largestBendDb << ", " << (kFine.cubic ? "true" : "false")
        << "},\n"
        << "        {kWholeClambda, kWholeSlambda, kWholeTurns, kWholeSamples, \"" << version
        << "\", " << kWhole.largestBendDb << ", " << (kWhole.cubic ? "true" : "false")
        << "}};\n    return grids;\n}\n\n"
        << "} // namespace quillet::nec\n";
    out.flush();
    if (!file.commit()) {
        std::fprintf(stderr, "quillet-gain-sweep: %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return 1;
    }
    std::printf("%zu runs in %.1f minutes\n", points.size(), minutes);
    return 0;
}

// Random designs anywhere in the range of `axes`, turns whole as the window has them.
int Check(int count, unsigned seed, const Axes& axes, const QString& cachePath) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> clambda(axes.clambda.front(), axes.clambda.back());
    std::uniform_real_distribution<double> slambda(axes.slambda.front(), axes.slambda.back());
    std::uniform_int_distribution<int> turns(static_cast<int>(axes.turns.front()),
                                             static_cast<int>(axes.turns.back()));
    std::vector<Point> points;
    points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        points.push_back({clambda(random), slambda(random), static_cast<double>(turns(random))});
    }
    const std::vector<Result> results = SimulateAll(points, cachePath);
    double worst = 0;
    double worstTrusted = 0;
    std::printf("clambda slambda turns table_dbi nec2c_dbi difference_db split_table split_nec "
                "holds\n");
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        const auto estimate = nec::NecGainEstimate(p.clambda, p.slambda, p.turns);
        const double table = estimate ? estimate->axialGainDbi : 0;
        const double difference = table - results[i].beam.axialGainDbi;
        const bool holds = estimate && estimate->holds;
        worst = std::max(worst, std::abs(difference));
        if (holds) {
            worstTrusted = std::max(worstTrusted, std::abs(difference));
        }
        std::printf("%.4f %.4f %2.0f %6.2f %6.2f %+5.2f %d %d %d\n", p.clambda, p.slambda, p.turns,
                    table, results[i].beam.axialGainDbi, difference,
                    estimate && estimate->beamSplits ? 1 : 0,
                    nec::BeamSplits(results[i].beam) ? 1 : 0, holds ? 1 : 0);
    }
    std::printf("largest difference %.2f dB, where the table holds %.2f dB\n", worst, worstTrusted);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if ((args.size() == 3 || args.size() == 4) && args[1] == QLatin1String("table")) {
        return WriteTable(args[2], args.value(3));
    }
    if (args.size() >= 4 && args.size() <= 6 && args[1] == QLatin1String("check")) {
        const bool fine = args.value(4) == QLatin1String("fine");
        return Check(args[2].toInt(), args[3].toUInt(), fine ? kFine : kWhole,
                     args.value(fine ? 5 : 4));
    }
    std::fprintf(stderr, "usage: quillet-gain-sweep table FILE.cpp [CACHE] | "
                         "check COUNT SEED [fine] [CACHE]\n");
    return 2;
}
