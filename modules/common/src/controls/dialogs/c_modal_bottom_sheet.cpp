#include "common/controls/dialogs/c_modal_bottom_sheet.h"

#include "common/controls/bars/bottom_action_bar.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/images/c_icon.h"
#include "common/controls/kit/kit_activity.h"
#include "common/controls/layout/c_divider.h"
#include "common/controls/navigation/window_host.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
constexpr char32_t kSheetGlyphClose = 0xe5cd;

class SheetCloseButton : public QWidget {
public:
    explicit SheetCloseButton(std::function<void()> onTap) : onTap_(std::move(onTap)) {
        setFixedSize(48, 48);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(QStringLiteral("close"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        CIconSpec::glyph(kSheetGlyphClose, 24, QColor::fromRgba(KitColors::nearBlack))
            .paint(&p, QRectF(12, 12, 24, 24));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) onTap_();
    }

private:
    std::function<void()> onTap_;
};

// A scroll area as tall as its content (the route limits the sheet's height).
class SheetScrollArea : public QScrollArea {
public:
    SheetScrollArea() {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setAutoFillBackground(false);
        // The kit's scrollbar: 5 thick, rounded 10.
        verticalScrollBar()->setStyleSheet(QStringLiteral(
            "QScrollBar:vertical { width: 5px; background: transparent; margin: 0; }"
            "QScrollBar::handle:vertical { background: rgba(0,0,0,90); border-radius: 2px;"
            " min-height: 20px; }"
            "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"));
    }
    QSize sizeHint() const override {
        QWidget* w = widget();
        if (!w) return QScrollArea::sizeHint();
        const int width = std::max(1, viewport()->width());
        const int h = w->hasHeightForWidth() ? w->heightForWidth(width) : w->sizeHint().height();
        return {w->sizeHint().width(), std::max(0, h)};
    }
    QSize minimumSizeHint() const override { return {0, 0}; }
};
}  // namespace

CModalBottomSheet::CModalBottomSheet(CModalBottomSheetFields fields, QWidget* parent)
    : QWidget(parent), f_(std::move(fields)) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    auto* header = new QWidget;
    auto* hl = new QHBoxLayout(header);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->setSpacing(0);
    if (f_.title) {
        auto* box = new QWidget;
        auto* bl = new QHBoxLayout(box);
        bl->setContentsMargins(12, 12, 12, 12);
        title_ = CText::title(*f_.title, {.textAlign = f_.titleAlign,
                                          .maxLines = f_.titleMaxLines,
                                          .overflow = TextOverflow::ellipsis});
        title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        bl->addWidget(title_);
        hl->addWidget(box, 1);
    } else {
        hl->addStretch(1);
    }
    if (f_.showClose) {
        close_ = new SheetCloseButton([this] { closeSheet(); });
        hl->addWidget(close_, 0, Qt::AlignVCenter);
    }
    col->addWidget(header);
    col->addWidget(new CDivider({.height = 0}));

    auto* padded = new QWidget;
    auto* pl = new QVBoxLayout(padded);
    pl->setContentsMargins(f_.padding.toMargins());
    if (f_.child) pl->addWidget(f_.child);
    scroll_ = new SheetScrollArea;
    scroll_->setWidget(padded);
    padded->setAutoFillBackground(false);  // setWidget turns it on: the sheet's white shows
    col->addWidget(scroll_, 1);

    if (f_.leftButton && f_.rightButton) {
        bar_ = new BottomActionBar({.secondaryButton = f_.leftButton,
                                    .primaryButton = f_.rightButton,
                                    .padding = EdgeInsets::all(16),
                                    .spacing = 16,
                                    .autoClose = true});
        col->addWidget(bar_);
    } else {
        // One button alone shows no bar.
        delete f_.leftButton;
        delete f_.rightButton;
        f_.leftButton = f_.rightButton = nullptr;
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QCoro::Task<QVariant> CModalBottomSheet::show(QWidget* context, CModalBottomSheet* sheet,
                                              BottomSheetRouteOptions options) {
    Navigator* nav = Navigator::maybeOf(context);
    if (!nav) {
        WindowHost* host = WindowHost::resolve(context);
        nav = host ? host->navigator() : nullptr;
    }
    if (!nav) {
        delete sheet;
        co_return QVariant();
    }
    co_return co_await nav->showBottomSheet(sheet, std::move(options));
}

void CModalBottomSheet::closeSheet() {
    KitActivity::track(ActivityType::tap, QStringLiteral("CModalBottomSheet.close"));
    Route* route = Route::of(this);
    if (route && route->navigator()) route->navigator()->removeRoute(route);
}

QSize CModalBottomSheet::sizeHint() const {
    return layout()->sizeHint();
}

void CModalBottomSheet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(CBorderRadius::circular(8).top().path(QRectF(rect())), Qt::white);
}

void CModalBottomSheet::mousePressEvent(QMouseEvent*) {
    ViewUtils::hideKeyboard(this);
}
