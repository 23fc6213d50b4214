#include "common/controls/bars/c_scaffold.h"

#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/theme/app_colors.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

// The scrim over the page and the drawer at the right edge; a tap on the scrim closes it.
class CScaffold::DrawerLayer : public QWidget {
public:
    DrawerLayer(CScaffold* scaffold, QWidget* drawer) : QWidget(scaffold), scaffold_(scaffold) {
        setFocusPolicy(Qt::StrongFocus);
        drawer_ = drawer;
        drawer_->setParent(this);
        drawer_->setAutoFillBackground(true);
        QPalette pal = drawer_->palette();
        pal.setColor(QPalette::Window, Qt::white);
        drawer_->setPalette(pal);
        drawer_->show();
        place();
    }
    void place() {
        setGeometry(scaffold_->rect());
        int w = drawer_->sizeHint().width();
        if (w <= 0) w = kDrawerWidth;
        w = std::min({w, width(), std::max(kDrawerWidth, w)});
        drawer_->setGeometry(width() - w, 0, w, height());
    }
    QWidget* takeDrawer() {
        drawer_->hide();
        drawer_->setParent(scaffold_);
        return drawer_;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, 0x8A));
    }
    void mousePressEvent(QMouseEvent* e) override { pressed_ = e->button() == Qt::LeftButton; }
    void mouseReleaseEvent(QMouseEvent*) override {
        if (pressed_) scaffold_->closeEndDrawer();
        pressed_ = false;
    }

private:
    CScaffold* scaffold_;
    QWidget* drawer_ = nullptr;
    bool pressed_ = false;
};

CScaffold::CScaffold(CScaffoldFields fields, QWidget* parent)
    : QWidget(parent), f_(std::move(fields)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    for (QWidget* w : {f_.appBar, f_.body, f_.bottomNavigationBar, f_.floatingActionButton}) {
        if (w) w->setParent(this);
    }
    if (f_.endDrawer) {
        f_.endDrawer->setParent(this);
        f_.endDrawer->hide();
    }
    if (f_.floatingActionButton) f_.floatingActionButton->raise();
}

CScaffold::~CScaffold() {
    if (backNavigator_ && backHandler_) backNavigator_->removeBackHandler(backHandler_);
}

CScaffold::DrawerLayer* CScaffold::layer() const {
    return static_cast<DrawerLayer*>(drawerLayer_.data());
}

CScaffold* CScaffold::of(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* s = qobject_cast<const CScaffold*>(w)) return const_cast<CScaffold*>(s);
    }
    return nullptr;
}

QColor CScaffold::effectiveBackground() const {
    return f_.backgroundColor.value_or(AppColors::current().background);
}

void CScaffold::relayout() {
    int top = 0;
    int bottom = height();
    if (f_.appBar) {
        const int h = f_.appBar->sizeHint().height();
        f_.appBar->setGeometry(0, 0, width(), h);
        top = h;
    }
    if (f_.bottomNavigationBar) {
        const QSize hint = f_.bottomNavigationBar->sizeHint();
        const int h = f_.bottomNavigationBar->hasHeightForWidth()
                          ? f_.bottomNavigationBar->heightForWidth(width())
                          : hint.height();
        f_.bottomNavigationBar->setGeometry(0, height() - h, width(), h);
        bottom = height() - h;
    }
    if (f_.body) f_.body->setGeometry(0, top, width(), std::max(0, bottom - top));
    if (f_.floatingActionButton) {
        const QSize s = f_.floatingActionButton->sizeHint();
        f_.floatingActionButton->setGeometry(width() - kFabMargin - s.width(),
                                             bottom - kFabMargin - s.height(), s.width(),
                                             s.height());
        // No raise here: the button is stacked over the body once, when it joins the scaffold,
        // and its open dial lies over the button until it closes.
    }
    if (drawerLayer_) {
        layer()->place();
        drawerLayer_->raise();
    }
}

void CScaffold::openEndDrawer() {
    if (!f_.endDrawer || drawerLayer_) return;
    drawerLayer_ = new DrawerLayer(this, f_.endDrawer);
    drawerLayer_->show();
    drawerLayer_->raise();
    drawerLayer_->setFocus(Qt::OtherFocusReason);
    if (Route* route = Route::of(this); route && route->navigator()) {
        backNavigator_ = route->navigator();
        backHandler_ = backNavigator_->addBackHandler(route, [this] {
            if (!isEndDrawerOpen()) return false;
            closeEndDrawer();
            return true;
        });
    }
}

void CScaffold::closeEndDrawer() {
    if (backNavigator_ && backHandler_) backNavigator_->removeBackHandler(backHandler_);
    backHandler_ = 0;
    backNavigator_ = nullptr;
    if (!drawerLayer_) return;
    DrawerLayer* layer = this->layer();
    drawerLayer_ = nullptr;
    f_.endDrawer = layer->takeDrawer();
    layer->hide();
    layer->deleteLater();
}

void CScaffold::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), effectiveBackground());
}

void CScaffold::resizeEvent(QResizeEvent*) {
    relayout();
}

bool CScaffold::event(QEvent* e) {
    if (e->type() == QEvent::LayoutRequest) relayout();
    return QWidget::event(e);
}

void CScaffold::mousePressEvent(QMouseEvent* e) {
    // A tap that no control took.
    if (f_.hideKeyboardOnTap) ViewUtils::hideKeyboard(this);
    QWidget::mousePressEvent(e);
}
