#include "select_product/service_subject_form.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QVBoxLayout>

#include "common/controls/fields/c_form.h"
#include "common/controls/fields/c_text_form_field.h"
#include "resources/s.h"
#include "select_product/service_subject_form_controller.h"

namespace {

void serviceSubjectFormMargins(QLayout* layout, const EdgeInsets& insets) {
    layout->setContentsMargins(int(insets.left), int(insets.top), int(insets.right),
                               int(insets.bottom));
}

}  // namespace

ServiceSubjectForm::ServiceSubjectForm(const Product& product,
                                       ServiceSubjectFormController* controller, Args args,
                                       QWidget* parent)
    : QWidget(parent), controller_(controller) {
    auto* outer = new QVBoxLayout(this);
    serviceSubjectFormMargins(outer, args.margin.value_or(EdgeInsets::zero()));
    const auto config = ServiceSubjectFormController::readConfig(product);
    if (!config || config->fields.isEmpty() || !controller) {
        hide();
        return;
    }
    title_ = config->title.value_or(QString());
    if (title_.isEmpty()) title_ = S::current().information();

    auto* column = new QWidget;
    auto* fields = new QVBoxLayout(column);
    fields->setSpacing(0);
    for (const ServiceSubjectFieldResponse& field : controller->fields()) {
        CTextFormField::Fields f;
        f.controller = controller->controllerFor(field.fieldKey);
        f.title = field.label.isEmpty() ? field.fieldKey : field.label;
        f.isRequired = field.requiredFlg;
        // Every field names what it asks for, typed in or not.
        f.floatingLabelBehavior = FloatingLabelBehavior::always;
        f.keyboardType = KeyboardType::text;
        f.inputAction = TextInputAction::next;
        f.autovalidateMode = AutovalidateMode::onUserInteraction;
        f.validator = [field](const QString& text) {
            return ServiceSubjectFormController::validateField(field, text);
        };
        auto* view = new CTextFormField(std::move(f));
        fieldViews_.push_back(view);
        fields->addWidget(view);
        fields->addSpacing(10);
    }

    auto* form = new CForm(column);
    auto* titleLabel = new QLabel(title_);
    titleLabel->setObjectName(QStringLiteral("serviceSubjectTitle"));
    if (args.layout == ServiceSubjectFormLayout::section) {
        auto* band = new QFrame;
        band->setStyleSheet(QStringLiteral("background:#F2F3F5;"));
        auto* bandLayout = new QHBoxLayout(band);
        bandLayout->setContentsMargins(16, 8, 16, 8);
        titleLabel->setStyleSheet(QStringLiteral("font-weight:600;"));
        bandLayout->addWidget(titleLabel);
        serviceSubjectFormMargins(fields, args.fieldInset.value_or(EdgeInsets::only(16, 10, 16, 0)));
        outer->addWidget(band);
        outer->addWidget(form);
    } else {
        auto* card = new QFrame;
        card->setObjectName(QStringLiteral("serviceSubjectCard"));
        const QColor border = args.borderColor.value_or(QColor(0xE0, 0xE0, 0xE0));
        card->setStyleSheet(QStringLiteral("#serviceSubjectCard{background:white;border:1px solid "
                                           "%1;border-radius:8px;}")
                                .arg(border.name()));
        auto* shadow = new QGraphicsDropShadowEffect(card);
        shadow->setBlurRadius(6);
        shadow->setOffset(0, 1);
        shadow->setColor(QColor(0, 0, 0, 20));
        card->setGraphicsEffect(shadow);
        auto* cardLayout = new QVBoxLayout(card);
        serviceSubjectFormMargins(cardLayout, args.cardInset);
        titleLabel->setStyleSheet(QStringLiteral("font-weight:600;"));
        cardLayout->addWidget(titleLabel);
        cardLayout->addWidget(form);
        outer->addWidget(card);
    }
    connect(controller, &ServiceSubjectFormController::errorsChanged, this,
            &ServiceSubjectForm::showErrors);
}

void ServiceSubjectForm::showErrors() {
    if (!controller_) return;
    // The fields run the same check as the controller, so what they show matches its answer.
    for (CTextFormField* view : fieldViews_) {
        if (view->controller() && controller_->fields().size() > 0) view->validate();
    }
}
