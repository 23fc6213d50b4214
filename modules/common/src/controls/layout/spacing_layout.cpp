#include "common/controls/layout/spacing_layout.h"
#include "common/controls/layout/c_sized_box.h"
#include "common/controls/layout/fixed_grid_view.h"

#include <QBoxLayout>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

// ---- CSizedBox -------------------------------------------------------------------------------

QWidget* CSizedBox::box(double width, double height, QWidget* child) {
    auto* w = new QWidget;
    const int wi = int(std::lround(width));
    const int hi = int(std::lround(height));
    if (wi > 0 && hi > 0) {
        w->setFixedSize(wi, hi);
    } else if (wi > 0) {
        w->setFixedWidth(wi);
        w->setSizePolicy(QSizePolicy::Fixed, child ? QSizePolicy::Preferred : QSizePolicy::Fixed);
        if (!child) w->setFixedHeight(0);
    } else {
        w->setFixedHeight(hi);
        w->setSizePolicy(child ? QSizePolicy::Preferred : QSizePolicy::Fixed, QSizePolicy::Fixed);
        if (!child) w->setFixedWidth(0);
    }
    if (child) {
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(child);
    }
    return w;
}

// ---- SpacingRow / SpacingColumn --------------------------------------------------------------

namespace {
Qt::Alignment spacingCrossAlign(Qt::Orientation o, CrossAxisAlignment a) {
    const bool row = o == Qt::Horizontal;
    switch (a) {
        case CrossAxisAlignment::start:
            return row ? Qt::AlignTop : Qt::AlignLeft;
        case CrossAxisAlignment::end:
            return row ? Qt::AlignBottom : Qt::AlignRight;
        case CrossAxisAlignment::center:
            return row ? Qt::AlignVCenter : Qt::AlignHCenter;
        case CrossAxisAlignment::stretch:
            break;
    }
    return {};
}
}  // namespace

SpacingLinear::SpacingLinear(Qt::Orientation orientation, const std::vector<QWidget*>& children,
                             const SpacingOptions& options, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QBoxLayout(
        orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const Qt::Alignment cross = spacingCrossAlign(orientation, options.crossAxisAlignment);
    const MainAxisAlignment main = options.mainAxisAlignment;
    if (main == MainAxisAlignment::end || main == MainAxisAlignment::center ||
        main == MainAxisAlignment::spaceAround || main == MainAxisAlignment::spaceEvenly) {
        layout->addStretch(1);
    }
    for (size_t i = 0; i < children.size(); ++i) {
        if (i > 0) {
            QWidget* gap = orientation == Qt::Horizontal ? CSizedBox::box(options.spacing, 0)
                                                         : CSizedBox::box(0, options.spacing);
            layout->addWidget(gap);
            items_.push_back(gap);
            if (main == MainAxisAlignment::spaceBetween || main == MainAxisAlignment::spaceAround ||
                main == MainAxisAlignment::spaceEvenly) {
                layout->addStretch(1);
            }
        }
        layout->addWidget(children[i], 0, cross);
        items_.push_back(children[i]);
    }
    if (main == MainAxisAlignment::start || main == MainAxisAlignment::center ||
        main == MainAxisAlignment::spaceAround || main == MainAxisAlignment::spaceEvenly) {
        layout->addStretch(1);
    }
    const QSizePolicy::Policy mainPolicy =
        options.mainAxisSize == MainAxisSize::max ? QSizePolicy::Expanding : QSizePolicy::Maximum;
    if (orientation == Qt::Horizontal) {
        setSizePolicy(mainPolicy, QSizePolicy::Preferred);
    } else {
        setSizePolicy(QSizePolicy::Preferred, mainPolicy);
    }
}

ExpandedOrFlexible::ExpandedOrFlexible(QWidget* child, bool isExpanded, Qt::Orientation axis,
                                       QWidget* parent)
    : QWidget(parent), child_(child), expanded_(isExpanded) {
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(child);
    const QSizePolicy::Policy main = isExpanded ? QSizePolicy::Expanding : QSizePolicy::Maximum;
    QSizePolicy policy = axis == Qt::Horizontal ? QSizePolicy(main, QSizePolicy::Preferred)
                                                : QSizePolicy(QSizePolicy::Preferred, main);
    policy.setHorizontalStretch(axis == Qt::Horizontal ? 1 : 0);
    policy.setVerticalStretch(axis == Qt::Vertical ? 1 : 0);
    policy.setHeightForWidth(child->sizePolicy().hasHeightForWidth() || child->hasHeightForWidth());
    setSizePolicy(policy);
}

// ---- FixedGridView ---------------------------------------------------------------------------

FixedGridView::FixedGridView(int columnCount, double spacing, double runSpacing,
                             ItemsBuilder itemsBuilder, QWidget* parent)
    : QWidget(parent),
      columnCount_(std::max(1, columnCount)),
      spacing_(spacing),
      runSpacing_(runSpacing),
      builder_(std::move(itemsBuilder)) {
    QSizePolicy p(QSizePolicy::Expanding, QSizePolicy::Preferred);
    p.setHeightForWidth(true);
    setSizePolicy(p);
}

double FixedGridView::itemWidth(double width, int columnCount, double spacing) {
    const int n = std::max(1, columnCount);
    return std::max(0.0, (width - (n - 1) * spacing) / n);
}

void FixedGridView::rebuild(double width) {
    for (QWidget* w : items_) delete w;
    items_.clear();
    lastItemWidth_ = itemWidth(width, columnCount_, spacing_);
    if (builder_) items_ = builder_(lastItemWidth_);
    for (QWidget* w : items_) {
        w->setParent(this);
        w->show();
    }
    builtWidth_ = width;
}

int FixedGridView::place(double width, bool apply) const {
    const double itemW = itemWidth(width, columnCount_, spacing_);
    double x = 0;
    double y = 0;
    double rowH = 0;
    bool rowHasItems = false;
    for (QWidget* w : items_) {
        const QSize hint = w->sizeHint().expandedTo(w->minimumSize());
        const double wWidth =
            (w->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag) || hint.width() <= 0
                ? itemW
                : std::min<double>(hint.width(), width);
        if (rowHasItems && x + wWidth > width + 0.5) {
            y += rowH + runSpacing_;
            x = 0;
            rowH = 0;
            rowHasItems = false;
        }
        const int h = w->hasHeightForWidth() ? w->heightForWidth(int(wWidth)) : hint.height();
        if (apply) w->setGeometry(int(std::lround(x)), int(std::lround(y)), int(wWidth), h);
        rowH = std::max<double>(rowH, h);
        x += wWidth + spacing_;
        rowHasItems = true;
    }
    return int(std::ceil(y + rowH));
}

QSize FixedGridView::sizeHint() const {
    const double w = width() > 0 ? width() : 320;
    return QSize(int(w), heightForWidth(int(w)));
}

int FixedGridView::heightForWidth(int width) const {
    // Items are made for the width they are shown at (resizeEvent); an estimate for another width
    // reuses them rather than rebuilding during layout.
    if (builtWidth_ < 0) const_cast<FixedGridView*>(this)->rebuild(width);
    return place(width, false);
}

void FixedGridView::resizeEvent(QResizeEvent* event) {
    if (builtWidth_ != event->size().width()) rebuild(event->size().width());
    place(event->size().width(), true);
}
