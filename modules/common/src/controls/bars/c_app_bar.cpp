#include "common/controls/bars/c_app_bar.h"

#include "common/controls/bars/c_app_bar_action.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/images/c_icon.h"
#include "common/controls/kit/kit_activity.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/app_dimen.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr char32_t kAppBarGlyphArrowBack = 0xe5c4;
constexpr char32_t kAppBarGlyphClose = 0xe5cd;

// The white back arrow or close cross, 48 square.
class AppBarBackButton : public QWidget {
public:
    AppBarBackButton(bool close, QColor color, std::function<void()> onTap)
        : close_(close), color_(color), onTap_(std::move(onTap)) {
        setFixedSize(48, 48);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setAccessibleName(close ? QStringLiteral("close") : QStringLiteral("back"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (pressed_) {
            QColor c = color_;
            c.setAlphaF(0.2);
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawEllipse(QRectF(rect()).adjusted(4, 4, -4, -4));
        }
        CIconSpec::glyph(close_ ? kAppBarGlyphClose : kAppBarGlyphArrowBack, 24, color_)
            .paint(&p, QRectF(12, 12, 24, 24));
    }
    void mousePressEvent(QMouseEvent* e) override {
        pressed_ = e->button() == Qt::LeftButton;
        update();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const bool tap = pressed_ && rect().contains(e->position().toPoint());
        pressed_ = false;
        update();
        if (tap) onTap_();
    }

private:
    bool close_;
    QColor color_;
    std::function<void()> onTap_;
    bool pressed_ = false;
};
}  // namespace

CAppBar::CAppBar(CAppBarFields fields, QWidget* parent) : QWidget(parent), f_(std::move(fields)) {
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (f_.flexibleSpace) {
        f_.flexibleSpace->setParent(this);
        f_.flexibleSpace->lower();
    }
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(0);

    leadingSlot_ = new QWidget;
    auto* ll = new QHBoxLayout(leadingSlot_);
    ll->setContentsMargins(0, 0, 0, 0);
    row_->addWidget(leadingSlot_);

    titleArea_ = new QWidget;
    titleArea_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* tl = new QHBoxLayout(titleArea_);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(0);
    if (f_.titleWidget) {
        title_ = f_.titleWidget;
    } else if (f_.searchBar) {
        title_ = f_.searchBar;
    } else {
        title_ = CText::body(f_.title.value_or(QString()),
                             {.color = f_.foregroundColor.value_or(QColor(Qt::white)),
                              .textAlign = f_.centerTitle ? TextAlign::center : TextAlign::left,
                              .overflow = TextOverflow::ellipsis});
        title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    tl->addWidget(title_, 1, f_.centerTitle ? Qt::AlignCenter : Qt::AlignVCenter);
    row_->addWidget(titleArea_, 1);

    actionsBox_ = new QWidget;
    auto* al = new QHBoxLayout(actionsBox_);
    al->setContentsMargins(0, 0, 0, 0);
    al->setSpacing(0);
    for (CAppBarElement* a : f_.actions) al->addWidget(a, 0, Qt::AlignVCenter);
    row_->addWidget(actionsBox_);
    refreshForContext();
}

CAppBar::~CAppBar() = default;

void CAppBar::refreshForContext() {
    const bool canGoBack = !ViewUtils::isFirstRoute(this) && Navigator::maybeOf(this);
    const bool tablet = AppDimen::current().isTablet();
    const bool close = tablet && ViewUtils::isInDialog(this);
    if (lastCanGoBack_ == canGoBack && lastClose_ == close && lastTablet_ == tablet) return;
    lastCanGoBack_ = canGoBack;
    lastClose_ = close;
    lastTablet_ = tablet;

    // Leading.
    auto* ll = static_cast<QHBoxLayout*>(leadingSlot_->layout());
    if (back_) {
        delete back_;
        back_ = nullptr;
    }
    backIsClose_ = false;
    if (f_.leading) {
        if (f_.leading->parentWidget() != leadingSlot_) ll->addWidget(f_.leading);
    } else if (canGoBack) {
        backIsClose_ = close;
        back_ = new AppBarBackButton(close, f_.foregroundColor.value_or(QColor(Qt::white)),
                                     [this] { onPop(); });
        ll->addWidget(back_, 0, Qt::AlignCenter);
    }
    const bool hasLeading = f_.leading || back_;
    if (f_.leadingWidth) {
        leadingSlot_->setFixedWidth(hasLeading ? int(*f_.leadingWidth) : 0);
    } else {
        leadingSlot_->setFixedWidth(hasLeading ? 56 : 0);
    }
    leadingSlot_->setVisible(hasLeading);

    // Title inset: 16 on the first page; a search bar with no actions keeps rightPadding free.
    const int left = !f_.titleWidget && !canGoBack ? 16 : 0;
    const int right =
        f_.searchBar && !f_.titleWidget && f_.actions.empty() ? int(f_.rightPadding) : 0;
    titleArea_->layout()->setContentsMargins(left, 0, right, 0);

    // Actions.
    const int gap = tablet ? 4 : 0;
    for (std::size_t i = 0; i < f_.actions.size(); ++i) {
        const bool last = i + 1 == f_.actions.size();
        f_.actions[i]->setContentsMargins(gap, 0, last ? int(f_.rightPadding) : 0, 0);
    }
}

int CAppBar::titleInset() const {
    return titleArea_->layout()->contentsMargins().left();
}

std::vector<std::pair<int, int>> CAppBar::actionInsets() const {
    std::vector<std::pair<int, int>> out;
    for (CAppBarElement* a : f_.actions) {
        const QMargins m = a->contentsMargins();
        out.emplace_back(m.left(), m.right());
    }
    return out;
}

QCoro::Task<void> CAppBar::onPop() {
    QPointer<CAppBar> self(this);
    QPointer<Navigator> nav = Navigator::maybeOf(this);
    QPointer<Route> route = Route::of(this);
    // Whether a route could be closed, read before anything else happens.
    const bool couldPop = nav && nav->canPop();
    if (f_.onBack) {
        const auto onBack = f_.onBack;
        const bool leave = co_await onBack();
        if (!leave) co_return;
    }
    if (!self || !couldPop || !nav) co_return;
    KitActivity::track(ActivityType::tap, QStringLiteral("CAppBar.back"));
    if (route && route->isActive()) {
        nav->removeRoute(route);
    } else {
        nav->pop();
    }
}

QSize CAppBar::sizeHint() const {
    return {QWidget::sizeHint().width(), kHeight};
}

QSize CAppBar::minimumSizeHint() const {
    return {0, kHeight};
}

void CAppBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), f_.backgroundColor.value_or(AppColors::current().appBar));
}

void CAppBar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refreshForContext();
}

void CAppBar::resizeEvent(QResizeEvent*) {
    if (f_.flexibleSpace) f_.flexibleSpace->setGeometry(rect());
}
