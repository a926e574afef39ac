// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordingCanvas.h"

namespace quillet {

CanvasCall MoveToCall(int x, int y) noexcept {
    return {CanvasCall::Op::MoveTo, x, y, 0, 0};
}

CanvasCall LineToCall(int x, int y) noexcept {
    return {CanvasCall::Op::LineTo, x, y, 0, 0};
}

CanvasCall EllipseCall(int left, int top, int right, int bottom) noexcept {
    return {CanvasCall::Op::Ellipse, left, top, right, bottom};
}

QString ToText(const CanvasCall& call) {
    switch (call.op) {
    case CanvasCall::Op::MoveTo:
        return QStringLiteral("MoveTo(%1, %2)").arg(call.a).arg(call.b);
    case CanvasCall::Op::LineTo:
        return QStringLiteral("LineTo(%1, %2)").arg(call.a).arg(call.b);
    case CanvasCall::Op::Ellipse:
        break;
    }
    return QStringLiteral("Ellipse(%1, %2, %3, %4)")
        .arg(call.a)
        .arg(call.b)
        .arg(call.c)
        .arg(call.d);
}

void RecordingCanvas::MoveTo(int x, int y) {
    calls_.push_back(MoveToCall(x, y));
}

void RecordingCanvas::LineTo(int x, int y) {
    calls_.push_back(LineToCall(x, y));
}

void RecordingCanvas::Ellipse(int left, int top, int right, int bottom) {
    calls_.push_back(EllipseCall(left, top, right, bottom));
}

void RecordingCanvas::PlayOnto(Canvas& target) const {
    for (const CanvasCall& call : calls_) {
        switch (call.op) {
        case CanvasCall::Op::MoveTo:
            target.MoveTo(call.a, call.b);
            break;
        case CanvasCall::Op::LineTo:
            target.LineTo(call.a, call.b);
            break;
        case CanvasCall::Op::Ellipse:
            target.Ellipse(call.a, call.b, call.c, call.d);
            break;
        }
    }
}

} // namespace quillet
