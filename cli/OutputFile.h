// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>
#include <QString>

#include <functional>

namespace quillet::cli {

// Writes `path` through QSaveFile: `write` fills a temporary file beside it, which replaces the
// target only once it is complete and flushed. On any failure (a missing or unwritable folder, a
// folder in the way, a full disk) no file is left behind, an earlier file of that name is kept,
// and CommandLineError(kRuntimeFailure) says "cannot write 'PATH': REASON". `write` may throw
// itself; the temporary file is then discarded as well.
void WriteFileAtomically(const QString& path, const std::function<void(QIODevice& device)>& write);

} // namespace quillet::cli
