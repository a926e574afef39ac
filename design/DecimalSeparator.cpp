// SPDX-License-Identifier: GPL-3.0-or-later
#include "DecimalSeparator.h"

#include <QLocale>
#include <QString>

namespace quillet {

QChar RegionalDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    // The reader and the number texts work with one UTF-16 unit. A separator
    // that needs more (none does in the locale data today) cannot be written
    // whole, so it is treated like a missing one. A digit, sign, blank or
    // exponent letter would make texts ambiguous, so those are refused too.
    if (point.size() != 1) {
        return u'.';
    }
    const QChar c = point.front();
    const bool clashes =
        (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u' ' || c == u'e' || c == u'E';
    return clashes ? QChar(u'.') : c;
}

} // namespace quillet
