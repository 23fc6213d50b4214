#include "common/controls/bars/c_app_bar_note_action.h"

#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/c_dialog.h"
#include "common/controls/fields/c_text_form_field.h"
#include "common/controls/images/c_icon.h"
#include "common/controls/kit/kit_input_texts.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "common/services/log_utils.h"
#include "dialogs/dialog_routes.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace note_action_detail {
QCoro::Task<void> noteActionSuggest(
    QPointer<RealNoteAction> view,
    std::function<QCoro::Task<std::optional<QString>>(QWidget*)> pick) {
    if (!view || !pick) co_return;
    if (QWidget* e = view->input()->editor()) Route::releaseFocus(e);
    const std::optional<QString> text = co_await pick(view);
    if (!view) co_return;
    if (text) view->input()->setText(*text);
    if (QWidget* e = view->input()->editor()) e->setFocus(Qt::OtherFocusReason);
}

// The suggestion icon's tap target.
class NoteSuggestIcon : public QWidget {
public:
    explicit NoteSuggestIcon(std::function<void()> onTap) : onTap_(std::move(onTap)) {
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 4, 10, 0);
        auto* icon = new CIcon(CIconSpec::svg(QStringLiteral("assets/svg/light_bulb.svg"), 20, 20,
                                              AppColors::current().secondary));
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->addWidget(icon);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
    }

private:
    std::function<void()> onTap_;
};
}  // namespace note_action_detail

CAppBarNoteAction::CAppBarNoteAction(Fields fields, QWidget* parent)
    : CAppBarElement({fields.tooltip, fields.tooltipWidget, fields.triggerMode, fields.identifier},
                     parent),
      f_(std::move(fields)) {
    auto* column = new QVBoxLayout(this);
    const EdgeInsets pad = f_.padding.value_or(EdgeInsets::all(6));
    column->setContentsMargins(int(pad.left), int(pad.top), int(pad.right), int(pad.bottom));
    column->setSpacing(0);
    const double size = f_.iconSize.value_or(24);
    auto* icon = new CIcon(CIconSpec::svg(QStringLiteral("assets/svg/edit_box_line.svg"), size,
                                          size, AppColors::current().white));
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    if (f_.title && !f_.title->isEmpty()) {
        auto* caption = CText::caption(*f_.title, {.color = QColor(Qt::white)});
        caption->setContentsMargins(2, 0, 2, 0);
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(caption, 0, Qt::AlignHCenter);
    }
    setCursor(Qt::PointingHandCursor);
}

bool CAppBarNoteAction::showsDot() const {
    return f_.getNote && !f_.getNote().isEmpty();
}

void CAppBarNoteAction::paintEvent(QPaintEvent*) {
    if (!showsDot()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(KitColors::errorRed));
    p.drawEllipse(QRectF(width() - 10, 4, 6, 6));
}

void CAppBarNoteAction::mouseReleaseEvent(QMouseEvent* event) {
    if (rect().contains(event->position().toPoint())) onTap();
}

void CAppBarNoteAction::onTap() {
    CDialog::Fields d;
    d.title = KitInputTexts::note();
    d.centerTitle = false;
    d.showCloseButton = true;
    auto* body = new RealNoteAction(f_);
    QPointer<RealNoteAction> ref(body);
    d.content = body;
    d.contentPadding = EdgeInsets::only(15, 10, 15, 20);
    d.actionsPadding = EdgeInsets::only(15, 0, 15, 20);
    d.actions = {CButton::confirm([ref] {
        if (ref) ref->confirm();
    })};
    openDialogRoute(this, new CDialog(d), false);
}

RealNoteAction::RealNoteAction(CAppBarNoteActionFields fields, QWidget* parent)
    : QWidget(parent), f_(std::move(fields)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    CTextFormField::Fields ff;
    ff.initialValue = f_.getNote ? f_.getNote() : QString();
    ff.hintText = f_.hintText;
    ff.inputAction = TextInputAction::done;
    ff.minLines = 1;
    ff.maxLines = 6;
    input_ = new CTextFormField(std::move(ff));
    row->addWidget(input_, 1);
    if (f_.onSuggest) {
        suggest_ = new note_action_detail::NoteSuggestIcon([this] { suggest(); });
        row->addWidget(suggest_, 0, Qt::AlignTop);
    }
}

void RealNoteAction::confirm() {
    if (f_.onSave) {
        const auto cb = f_.onSave;
        cb(input_->text());
    }
    closeRouteOf(this);
}

void RealNoteAction::suggest() {
    runGuarded(note_action_detail::noteActionSuggest(QPointer<RealNoteAction>(this), f_.onSuggest),
               "CAppBarNoteAction.suggest");
}
