// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quillet {

// Where a print to a PDF file is written: a temporary file beside the chosen one,
// which takes the chosen name only once it holds a complete PDF. Qt's PDF engine
// does not report failed writes, so a full disk would otherwise leave an empty or
// cut-off file in place of the user's earlier one.
class PdfFileOutput final {
public:
    PdfFileOutput() = default;
    ~PdfFileOutput();
    PdfFileOutput(const PdfFileOutput&) = delete;
    PdfFileOutput& operator=(const PdfFileOutput&) = delete;

    // Reserves the temporary file beside `target`; false when its folder cannot
    // hold one (removed, read-only, no inode left).
    bool Open(const QString& target);
    const QString& Target() const { return target_; }
    const QString& TemporaryPath() const { return temporary_; }

    // Puts the finished PDF in the target's place, with the target's permissions
    // when it existed. False when the PDF is incomplete or cannot be stored; the
    // temporary file is then removed and an earlier target stays as it was.
    bool Commit();
    // Removes the temporary file; the target stays as it was.
    void Discard() noexcept;

    // Why the last Commit failed, for the report, when the system can say more than
    // "cannot write"; empty otherwise.
    const QString& FailureReason() const { return failureReason_; }

private:
    QString target_;
    QString temporary_;
    QString failureReason_;
};

} // namespace quillet
