// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCommandLineParser>
#include <QString>

#include <optional>

namespace quillet::cli {

// The value of an option that may be given once; nothing when it is not given. Given twice is a
// usage error.
std::optional<QString> SingleValue(const QCommandLineParser& parser, const QString& name);

// True when a flag is given; given twice is a usage error.
bool SingleFlag(const QCommandLineParser& parser, const QString& name);

// An option's number, read with "." in every locale by the program's own number reader;
// `fallback` when the option is not given. A text that is not a finite number is a usage error
// "--NAME VALUE: not a number".
double NumberOption(const QCommandLineParser& parser, const QString& name, double fallback);

} // namespace quillet::cli
