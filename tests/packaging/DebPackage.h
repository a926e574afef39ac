// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Process.h"

#include <QDir>
#include <QString>
#include <QStringList>

namespace quillet::test {

// Makes the Debian package of the build tree with CPack in `folder`: the path of the one .deb it
// writes there, or empty with the reason in `error` when CPack fails or writes any other number
// of packages.
inline QString MakeDebPackage(const QString& folder, QString* error) {
    const ProcessResult cpack = RunTool(
        QStringLiteral(QUILLET_CPACK),
        {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
         QStringLiteral(QUILLET_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"), folder});
    if (!cpack.finished || cpack.exitCode != 0) {
        *error = Describe(QStringLiteral("cpack"), cpack);
        return {};
    }
    const QStringList debs = QDir(folder).entryList({QStringLiteral("*.deb")}, QDir::Files);
    if (debs.size() != 1) {
        *error = QStringLiteral("cpack wrote %1 packages instead of one: %2")
                     .arg(debs.size())
                     .arg(debs.join(QStringLiteral(", ")));
        return {};
    }
    return QDir(folder).filePath(debs.first());
}

} // namespace quillet::test
