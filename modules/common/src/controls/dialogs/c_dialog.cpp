#include "common/controls/dialogs/c_dialog.h"

#include "common/controls/images/c_icon.h"
#include "common/controls/kit/kit_activity.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/app_dimen.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace {
// The white close glyph of the title bar.
class DialogCloseButton : public QWidget {
public:
    DialogCloseButton(std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), onTap_(std::move(onTap)) {
        setFixedSize(44, 44);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        CIconSpec::glyph(MaterialIcons::close, 24, AppColors::current().white)
            .paint(&p, QRectF(rect()));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) onTap_();
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return) {
            onTap_();
            return;
        }
        QWidget::keyPressEvent(e);
    }

private:
    std::function<void()> onTap_;
};

// The coloured title bar with its top corners rounded 6.
class DialogHeader : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(CBorderRadius::circular(6).top().path(QRectF(rect())),
                   AppColors::current().appBar);
    }
};
}  // namespace

CDialog::CDialog(Fields fields, QWidget* parent) : QWidget(parent), f_(std::move(fields)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    header_ = new DialogHeader;
    auto* hl = new QHBoxLayout(header_);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->setSpacing(0);
    if (f_.title) {
        auto* title = CText::title(
            *f_.title, {.color = AppColors::current().white,
                        .textAlign = f_.centerTitle ? TextAlign::center : TextAlign::left,
                        .overflow = TextOverflow::ellipsis});
        auto* box = new QWidget;
        auto* bl = new QHBoxLayout(box);
        bl->setContentsMargins(12, 12, 12, 12);
        bl->addWidget(title);
        hl->addWidget(box, 1);
    } else if (f_.showCloseButton) {
        hl->addStretch(1);
    }
    if (f_.showCloseButton) {
        closeButton_ = new DialogCloseButton([this] { closeDialog(); }, header_);
        hl->addWidget(closeButton_, 0, Qt::AlignVCenter);
    }
    if (!f_.title && !f_.showCloseButton) header_->setFixedHeight(0);
    column->addWidget(header_);

    if (f_.message) {
        const EdgeInsets pad = f_.contentPadding.value_or(EdgeInsets::symmetric(15, 30));
        message_ = CText::body(*f_.message,
                               {.textAlign = f_.centerMessage ? TextAlign::center : TextAlign::left,
                                .maxLines = f_.messageMaxLines.value_or(3),
                                .overflow = TextOverflow::ellipsis});
        auto* box = new QWidget;
        auto* bl = new QVBoxLayout(box);
        bl->setContentsMargins(pad.toMargins());
        bl->addWidget(message_);
        column->addWidget(box);
    } else if (f_.content) {
        const EdgeInsets pad = f_.contentPadding.value_or(EdgeInsets::only(15, 10, 15, 20));
        auto* box = new QWidget;
        auto* bl = new QVBoxLayout(box);
        bl->setContentsMargins(pad.toMargins());
        bl->addWidget(f_.content);
        box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        column->addWidget(box, 1);
    }

    if (!f_.actions.empty()) {
        auto* bar = new QWidget;
        auto* row = new QHBoxLayout(bar);
        row->setContentsMargins(f_.actionsPadding.toMargins());
        row->setSpacing(16);
        for (QWidget* a : f_.actions) {
            a->setSizePolicy(QSizePolicy::Ignored, a->sizePolicy().verticalPolicy());
            row->addWidget(a, 1);
        }
        column->addWidget(bar);
    }
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    applyLimits();
}

void CDialog::applyLimits() {
    if (f_.margin) {
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        return;
    }
    setMaximumWidth(int(f_.maxWidth.value_or(500)));
    const double screenH = AppDimen::current().height;
    if (screenH > 0) setMaximumHeight(int(std::floor(screenH * 0.85)));
    setMinimumWidth(std::min(280, maximumWidth()));
}

QSize CDialog::sizeHint() const {
    const QSize hint = layout()->sizeHint();
    return QSize(std::max(hint.width(), 280), hint.height());
}

void CDialog::closeDialog() {
    KitActivity::track(ActivityType::tap, QStringLiteral("CDialog.close"));
    Navigator* nav = Navigator::maybeOf(this);
    Route* route = Route::of(this);
    if (nav && route) nav->removeRoute(route);
}

void CDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(CBorderRadius::circular(6).path(QRectF(rect())), f_.backgroundColor);
}

void CDialog::mousePressEvent(QMouseEvent*) {
    // A tap on the dialog that no control takes drops the keyboard focus.
    Route::releaseFocus(this);
}

void CDialog::showEvent(QShowEvent*) {
    applyLimits();
}
