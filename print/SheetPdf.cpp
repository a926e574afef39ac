// SPDX-License-Identifier: GPL-3.0-or-later
#include "SheetPdf.h"

#include "ExactPageBoxDevice.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <stdexcept>

namespace quillet {

namespace {

// Fine enough that Qt's whole device units never show: a line lands within 0.02 mm.
constexpr int kResolution = 1200;
constexpr double kPointsPerMm = 72 / 25.4;
constexpr double kDashMm = 3;
constexpr double kGapMm = 2;

QPageLayout ExactLayout(QSizeF paperMm) {
    // ExactMatch: a custom size near a standard one must not be snapped to it.
    return QPageLayout(QPageSize(paperMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
}

class SheetPainter final {
public:
    SheetPainter(QPainter& painter, QPaintDevice& device, QTransform toDevice)
        : painter_(painter), device_(device), toDevice_(toDevice) {}

    void Draw(const SheetPage& page) {
        if (!page.clipped.empty()) {
            painter_.save();
            painter_.setTransform(toDevice_);
            painter_.setClipRect(page.clip);
            for (const SheetItem& item : page.clipped) {
                std::visit([this](const auto& shape) { Draw(shape); }, item);
            }
            painter_.restore();
        }
        for (const SheetItem& item : page.items) {
            std::visit([this](const auto& shape) { Draw(shape); }, item);
        }
    }

private:
    void Draw(const SheetLine& line) {
        painter_.setTransform(toDevice_);
        QPen pen(QBrush(Qt::black), line.width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        if (line.dashed) {
            pen.setDashPattern({kDashMm / line.width, kGapMm / line.width});
        }
        painter_.setPen(pen);
        painter_.drawLine(line.from, line.to);
    }

    void Draw(const SheetCircle& circle) {
        painter_.setTransform(toDevice_);
        painter_.setPen(QPen(QBrush(Qt::black), circle.width));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawEllipse(circle.centre, circle.radius, circle.radius);
    }

    // Text is set in device units with a font of the right size in points, not through the
    // millimetre scale: Qt sizes and hints glyphs badly at fractions of a point.
    void Draw(const SheetText& text) {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setStyleHint(QFont::SansSerif);
        font.setPointSizeF(text.size * kPointsPerMm);
        font.setBold(text.bold);
        const QFontMetricsF metrics(font, &device_);
        QPointF at = toDevice_.map(text.anchor);
        const double advance = metrics.horizontalAdvance(text.text);
        if (text.align == TextAlign::Centre) {
            at.rx() -= advance / 2;
        } else if (text.align == TextAlign::Right) {
            at.rx() -= advance;
        }
        painter_.resetTransform();
        painter_.setFont(font);
        painter_.setPen(Qt::black);
        painter_.drawText(at, text.text);
    }

    QPainter& painter_;
    QPaintDevice& device_;
    QTransform toDevice_;
};

} // namespace

void WriteSheetPdf(const BuildSheet& sheet, QIODevice& device) {
    const QSizeF paper = sheet.Page(0).paper;
    const QPageLayout layout = ExactLayout(paper);
    const QSizeF qtPoints = layout.fullRectPoints().size();
    const QSizeF exactPoints = paper * kPointsPerMm;

    ExactPageBoxDevice exact(device, qtPoints, exactPoints);
    exact.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&exact);
        writer.setResolution(kResolution);
        writer.setPageLayout(layout);
        writer.setCreator(QStringLiteral("Quillet"));
        writer.setTitle(QStringLiteral("Helical antenna build sheet"));

        // Qt measures the page from its whole-point bottom edge; moving the drawing by the
        // difference puts every millimetre where it belongs from the exact top edge.
        const double pixelsPerPoint = kResolution / 72.0;
        QTransform toDevice;
        toDevice.translate(0, (qtPoints.height() - exactPoints.height()) * pixelsPerPoint);
        toDevice.scale(kResolution / 25.4, kResolution / 25.4);

        QPainter painter;
        if (!painter.begin(&writer)) {
            throw std::runtime_error("cannot start the PDF");
        }
        SheetPainter sheetPainter(painter, writer, toDevice);
        for (int index = 0; index < sheet.PageCount(); ++index) {
            if (index > 0 && !writer.newPage()) {
                throw std::runtime_error("cannot start a new PDF page");
            }
            sheetPainter.Draw(sheet.Page(index));
        }
        painter.end();
    }
    exact.Finish();
    exact.close();
}

} // namespace quillet
