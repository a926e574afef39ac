// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace quillet::test {

struct ProcessResult {
    bool started = false;
    bool finished = false;
    int exitCode = -1;
    QString output; // standard output and standard error, interleaved
};

// Runs a tool to its end, or gives up after the bound so that a stuck tool fails the test
// instead of hanging it.
inline ProcessResult
RunTool(const QString& program, const QStringList& arguments, int boundMs = 300'000,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ProcessResult result;
    result.started = process.waitForStarted(30'000);
    if (!result.started) {
        return result;
    }
    result.finished = process.waitForFinished(boundMs);
    if (!result.finished) {
        process.kill();
        process.waitForFinished(30'000);
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromLocal8Bit(process.readAll());
    return result;
}

inline QString Describe(const QString& program, const ProcessResult& result) {
    if (!result.started) {
        return program + QStringLiteral(" could not be started (is it installed?)");
    }
    return program + QStringLiteral(" ended with %1:\n").arg(result.exitCode) + result.output;
}

} // namespace quillet::test
