// SPDX-License-Identifier: GPL-3.0-or-later
// The precompiled header of the targets that paint or show windows, and of the tests and
// benchmarks: the window-free set and the Gui, Widgets, PrintSupport, Charts and SVG headers that
// our units include most. See QtCorePch.h for what may go in.
#pragma once

#include "QtCorePch.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPen>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QSvgGenerator>
#include <QToolButton>
#include <QValueAxis>
#include <QWidget>
