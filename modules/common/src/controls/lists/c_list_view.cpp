#include "common/controls/lists/c_list_view.h"

#include "common/controls/buttons/c_button.h"
#include "common/controls/feedback/c_loading.h"
#include "common/controls/images/c_icon.h"
#include "common/controls/kit/kit_activity.h"
#include "common/controls/kit/kit_input_texts.h"
#include "common/controls/layout/c_divider.h"
#include "common/controls/lists/c_refresh_indicator.h"
#include "common/controls/lists/c_scrollbar.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QWidget* listViewDefaultSeparator() {
    return new CDivider({.height = 1,
                         .color = QColor::fromRgba(0xFFEBEBEB),
                         .indent = 16,
                         .endIndent = 16,
                         .thickness = 1});
}

// The stock skeleton row: a card with a title, a subtitle and a trailing icon.
QWidget* listViewStockPlaceholder() {
    auto* card = new QWidget;
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 10, 16, 10);
    auto* texts = new QVBoxLayout;
    texts->addWidget(CText::body(QStringLiteral("The title goes here")));
    texts->addWidget(CText::caption(QStringLiteral("Subtitle here")));
    row->addLayout(texts, 1);
    row->addWidget(new CIcon(CIconSpec::glyph(MaterialIcons::star, 40)));
    return card;
}

// A caption that runs an action when tapped.
class ListViewTapText : public QWidget {
public:
    ListViewTapText(CText* text, std::function<void()> onTap) : onTap_(std::move(onTap)) {
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->addWidget(text);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
    }

private:
    std::function<void()> onTap_;
};

// The white area of the empty view.
class ListViewWhite : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::white); }
};
}  // namespace

CListView::CListView(Settings settings, QWidget* parent)
    : QWidget(parent), s_(std::move(settings)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

CListView::~CListView() = default;

void CListView::setSettings(Settings settings) {
    const int offset =
        scroll_ ? (s_.scrollDirection == Qt::Vertical ? scroll_->verticalScrollBar()->value()
                                                      : scroll_->horizontalScrollBar()->value())
                : 0;
    s_ = std::move(settings);
    rebuild();
    if (scroll_) {
        // The list keeps its place across rebuilds.
        (s_.scrollDirection == Qt::Vertical ? scroll_->verticalScrollBar()
                                            : scroll_->horizontalScrollBar())
            ->setValue(offset);
    }
}

ListViewPlan::Flags CListView::flags() const {
    ListViewPlan::Flags f;
    f.itemCount = s_.itemCount;
    f.isLast = s_.isLast;
    f.isLoading = s_.isLoading;
    f.hasError = s_.hasError;
    f.loadMoreFailed = s_.loadMoreFailed;
    f.showEmpty = s_.showEmpty;
    f.refreshing = refresh_ && refresh_->isRefreshing();
    return f;
}

std::function<void()> CListView::retryAction() {
    if (s_.onRetry) return s_.onRetry;
    if (s_.onRefresh) {
        QPointer<CListView> self(this);
        return [self] {
            if (self && self->refresh_) self->refresh_->requestRefresh();
        };
    }
    return {};
}

void CListView::rebuild() {
    body_ = ListViewPlan::body(flags());
    QWidget* view = nullptr;
    switch (body_) {
        case ListViewPlan::Body::error: {
            view =
                new CError(s_.errorMessage.value_or(KitInputTexts::errorDefault()), retryAction());
            break;
        }
        case ListViewPlan::Body::empty:
            view = buildEmpty();
            break;
        case ListViewPlan::Body::skeleton:
            view = buildSkeleton();
            break;
        case ListViewPlan::Body::list:
            view = buildList();
            break;
    }
    // The refresh wrapper stays for the life of the list, so a running refresh survives.
    if (!refresh_) {
        refresh_ = new CRefreshIndicator(nullptr, {});
        layout()->addWidget(refresh_);
    }
    bodyView_ = view;
    refresh_->setOnRefresh(s_.onRefresh);
    refresh_->setChild(new CScrollbar(view));
    if (!checkPending_) {
        checkPending_ = true;
        QPointer<CListView> self(this);
        QTimer::singleShot(0, this, [self] {
            if (!self) return;
            self->checkPending_ = false;
            // Measured once the new rows are laid out.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            self->handleLoadMore();
        });
    }
}

QWidget* CListView::buildList() {
    scroll_ = new QScrollArea;
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->viewport()->setAutoFillBackground(false);
    const bool vertical = s_.scrollDirection == Qt::Vertical;
    scroll_->setHorizontalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOff
                                                   : Qt::ScrollBarAsNeeded);
    scroll_->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget;
    inner->setAutoFillBackground(false);
    QBoxLayout* column = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(inner))
                                  : static_cast<QBoxLayout*>(new QHBoxLayout(inner));
    column->setSpacing(0);
    const EdgeInsets pad = s_.contentPadding.value_or(EdgeInsets::zero());
    column->setContentsMargins(int(pad.left), int(pad.top), int(pad.right), int(pad.bottom));
    const auto rows = ListViewPlan::rows(s_.itemCount, s_.groupBy, s_.isSorted);
    int rowNumber = 0;
    footer_ = nullptr;
    for (const auto& r : rows) {
        if (r.kind == ListViewPlan::Row::Kind::footer) {
            footer_ = buildFooter();
            if (footer_)
                column->addWidget(footer_, 0, vertical ? Qt::AlignHCenter : Qt::AlignVCenter);
            continue;
        }
        QWidget* rowView = nullptr;
        if (r.kind == ListViewPlan::Row::Kind::header) {
            rowView = buildGroupHeader(r.groupKey);
        } else {
            QWidget* item = s_.itemBuilder ? s_.itemBuilder(r.itemIndex) : new QWidget;
            item->setObjectName(QStringLiteral("list-item-%1").arg(r.itemIndex));
            if (r.headerAbove) {
                rowView = new QWidget;
                auto* l = new QVBoxLayout(rowView);
                l->setContentsMargins(0, 0, 0, 0);
                l->setSpacing(0);
                l->addWidget(buildGroupHeader(r.groupKey));
                l->addWidget(item);
            } else {
                rowView = item;
            }
        }
        if (rowView != nullptr && r.kind == ListViewPlan::Row::Kind::header) {
            rowView->setObjectName(QStringLiteral("list-item-%1").arg(rowNumber));
        }
        rowView->setAccessibleName(QStringLiteral("list-item-%1").arg(rowNumber));
        column->addWidget(rowView);
        if (r.separatorAfter) {
            column->addWidget(s_.separator ? s_.separator() : listViewDefaultSeparator());
        }
        ++rowNumber;
    }
    if (!s_.shrinkWrap) column->addStretch(1);
    scroll_->setWidget(inner);
    QScrollBar* bar = vertical ? scroll_->verticalScrollBar() : scroll_->horizontalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this] { handleLoadMore(); });
    return scroll_;
}

QWidget* CListView::buildGroupHeader(const QString& key, bool fake) {
    auto* box = new QWidget;
    auto* l = new QVBoxLayout(box);
    const EdgeInsets pad = s_.groupByPadding.value_or(EdgeInsets::only(16, 14, 16, 10));
    l->setContentsMargins(int(pad.left), int(pad.top), int(pad.right), int(pad.bottom));
    TextStyle style = s_.groupHeaderStyle.value_or(
        CTextStyle::title().withWeight(700).withColor(QColor::fromRgba(0xFF686868)));
    if (fake) style = CTextStyle::title().withWeight(700).withColor(QColor::fromRgba(0xFF686868));
    l->addWidget(new CText(key, style, {}));
    return box;
}

QWidget* CListView::buildSkeleton() {
    scroll_ = nullptr;
    footer_ = nullptr;
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setSpacing(0);
    const EdgeInsets pad = s_.contentPadding.value_or(EdgeInsets::zero());
    column->setContentsMargins(int(pad.left), int(pad.top), int(pad.right), int(pad.bottom));
    const int count = s_.groupBy ? 17 : 15;
    for (int i = 0; i < count; ++i) {
        if (s_.groupBy && (i == 0 || i == 5)) {
            column->addWidget(buildGroupHeader(QStringLiteral("Header section"), true));
            continue;
        }
        column->addWidget(s_.placeholderBuilder ? s_.placeholderBuilder()
                                                : listViewStockPlaceholder());
        if (i < count - 1)
            column->addWidget(s_.separator ? s_.separator() : listViewDefaultSeparator());
    }
    column->addStretch(1);
    // The rows keep their own height; what does not fit is cut off below.
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    area->setWidget(inner);
    return CLoading::skeleton(area, s_.isLoading);
}

QWidget* CListView::buildEmpty() {
    scroll_ = nullptr;
    footer_ = nullptr;
    auto* area = new ListViewWhite;
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(20, 0, 20, 0);
    column->setSpacing(0);
    if (!s_.shrinkWrap) column->addStretch(1);
    if (s_.emptyIcon) {
        column->addWidget(s_.emptyIcon(), 0, Qt::AlignHCenter);
        column->addSpacing(12);
    }
    column->addWidget(CText::body(s_.emptyTitle.value_or(KitInputTexts::noData()),
                                  {.textAlign = TextAlign::center, .maxLines = CText::kNoLimit}));
    if (s_.emptySubtitle) {
        column->addSpacing(12);
        column->addWidget(CText::caption(
            *s_.emptySubtitle, {.textAlign = TextAlign::center, .maxLines = CText::kNoLimit}));
    }
    if (s_.onRetry) {
        column->addSpacing(12);
        const auto retry = s_.onRetry;
        column->addWidget(CButton::custom(
                              [retry] {
                                  KitActivity::track(ActivityType::tap,
                                                     QStringLiteral("CListView.retry"));
                                  retry();
                              },
                              {.label = KitTexts::retry(), .shrink = true}),
                          0, Qt::AlignHCenter);
    }
    if (!s_.shrinkWrap) column->addStretch(1);
    return area;
}

QWidget* CListView::buildFooter() {
    switch (ListViewPlan::footer(flags())) {
        case ListViewPlan::Footer::none:
            return nullptr;
        case ListViewPlan::Footer::loading:
            return CLoading::more(s_.scrollDirection == Qt::Horizontal);
        case ListViewPlan::Footer::loadMoreError:
            break;
    }
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 10, 0, 10);
    column->setSpacing(2);
    column->addWidget(
        CText::caption(KitInputTexts::loadMoreFailed(),
                       {.color = QColor::fromRgba(0xFF686868), .textAlign = TextAlign::center}),
        0, Qt::AlignHCenter);
    if (auto retry = retryAction()) {
        column->addWidget(
            new ListViewTapText(
                CText::caption(KitTexts::retry(), {.fontWeight = 500, .color = QColor(Qt::blue)}),
                std::move(retry)),
            0, Qt::AlignHCenter);
    }
    if (s_.scrollDirection == Qt::Vertical) box->setFixedSize(200, 100);
    return box;
}

void CListView::handleLoadMore() {
    const bool attached = scroll_ && scroll_->isVisible();
    double after = 0;
    if (scroll_) {
        const QScrollBar* bar = s_.scrollDirection == Qt::Vertical ? scroll_->verticalScrollBar()
                                                                   : scroll_->horizontalScrollBar();
        after = bar->maximum() - bar->value();
    }
    if (!ListViewPlan::shouldLoadMore(flags(), bool(s_.onLoadMore), attached, after,
                                      s_.loadMoreDistance)) {
        return;
    }
    const auto cb = s_.onLoadMore;
    cb();
}
