#include "common/controls/bars/bottom_action_bar.h"

#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/theme/app_dimen.h"

#include <QHBoxLayout>
#include <QPainter>

BottomActionBar::BottomActionBar(BottomActionBarFields fields, QWidget* parent)
    : QWidget(parent), f_(std::move(fields)) {
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(f_.padding.toMargins());
    row_->setSpacing(int(f_.spacing));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    refreshForContext();
}

void BottomActionBar::refreshForContext() {
    CButton* left = f_.secondaryButton;
    if (!left && f_.autoClose && AppDimen::current().isTablet() && ViewUtils::isInDialog(this)) {
        if (!autoClose_) autoClose_ = CButton::close();
        left = autoClose_;
    }
    if (built_ && left == left_) return;
    built_ = true;
    if (autoClose_ && left != autoClose_) autoClose_->hide();
    left_ = left;
    while (row_->count() > 0) delete row_->takeAt(0);
    if (isEmpty()) {
        if (f_.leading) f_.leading->hide();
        row_->setContentsMargins(0, 0, 0, 0);
        updateGeometry();
        return;
    }
    row_->setContentsMargins(f_.padding.toMargins());
    if (f_.leading) {
        row_->addWidget(f_.leading);
        f_.leading->show();
    }
    for (CButton* b : {left_, f_.primaryButton}) {
        if (!b) continue;
        b->setSizePolicy(QSizePolicy::Ignored, b->sizePolicy().verticalPolicy());
        row_->addWidget(b, 1);
        b->show();
    }
    updateGeometry();
}

QSize BottomActionBar::sizeHint() const {
    if (isEmpty()) return {0, 0};
    return QWidget::sizeHint();
}

QSize BottomActionBar::minimumSizeHint() const {
    if (isEmpty()) return {0, 0};
    return QWidget::minimumSizeHint();
}

void BottomActionBar::paintEvent(QPaintEvent*) {
    if (!f_.backgroundColor || isEmpty()) return;
    QPainter p(this);
    p.fillRect(rect(), *f_.backgroundColor);
}

void BottomActionBar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refreshForContext();
}
