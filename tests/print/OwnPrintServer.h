// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PrivateScheduler.h"

#include <cups/cups.h>

#include <QFile>
#include <QtTest>

// Starts `scheduler` as the print server of this whole process, or skips the test case where
// none can run. It must run before anything in the process has asked CUPS for its printers, as
// CUPS keeps the server it first talked to. A macro because QSKIP and QVERIFY2 have to return
// from the test function itself.
#define QUILLET_START_OWN_PRINT_SERVER(scheduler)                                                  \
    do {                                                                                           \
        const QString unavailable = quillet::test::PrivateScheduler::Unavailable();                \
        if (!unavailable.isEmpty()) {                                                              \
            QSKIP(qPrintable("no print server of the test's own: " + unavailable));                \
        }                                                                                          \
        QString startError;                                                                        \
        QVERIFY2((scheduler).Start(&startError), qPrintable(startError));                          \
        qputenv("CUPS_SERVER", QFile::encodeName((scheduler).Server()));                           \
        cupsSetServer(nullptr);                                                                    \
    } while (false)
