// SPDX-License-Identifier: GPL-3.0-or-later
#include "DisplayNames.h"

namespace quillet {

QString TextWithUnit(const DesignRecord& record, const DisplayRowName& name, QChar separator) {
    QString text = DisplayText(record, name.row, separator);
    switch (name.editUnit) {
    case RowUnit::MHz:
        return text + QStringLiteral(" MHz");
    case RowUnit::Length:
        return text + QLatin1Char(' ') + QString::fromLatin1(UnitSystemKey(record));
    case RowUnit::None:
        break;
    }
    return text;
}

} // namespace quillet
