#include "common/controls/buttons/c_floating_action_button.h"

#include "common/controls/bars/c_scaffold.h"
#include "common/controls/decoration/shape_decoration.h"
#include "common/controls/kit/kit_activity.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/kit_timings.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace {
constexpr char32_t kFabGlyphClose = 0xe5cd;

// A circle for the shadow painter.
class FabCircle : public ShapeBorder {
public:
    QPainterPath getOuterPath(const QRectF& box) const override {
        QPainterPath p;
        p.addEllipse(box);
        return p;
    }
    QPainterPath getInnerPath(const QRectF& box) const override { return getOuterPath(box); }
    void paint(QPainter*, const QRectF&) const override {}
    bool equals(const ShapeBorder& other) const override {
        return dynamic_cast<const FabCircle*>(&other) != nullptr;
    }
};

// A round button with an elevation shadow and a glyph turned by `turn` quarter turns.
void fabPaintButton(QPainter& p, const QRectF& box, const QColor& fill, const CIconSpec& glyph,
                    double turn) {
    static thread_local ShapeDecorationPainter shadow([] {
        ShapeDecorationWithPremultipliedAlpha d;
        d.shadows = {BoxShadow{QColor(0, 0, 0, 0x40), {0, 4}, 8, 0}};
        d.shape = std::make_shared<FabCircle>();
        return d;
    }());
    shadow.paint(&p, box);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(box);
    p.save();
    p.translate(box.center());
    p.rotate(90 * turn);
    glyph.paint(&p, QRectF(-12, -12, 24, 24));
    p.restore();
}
}  // namespace

// The open dial: the dark layer over the page, the items above the main button and the main
// button itself (showing the close glyph).
class CFloatingActionButton::Overlay : public QWidget {
public:
    Overlay(CFloatingActionButton* fab, QWidget* parent) : QWidget(parent), fab_(fab) {
        setFocusPolicy(Qt::StrongFocus);
        setGeometry(parent->rect());
        const auto& items = *fab_->f_.items;
        for (std::size_t i = 0; i < items.size(); ++i) {
            auto* item = new ItemButton(this, items[i], fab_->f_);
            items_.push_back(item);
        }
        parent->installEventFilter(this);
        place();
    }
    std::vector<QWidget*> items() const { return items_; }
    void setProgress(double t) {
        progress_ = t;
        update();
        for (QWidget* w : items_) w->setVisible(t > 0);
    }
    void place() {
        setGeometry(parentWidget()->rect());
        const QRect main = mainRect();
        // From the one nearest the main button upwards: the last item first.
        int bottom = main.top() - 10;
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            QWidget* w = *it;
            const QSize s = w->sizeHint();
            const int h = s.height() + 10;  // 5 above and below
            w->setGeometry(main.right() + 1 - s.width(), bottom - h + 5, s.width(), s.height());
            bottom -= h;
        }
    }
    QRect mainRect() const {
        const QRect r = fab_->buttonRect();
        return QRect(fab_->mapTo(parentWidget(), r.topLeft()), r.size());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QColor dim = QColor::fromRgba(0xFF0A0A0A);
        dim.setAlphaF(0.6 * progress_);
        p.fillRect(rect(), dim);
        const QColor fill = fab_->f_.color.value_or(AppColors::current().primary);
        const double turn = progress_;
        const CIconSpec glyph =
            CIconSpec::glyph(progress_ >= 0.5 ? kFabGlyphClose : 0xe145, 24, QColor(Qt::white));
        fabPaintButton(p, QRectF(mainRect()), fill, glyph, turn);
    }
    void mousePressEvent(QMouseEvent* e) override { pressed_ = e->button() == Qt::LeftButton; }
    void mouseReleaseEvent(QMouseEvent*) override {
        if (!pressed_) return;
        pressed_ = false;
        // The layer and the main button both close the dial.
        fab_->close();
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == parentWidget() && e->type() == QEvent::Resize) place();
        return false;
    }

private:
    class ItemButton : public QWidget {
    public:
        ItemButton(Overlay* overlay, FabItem item, const CFloatingActionButtonFields& f)
            : QWidget(overlay), overlay_(overlay), item_(std::move(item)) {
            fill_ = f.childColor.value_or(AppColors::current().primary);
            glyph_ = item_.icon.copyWith({.color = f.color.value_or(QColor(Qt::white))});
            label_ = CText::body(item_.label, {.color = QColor(Qt::white)}, this);
            label_->setAttribute(Qt::WA_TransparentForMouseEvents);
            setAccessibleName(item_.label);
            if (item_.onTap) setCursor(Qt::PointingHandCursor);
        }
        QSize sizeHint() const override {
            const QSize l = label_->sizeHint();
            return {l.width() + 16 + kSize, kSize};
        }
        void tap() {
            if (!item_.onTap) return;
            KitActivity::track(ActivityType::tap,
                               QStringLiteral("CFloatingActionButton ") + item_.label);
            const auto action = item_.onTap;
            overlay_->fab_->close();
            action();
        }

    protected:
        void resizeEvent(QResizeEvent*) override {
            const QSize l = label_->sizeHint();
            label_->setGeometry(0, (height() - l.height()) / 2, l.width(), l.height());
        }
        void paintEvent(QPaintEvent*) override {
            QPainter p(this);
            fabPaintButton(p, QRectF(width() - kSize, 0, kSize, kSize), fill_, glyph_, 0);
        }
        void mousePressEvent(QMouseEvent* e) override { pressed_ = e->button() == Qt::LeftButton; }
        void mouseReleaseEvent(QMouseEvent* e) override {
            const bool tapped = pressed_ && rect().contains(e->position().toPoint());
            pressed_ = false;
            if (tapped) tap();
        }

    private:
        Overlay* overlay_;
        FabItem item_;
        QColor fill_;
        CIconSpec glyph_;
        CText* label_;
        bool pressed_ = false;
    };

    CFloatingActionButton* fab_;
    std::vector<QWidget*> items_;
    double progress_ = 1;
    bool pressed_ = false;
};

CFloatingActionButton::CFloatingActionButton(CFloatingActionButtonFields fields, QWidget* parent)
    : QWidget(parent), f_(std::move(fields)) {
    setAccessibleName(QStringLiteral("fab"));
    setObjectName(QStringLiteral("fab"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(sizeHint());
    if (f_.items || f_.onPressed) setCursor(Qt::PointingHandCursor);
}

CFloatingActionButton::~CFloatingActionButton() {
    if (backNavigator_ && backHandler_) backNavigator_->removeBackHandler(backHandler_);
    delete overlay_;
}

QSize CFloatingActionButton::sizeHint() const {
    // Room for the shadow around the 56 circle, and the lift under it.
    return {kSize + 8, kSize + 8 + bottomPadding()};
}

QRect CFloatingActionButton::buttonRect() const {
    return QRect(4, 2, kSize, kSize);
}

CFloatingActionButton::Overlay* CFloatingActionButton::dial() const {
    return static_cast<Overlay*>(overlay_.data());
}

std::vector<QWidget*> CFloatingActionButton::itemButtons() const {
    return overlay_ ? dial()->items() : std::vector<QWidget*>{};
}

void CFloatingActionButton::tap() {
    if (f_.items) {
        if (isOpen()) {
            close();
        } else {
            open();
        }
        return;
    }
    if (!f_.onPressed) return;
    KitActivity::track(ActivityType::tap,
                       QStringLiteral("CFloatingActionButton ") + f_.icon.name());
    const auto action = f_.onPressed;
    action();
}

void CFloatingActionButton::open() {
    if (!f_.items || overlay_) return;
    QWidget* host = CScaffold::of(this);
    if (!host) {
        Route* route = Route::of(this);
        host = route && route->content() ? route->content() : window();
    }
    auto* dialLayer = new Overlay(this, host);
    overlay_ = dialLayer;
    overlay_->show();
    overlay_->raise();
    overlay_->setFocus(Qt::OtherFocusReason);
    if (Route* route = Route::of(this); route && route->navigator()) {
        backNavigator_ = route->navigator();
        backHandler_ = backNavigator_->addBackHandler(route, [this] {
            if (!isOpen()) return false;
            close();
            return true;
        });
    }
    const auto length = KitTimings::current().speedDial;
    if (length.count() > 0) {
        auto* anim = new QVariantAnimation(overlay_);
        anim->setStartValue(0.0);
        anim->setEndValue(1.0);
        anim->setDuration(int(length.count()));
        QPointer<QWidget> o = overlay_;
        connect(anim, &QVariantAnimation::valueChanged, overlay_, [o](const QVariant& v) {
            if (o) static_cast<Overlay*>(o.data())->setProgress(v.toDouble());
        });
        dialLayer->setProgress(0);
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    }
    update();
}

void CFloatingActionButton::close() {
    if (backNavigator_ && backHandler_) backNavigator_->removeBackHandler(backHandler_);
    backHandler_ = 0;
    backNavigator_ = nullptr;
    if (!overlay_) return;
    QWidget* o = overlay_;
    overlay_ = nullptr;
    o->hide();
    o->deleteLater();
    update();
}

void CFloatingActionButton::paintEvent(QPaintEvent*) {
    // While the dial is open it draws the main button itself (turning to the close glyph).
    if (overlay_) return;
    QPainter p(this);
    const QColor fill =
        f_.items ? f_.color.value_or(AppColors::current().primary) : AppColors::current().primary;
    fabPaintButton(p, QRectF(buttonRect()), fill, f_.icon.copyWith({.color = QColor(Qt::white)}),
                   0);
}

void CFloatingActionButton::mousePressEvent(QMouseEvent* e) {
    pressed_ = e->button() == Qt::LeftButton && buttonRect().contains(e->position().toPoint());
    if (!pressed_) e->ignore();
}

void CFloatingActionButton::mouseReleaseEvent(QMouseEvent* e) {
    const bool tapped = pressed_ && buttonRect().contains(e->position().toPoint());
    pressed_ = false;
    if (tapped) tap();
}
