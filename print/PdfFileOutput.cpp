// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfFileOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace quillet {

namespace {

// The tail that Qt's PDF engine writes last: "startxref", the offset of the
// cross-reference table, "%%EOF". A file cut short by a failed write lacks it, or
// points to a table that is not there.
bool IsCompletePdf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const qint64 size = file.size();
    constexpr qint64 kTail = 64;
    if (size < kTail || !file.seek(size - kTail)) {
        return false;
    }
    const QByteArray tail = file.read(kTail);
    const qsizetype start = tail.lastIndexOf("startxref\n");
    if (start < 0 || !tail.endsWith("%%EOF\n")) {
        return false;
    }
    bool ok = false;
    const qint64 table =
        tail.mid(start + 10, tail.size() - 6 - (start + 10)).trimmed().toLongLong(&ok);
    return ok && table > 0 && table < size && file.seek(table) && file.read(4) == "xref";
}

// Written data can still be lost when the file system runs out of room only as
// it stores the blocks; fsync reports that.
bool SyncToDisk(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && ::fsync(file.handle()) == 0;
}

// The permissions a newly created file gets: 0666 less the process's umask.
QFileDevice::Permissions NewFilePermissions() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t mode = 0666 & ~mask;
    QFileDevice::Permissions permissions;
    const std::pair<mode_t, QFileDevice::Permission> bits[] = {
        {S_IRUSR, QFileDevice::ReadOwner}, {S_IWUSR, QFileDevice::WriteOwner},
        {S_IRGRP, QFileDevice::ReadGroup}, {S_IWGRP, QFileDevice::WriteGroup},
        {S_IROTH, QFileDevice::ReadOther}, {S_IWOTH, QFileDevice::WriteOther}};
    for (const auto& bit : bits) {
        if ((mode & bit.first) != 0) {
            permissions |= bit.second;
        }
    }
    return permissions;
}

} // namespace

PdfFileOutput::~PdfFileOutput() {
    Discard();
}

bool PdfFileOutput::Open(const QString& target) {
    Discard();
    target_ = target;
    failureReason_.clear();
    const QFileInfo info(target);
    // Hidden, and ending in .pdf so that QPrinter keeps writing PDF to it.
    QTemporaryFile file(info.dir().filePath(QStringLiteral(".%1.XXXXXX.pdf").arg(info.fileName())));
    file.setAutoRemove(false);
    if (!file.open()) {
        return false;
    }
    temporary_ = file.fileName();
    return true;
}

bool PdfFileOutput::Commit() {
    if (temporary_.isEmpty()) {
        return false;
    }
    const QFileInfo target(target_);
    const QFileDevice::Permissions permissions =
        target.exists() ? QFile::permissions(target_) : NewFilePermissions();
    if (!IsCompletePdf(temporary_) || !SyncToDisk(temporary_)) {
        const QStorageInfo storage(target.absolutePath());
        if (storage.isValid() && storage.bytesAvailable() == 0) {
            failureReason_ = QStringLiteral("the disk is full");
        }
        Discard();
        return false;
    }
    // rename(2) replaces an earlier file in one step; QFile::rename would not
    // replace it at all.
    if (!QFile::setPermissions(temporary_, permissions) ||
        std::rename(QFile::encodeName(temporary_).constData(),
                    QFile::encodeName(target_).constData()) != 0) {
        Discard();
        return false;
    }
    temporary_.clear();
    return true;
}

void PdfFileOutput::Discard() noexcept {
    if (!temporary_.isEmpty()) {
        QFile::remove(temporary_);
        temporary_.clear();
    }
}

} // namespace quillet
