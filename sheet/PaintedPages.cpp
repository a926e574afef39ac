// SPDX-License-Identifier: GPL-3.0-or-later
// The build sheet's painted pages: the heading and the common footer as items, the rest left to
// a painting that the PDF writer calls.
#include "BuildSheet.h"
#include "SheetMarks.h"

#include <utility>

namespace quillet {

namespace {

constexpr double kLineSpacing = 1.4;
// Between the heading's last line and the painted area.
constexpr double kHeadingGapMm = 4;

} // namespace

void BuildSheet::AppendPaintedPage(const QStringList& heading, const QString& label,
                                   PagePainting painting) {
    painted_.push_back({heading, label, std::move(painting)});
}

const PagePainting* BuildSheet::Painting(int index) const noexcept {
    const int painted = index - PaintedStart();
    if (painted < 0 || painted >= int(painted_.size())) {
        return nullptr;
    }
    return &painted_[std::size_t(painted)].painting;
}

QRectF BuildSheet::PaintedArea(int index) const {
    const PaintedPage& painted = painted_.at(std::size_t(index - PaintedStart()));
    const double lines = painted.heading.isEmpty() ? 0 : double(painted.heading.size() - 1);
    const double heading = kTitleTextMm * kLineSpacing + lines * kBodyTextMm * kLineSpacing;
    return PrintableArea(paper_).adjusted(0, heading + kHeadingGapMm, 0, -kFooterMm);
}

SheetPage BuildSheet::PaintedPageFrame(int index) const {
    const PaintedPage& painted = painted_.at(std::size_t(index - PaintedStart()));
    SheetPage page{paper_.size, QRectF(), {}, {}};
    const QRectF printable = PrintableArea(paper_);
    double baseline = printable.top() + kTitleTextMm;
    for (qsizetype line = 0; line < painted.heading.size(); ++line) {
        const bool title = line == 0;
        if (!title) {
            baseline += kBodyTextMm * kLineSpacing;
        }
        page.items.emplace_back(SheetText{QPointF(printable.left(), baseline),
                                          painted.heading[line], title ? kTitleTextMm : kBodyTextMm,
                                          TextAlign::Left, title});
    }
    AddFooter(page, painted.label, index, false);
    return page;
}

} // namespace quillet
