// SPDX-License-Identifier: GPL-3.0-or-later
// The precompiled header of the window-free targets: the Qt Core and standard headers that most
// of our translation units include. Qt's headers are most of what each unit parses; compiled once
// here, every target of the same build reuses them. Only headers whose contents do not depend on
// which Qt modules a target links belong here (QtTest's do, through QT_WIDGETS_LIB and friends).
#pragma once

#include <QByteArray>
#include <QChar>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineF>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QObject>
#include <QPointF>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSizeF>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>
