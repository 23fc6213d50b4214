#pragma once

#include <QHBoxLayout>

#include "common/controls/bars/c_app_bar_action.h"

// A title-bar element that hosts a plain widget (a customer button, a "more" menu), so that the
// bar lays it out and spaces it like its own actions.
class PaymentBarSlot : public CAppBarElement {
public:
    explicit PaymentBarSlot(QWidget* content, QWidget* parent = nullptr)
        : CAppBarElement(CAppBarElementFields{}, parent) {
        layout_ = new QHBoxLayout(this);
        layout_->setContentsMargins(0, 0, 0, 0);
        if (content) layout_->addWidget(content);
    }
    QHBoxLayout* slot() const { return layout_; }

private:
    QHBoxLayout* layout_ = nullptr;
};
