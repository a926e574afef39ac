// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DesignRecord.h"

#include <QChar>
#include <QString>
#include <QStringView>

#include <optional>

namespace quillet {

// The six numeric inputs, one entry rule each.
enum class EntryField { Frequency, Diameter, Length, Turns, Slambda, GRatio };

// What the window does after a rule ran: put `message` (when there is one) into
// the status text, then redisplay with KeepStatus = message.has_value().
struct EntryOutcome {
    std::optional<QString> message;
};

// Runs the entry rule of `field` on the edit's `text`. `modified` is the edit's
// Modified flag. Gives nothing when the rule does nothing at all (an unchanged
// edit, except the frequency, which always redisplays). FloatError from the
// reader or the recalculation passes through: the rule then does not complete
// and nothing is redisplayed.
std::optional<EntryOutcome> CommitEntry(EntryField field, DesignRecord& record, bool modified,
                                        QStringView text, QChar separator);

// The radio groups: the selected item's index sets the field.
void SelectUnitSystem(DesignRecord& record, int itemIndex) noexcept;
void SelectChirality(DesignRecord& record, int itemIndex) noexcept;

} // namespace quillet
