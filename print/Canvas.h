// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quillet {

// The drawing surface of the templates, in device pixels with the origin at the
// top-left corner of the printable area. Ellipse takes the bounding box; its
// right and bottom are exclusive.
class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;
};

} // namespace quillet
