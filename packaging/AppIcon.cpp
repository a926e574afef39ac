// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the application icon for the desktop: a helix wound on a former, fed through a
// backplane seen edge-on, the motif of the window icon. One list of shapes feeds both the
// scalable SVG and the PNGs at the theme's fixed sizes, so the two can never drift apart.
//
// Usage: quillet_icon_art <icon-id> <output folder>
// Writes <folder>/hicolor/scalable/apps/<id>.svg and <folder>/hicolor/<n>x<n>/apps/<id>.png.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

constexpr int kCanvas = 256; // the drawing's own units; the SVG's view box
constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};

struct Shape {
    enum class Kind { Box, Wire } kind;
    std::vector<QPointF> points; // Box: top-left and bottom-right corners
    QColor fill;                 // Box only
    QColor stroke;
    double width;
};

constexpr double kAxis = 128;      // the helix axis, centre of the former
constexpr double kRadius = 74;     // helix radius as seen from the side
constexpr double kHelixStart = 58; // first turn starts just off the backplane
constexpr double kHelixEnd = 236;  // last turn ends near the tip of the former
constexpr int kTurns = 3;          // matches the window icon
constexpr int kPointsPerHalfTurn = 24;

// One half turn of the helix seen from the side: its front halves cross the former one way,
// its back halves the other, which is what makes the winding read as a helix.
Shape HalfTurn(int half, bool front) {
    const double pitch = (kHelixEnd - kHelixStart) / kTurns;
    Shape wire{Shape::Kind::Wire,
               {},
               {},
               front ? QColor(0xE0, 0x78, 0x18) : QColor(0x7A, 0x3A, 0x08),
               front ? 15.0 : 13.0};
    for (int i = 0; i <= kPointsPerHalfTurn; ++i) {
        const double t = (half + double(i) / kPointsPerHalfTurn) * std::numbers::pi;
        wire.points.emplace_back(kHelixStart + pitch * t / (2 * std::numbers::pi),
                                 kAxis - kRadius * std::cos(t));
    }
    return wire;
}

Shape Box(double left, double top, double right, double bottom, QColor fill, QColor stroke,
          double width) {
    return {Shape::Kind::Box, {{left, top}, {right, bottom}}, fill, stroke, width};
}

// Back to front: connector, backplane, the far halves of the helix, the former, the near halves.
std::vector<Shape> IconShapes() {
    const QColor outline(0x20, 0x20, 0x20);
    std::vector<Shape> shapes{
        Box(6, 100, 26, 156, QColor(0x40, 0x40, 0x40), outline, 4),
        Box(26, 10, 48, 246, QColor(0xC8, 0xC8, 0xC8), outline, 4),
        Box(37, 12, 46, 244, QColor(0x90, 0x90, 0x90), QColor(0x90, 0x90, 0x90), 0),
    };
    for (int half = 1; half < 2 * kTurns; half += 2) {
        shapes.push_back(HalfTurn(half, false));
    }
    shapes.push_back(Box(48, 116, 248, 140, QColor(0xF4, 0xEC, 0xD0), QColor(0x8A, 0x7A, 0x50), 3));
    shapes.push_back(Box(50, 129, 246, 138, QColor(0xC8, 0xB8, 0x90), QColor(0xC8, 0xB8, 0x90), 0));
    for (int half = 0; half < 2 * kTurns; half += 2) {
        shapes.push_back(HalfTurn(half, true));
    }
    return shapes;
}

QString SvgText(const std::vector<Shape>& shapes) {
    QString text;
    QTextStream out(&text);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kCanvas << "\" height=\""
        << kCanvas << "\" viewBox=\"0 0 " << kCanvas << ' ' << kCanvas << "\">\n";
    for (const Shape& shape : shapes) {
        if (shape.kind == Shape::Kind::Box) {
            const QPointF a = shape.points[0], b = shape.points[1];
            out << "  <rect x=\"" << a.x() << "\" y=\"" << a.y() << "\" width=\"" << b.x() - a.x()
                << "\" height=\"" << b.y() - a.y() << "\" fill=\"" << shape.fill.name() << '"';
            if (shape.width > 0) {
                out << " stroke=\"" << shape.stroke.name() << "\" stroke-width=\"" << shape.width
                    << '"';
            }
            out << "/>\n";
        } else {
            out << "  <polyline fill=\"none\" stroke=\"" << shape.stroke.name()
                << "\" stroke-width=\"" << shape.width
                << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" points=\"";
            for (const QPointF& p : shape.points) {
                out << QString::number(p.x(), 'f', 2) << ',' << QString::number(p.y(), 'f', 2)
                    << ' ';
            }
            out << "\"/>\n";
        }
    }
    out << "</svg>\n";
    return text;
}

QImage Raster(const std::vector<Shape>& shapes, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(double(size) / kCanvas, double(size) / kCanvas);
    // At the small sizes a wire thinner than about one and a half pixels fades into the
    // background, so the wires are drawn no thinner than that.
    const double thinnestWire = 1.5 * kCanvas / size;
    for (const Shape& shape : shapes) {
        QPen pen(shape.stroke, shape.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        if (shape.kind == Shape::Kind::Box) {
            painter.setPen(shape.width > 0 ? pen : QPen(Qt::NoPen));
            painter.setBrush(shape.fill);
            painter.drawRect(QRectF(shape.points[0], shape.points[1]));
        } else {
            pen.setWidthF(std::max(shape.width, thinnestWire));
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawPolyline(shape.points.data(), int(shape.points.size()));
        }
    }
    painter.end();
    return image;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) &&
           file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <icon-id> <output folder>\n", argv[0]);
        return 2;
    }
    const QString id = QString::fromLocal8Bit(argv[1]);
    const QString root = QString::fromLocal8Bit(argv[2]) + QStringLiteral("/hicolor/");
    const std::vector<Shape> shapes = IconShapes();
    bool ok = WriteFile(root + "scalable/apps/" + id + ".svg", SvgText(shapes).toUtf8());
    for (int size : kSizes) {
        const QString path = root + QStringLiteral("%1x%1/apps/").arg(size) + id + ".png";
        ok = ok && QDir().mkpath(QFileInfo(path).path()) && Raster(shapes, size).save(path, "PNG");
    }
    if (!ok) {
        std::fprintf(stderr, "%s: cannot write the icons below %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
