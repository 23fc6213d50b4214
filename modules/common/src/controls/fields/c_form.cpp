#include "common/controls/fields/c_form.h"

#include <QVBoxLayout>

CFormFieldBase::CFormFieldBase(QWidget* parent) : QWidget(parent) {}

bool CFormFieldBase::validate() {
    const std::optional<QString> next = runValidator();
    if (next != error_) {
        error_ = next;
        errorChanged();
    }
    return !error_;
}

void CFormFieldBase::clearError() {
    if (!error_) return;
    error_.reset();
    errorChanged();
}

CForm::CForm(QWidget* child, QWidget* parent) : QWidget(parent) {
    if (child) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(child);
    }
}

CForm* CForm::of(const QWidget* widget) {
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* form = qobject_cast<CForm*>(w)) return form;
    }
    return nullptr;
}

bool CForm::validate() {
    bool valid = true;
    for (CFormFieldBase* field : findChildren<CFormFieldBase*>())
        valid = field->validate() && valid;
    return valid;
}

void CForm::clearErrors() {
    for (CFormFieldBase* field : findChildren<CFormFieldBase*>()) field->clearError();
}
