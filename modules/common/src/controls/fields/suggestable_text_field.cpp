#include "common/controls/fields/suggestable_text_field.h"

#include "common/controls/images/c_icon.h"
#include "common/controls/kit/kit_input_texts.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "decoration/rounded_box.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

namespace {
// The light bulb and "Gợi ý" in the accent colour.
class SuggestableSuggestButton : public QWidget {
public:
    explicit SuggestableSuggestButton(std::function<void()> onTap) : onTap_(std::move(onTap)) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 4, 0, 4);
        row->setSpacing(10);
        const QColor accent = AppColors::current().secondary;
        row->addWidget(
            new CIcon(CIconSpec::svg(QStringLiteral("assets/svg/light_bulb.svg"), 20, 20, accent)));
        row->addWidget(CText::body(KitInputTexts::suggest(), {.color = accent}));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        pressed_ = true;
        event->accept();
        update();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        const bool inside = rect().contains(event->position().toPoint());
        pressed_ = false;
        update();
        if (inside && onTap_) {
            const auto cb = onTap_;
            cb();
        }
    }
    void paintEvent(QPaintEvent*) override {
        if (!pressed_) return;
        QPainter p(this);
        QColor splash = AppColors::current().secondary;
        splash.setAlphaF(0.1);
        fillRoundedBox(&p, QRectF(rect()), 4, splash);
    }

private:
    std::function<void()> onTap_;
    bool pressed_ = false;
};
}  // namespace

QString SuggestableTextField::hintTextFor(const std::optional<QString>& hintText,
                                          const std::optional<QString>& title) {
    if (hintText) return *hintText;
    return KitInputTexts::enter(title ? title->toLower() : QString());
}

SuggestableTextField::SuggestableTextField(Fields fields, QWidget* parent)
    : QWidget(parent), f_(std::move(fields)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    CTextFormField::Fields ff;
    ff.controller = f_.controller;
    ff.title = f_.title;
    ff.floatingLabelBehavior = FloatingLabelBehavior::always;
    ff.hintText = hintTextFor(f_.hintText, f_.title);
    ff.inputAction = f_.inputAction;
    ff.onFieldSubmitted = f_.onFieldSubmitted;
    field_ = new CTextFormField(std::move(ff));
    row->addWidget(field_, 1, Qt::AlignBottom);
    if (f_.onSuggest) {
        suggest_ = new SuggestableSuggestButton(f_.onSuggest);
        auto* holder = new QWidget;
        auto* l = new QVBoxLayout(holder);
        l->setContentsMargins(0, 0, 0, 4);
        l->addWidget(suggest_);
        row->addWidget(holder, 0, Qt::AlignBottom);
    }
}
