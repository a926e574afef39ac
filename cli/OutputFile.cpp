// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputFile.h"

#include "CommandLineError.h"

#include <QFileInfo>
#include <QSaveFile>

namespace quillet::cli {

namespace {

[[noreturn]] void CannotWrite(const QString& path, const QString& reason) {
    ThrowRuntimeFailure(QStringLiteral("cannot write '%1': %2").arg(path, reason));
}

} // namespace

void WriteFileAtomically(const QString& path, const std::function<void(QIODevice& device)>& write) {
    if (path.isEmpty())
        ThrowUsageError(QStringLiteral("the output file name is empty"));
    // QSaveFile would fail on a folder too, but only after creating its temporary file.
    if (QFileInfo(path).isDir())
        CannotWrite(path, QStringLiteral("it is a folder"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        CannotWrite(path, file.errorString());
    // An exception from `write` leaves `file` uncommitted; its destructor removes the
    // temporary file, so nothing is left behind.
    write(file);
    // commit() flushes and closes; a write error seen on the way (a full disk) makes it fail
    // and discard the temporary file, keeping any earlier file of that name.
    if (file.error() != QFileDevice::NoError || !file.commit())
        CannotWrite(path, file.errorString());
}

} // namespace quillet::cli
