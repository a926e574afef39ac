// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Canvas.h"

#include <QString>

#include <vector>

namespace quillet {

// One canvas call as data: the operation and its integer arguments (MoveTo and
// LineTo use only the first two).
struct CanvasCall {
    enum class Op { MoveTo, LineTo, Ellipse };
    Op op = Op::MoveTo;
    int a = 0;
    int b = 0;
    int c = 0;
    int d = 0;

    friend bool operator==(const CanvasCall&, const CanvasCall&) = default;
};

CanvasCall MoveToCall(int x, int y) noexcept;
CanvasCall LineToCall(int x, int y) noexcept;
CanvasCall EllipseCall(int left, int top, int right, int bottom) noexcept;

// Readable form for test failures, e.g. "LineTo(4038, 663)".
QString ToText(const CanvasCall& call);

// Keeps the calls made on it, in order, so that a drawing can be compared call
// for call or played onto another canvas later.
class RecordingCanvas final : public Canvas {
public:
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Ellipse(int left, int top, int right, int bottom) override;

    const std::vector<CanvasCall>& Calls() const noexcept { return calls_; }
    void Clear() noexcept { calls_.clear(); }
    void PlayOnto(Canvas& target) const;

private:
    std::vector<CanvasCall> calls_;
};

} // namespace quillet
