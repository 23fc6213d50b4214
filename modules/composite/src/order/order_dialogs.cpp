#include "composite/order/order_dialogs.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/c_dialog.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/fields/c_form.h"
#include "common/controls/fields/c_text_form_field.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/text/c_text.h"
#include "common/controls/toggles/c_checkbox.h"
#include "common/services/log_utils.h"
#include "resources/s.h"

// Named, not anonymous: these types live in coroutine frames.
namespace order_dialogs_detail {

// The dialog's own route, and whether its confirming action has run: a second tap before the
// dialog is gone must not act again.
struct DialogSession {
    QPointer<Route> route;
    bool acted = false;
    bool busy = false;

    void close(const QVariant& value = {}) {
        if (!route) return;
        Route* r = route;
        if (Navigator* nav = r->navigator()) nav->removeRoute(r, value);
    }
};

// Opens the dialog on the context's window and waits until it closes; an invalid value when
// there is no window to open it on.
QCoro::Task<QVariant> runOrderDialog(QWidget* context, CDialog* dialog,
                                     std::shared_ptr<DialogSession> session) {
    Navigator* nav = context ? Navigator::maybeOf(context) : nullptr;
    if (!nav) {
        delete dialog;
        co_return QVariant();
    }
    Route* route = nav->openDialog(dialog, {.barrierDismissible = false});
    session->route = route;
    const QVariant result = co_await route->result();
    co_return result;
}

CTextFormField* reasonField(bool required) {
    CTextFormFieldFields f;
    f.title = S::current().cancelReason();
    f.hintText = S::current().enterCancelReason();
    f.floatingLabelBehavior = FloatingLabelBehavior::always;
    if (required) {
        f.validator = [](const QString& text) -> std::optional<QString> {
            if (text.trimmed().isEmpty()) return S::current().mustNotEmpty();
            return std::nullopt;
        };
    }
    return new CTextFormField(f);
}

CCheckboxListTile* flagTile(const QString& title, std::shared_ptr<bool> flag) {
    auto ref = std::make_shared<QPointer<CCheckboxListTile>>();
    auto* tile = new CCheckboxListTile({.value = false,
                                        .onChanged =
                                            [flag, ref](bool value) {
                                                *flag = value;
                                                if (*ref) (*ref)->setValue(value);
                                            },
                                        .title = title});
    *ref = tile;
    return tile;
}

CButton* redButton(const QString& label, std::function<void()> onTap) {
    return CButton::custom(std::move(onTap),
                           {.backgroundColor = QColor::fromRgba(0xFFE53935), .label = label});
}

}  // namespace order_dialogs_detail

namespace ConfirmManagerCodeDialog {

QCoro::Task<std::optional<bool>> show(QWidget* context, ManagerCodeGate::Check check) {
    using namespace order_dialogs_detail;
    auto session = std::make_shared<DialogSession>();
    auto gate = std::make_shared<ManagerCodeGate>(std::move(check));
    auto* body = new QWidget;
    auto* col = new QVBoxLayout(body);
    col->addWidget(CText::title(S::current().noPermissionCancelOrder(), {.fontWeight = 600}));
    col->addWidget(CText::body(S::current().pleaseEnterManagerCode(), {.maxLines = CText::kNoLimit}));
    CTextFormFieldFields ff;
    ff.hintText = S::current().enterManagerCode();
    ff.obscureText = true;
    ff.validator = [](const QString& text) -> std::optional<QString> {
        if (text.isEmpty()) return S::current().enterManagerCode();
        return std::nullopt;
    };
    auto* field = new CTextFormField(ff);
    auto* form = new CForm(field);
    col->addWidget(form);
    QPointer<CTextFormField> fieldRef(field);
    QPointer<CForm> formRef(form);

    auto confirm = [session, gate, fieldRef, formRef]() {
        if (session->busy || session->acted || !formRef || !fieldRef) return;
        if (!formRef->validate()) return;
        ViewUtils::hideKeyboard(fieldRef);
        session->busy = true;
        runGuarded(
            [](std::shared_ptr<DialogSession> s, std::shared_ptr<ManagerCodeGate> g,
               QString typed) -> QCoro::Task<void> {
                ManagerCodeGate::Verdict verdict = ManagerCodeGate::Verdict::wrong;
                try {
                    verdict = co_await g->check(typed);
                } catch (...) {
                    s->busy = false;
                    throw;
                }
                s->busy = false;
                switch (verdict) {
                case ManagerCodeGate::Verdict::accepted:
                    s->acted = true;
                    s->close(true);
                    break;
                case ManagerCodeGate::Verdict::wrong:
                    ViewUtils::showToastError(S::current().managerCodeInvalid());
                    break;
                case ManagerCodeGate::Verdict::locked:
                    ViewUtils::showToastError(
                        S::current().smartOtpTooManyAttempts(std::max(1, g->lockedSeconds())));
                    break;
                }
            }(session, gate, fieldRef->text()),
            "ConfirmManagerCodeDialog.confirm");
    };
    CDialog::Fields f;
    f.title = S::current().cancelOrder();
    f.content = body;
    f.actions = {CButton::cancel({.onTap = [session] { session->close(); }}),
                 redButton(S::current().confirm(), confirm)};
    CDialog* dialog = new CDialog(f);
    const QVariant result = co_await runOrderDialog(context, dialog, session);
    if (result.typeId() == QMetaType::Bool && result.toBool()) co_return true;
    co_return std::nullopt;
}

}  // namespace ConfirmManagerCodeDialog

namespace CancelReasonDialog {

QCoro::Task<std::optional<QString>> show(QWidget* context) {
    using namespace order_dialogs_detail;
    auto session = std::make_shared<DialogSession>();
    auto* body = new QWidget;
    auto* col = new QVBoxLayout(body);
    col->addWidget(CText::body(S::current().cancelOrderConfirmation(), {.maxLines = CText::kNoLimit}));
    CTextFormFieldFields rf;
    rf.hintText = S::current().cancelReason();
    rf.validator = [](const QString& text) -> std::optional<QString> {
        if (text.trimmed().isEmpty()) return S::current().mustNotEmpty();
        return std::nullopt;
    };
    auto* reason = new CTextFormField(rf);
    col->addWidget(reason);
    auto* form = new CForm(body);
    QPointer<CForm> formRef(form);
    QPointer<CTextFormField> reasonRef(reason);
    CDialog::Fields f;
    f.title = S::current().cancelOrder();
    f.content = form;
    f.actions = {CButton::cancel({.onTap = [session] { session->close(); }}),
                 redButton(S::current().confirm(), [session, formRef, reasonRef] {
                     if (session->acted || !formRef || !reasonRef) return;
                     if (!formRef->validate()) return;
                     session->acted = true;
                     ViewUtils::hideKeyboard(reasonRef);
                     session->close(reasonRef->text());
                 })};
    CDialog* dialog = new CDialog(f);
    const QVariant result = co_await runOrderDialog(context, dialog, session);
    if (result.typeId() == QMetaType::QString) co_return result.toString();
    co_return std::nullopt;
}

}  // namespace CancelReasonDialog

namespace ConfirmCancelOrderDialog {

QCoro::Task<void> show(QWidget* context, OnConfirm onConfirm, bool showPrintItem) {
    using namespace order_dialogs_detail;
    auto session = std::make_shared<DialogSession>();
    auto printOrder = std::make_shared<bool>(false);
    auto printItem = std::make_shared<bool>(false);
    auto* body = new QWidget;
    auto* col = new QVBoxLayout(body);
    CTextFormField* reason = reasonField(true);
    col->addWidget(reason);
    if (showPrintItem) col->addWidget(flagTile(S::current().printCancelItem(), printItem));
    col->addWidget(flagTile(S::current().printCancelOrder(), printOrder));
    auto* form = new CForm(body);
    QPointer<CForm> formRef(form);
    QPointer<CTextFormField> reasonRef(reason);
    CDialog::Fields f;
    f.title = S::current().confirm();
    f.showCloseButton = true;
    f.content = form;
    f.actions = {
        CButton::close({.onTap = [session] { session->close(); }}),
        redButton(S::current().cancelOrderShort(),
                  [session, formRef, reasonRef, printOrder, printItem, onConfirm, showPrintItem] {
                      if (session->acted || !formRef || !reasonRef) return;
                      if (!formRef->validate()) return;
                      session->acted = true;
                      const QString text = reasonRef->text();
                      session->close();
                      if (onConfirm) onConfirm(text, *printOrder, showPrintItem && *printItem);
                  })};
    CDialog* dialog = new CDialog(f);
    co_await runOrderDialog(context, dialog, session);
}

}  // namespace ConfirmCancelOrderDialog

namespace ConfirmCancelItemDialog {

QCoro::Task<void> show(QWidget* context, const QString& title, OnConfirm onConfirm) {
    using namespace order_dialogs_detail;
    auto session = std::make_shared<DialogSession>();
    auto print = std::make_shared<bool>(false);
    auto* body = new QWidget;
    auto* col = new QVBoxLayout(body);
    CTextFormField* reason = reasonField(false);
    col->addWidget(reason);
    col->addWidget(flagTile(S::current().printCancelItem(), print));
    QPointer<CTextFormField> reasonRef(reason);
    CDialog::Fields f;
    f.title = title;
    f.showCloseButton = true;
    f.content = body;
    f.actions = {CButton::close({.onTap = [session] { session->close(); }}),
                 redButton(S::current().cancelItem(), [session, reasonRef, print, onConfirm] {
                     if (session->acted) return;
                     session->acted = true;
                     const QString text = reasonRef ? reasonRef->text() : QString();
                     session->close();
                     if (onConfirm) onConfirm(text, *print);
                 })};
    CDialog* dialog = new CDialog(f);
    co_await runOrderDialog(context, dialog, session);
}

}  // namespace ConfirmCancelItemDialog

namespace ConfirmDeliveryDialog {

QCoro::Task<void> show(QWidget* context, OnSubmit onSubmit, bool showWaybillCode) {
    using namespace order_dialogs_detail;
    auto session = std::make_shared<DialogSession>();
    auto* body = new QWidget;
    auto* col = new QVBoxLayout(body);
    CTextFormFieldFields nf;
    nf.title = S::current().note();
    nf.hintText = S::current().inputNote();
    nf.floatingLabelBehavior = FloatingLabelBehavior::always;
    auto* note = new CTextFormField(nf);
    col->addWidget(note);
    CTextFormField* waybill = nullptr;
    if (showWaybillCode) {
        CTextFormFieldFields wf;
        wf.title = S::current().deliveryCode();
        wf.hintText = S::current().enterDeliveryCode();
        wf.floatingLabelBehavior = FloatingLabelBehavior::always;
        waybill = new CTextFormField(wf);
        col->addWidget(waybill);
    }
    QPointer<CTextFormField> noteRef(note);
    QPointer<CTextFormField> waybillRef(waybill);
    auto submit = [session, noteRef, waybillRef, onSubmit](bool andDeliver) {
        if (session->acted) return;
        session->acted = true;
        const QString noteText = noteRef ? noteRef->text() : QString();
        const QString code = waybillRef ? waybillRef->text() : QString();
        session->close();
        if (onSubmit) onSubmit(noteText, code, andDeliver);
    };
    CDialog::Fields f;
    f.title = S::current().notification();
    f.showCloseButton = true;
    f.content = body;
    f.actions = {CButton::custom([submit] { submit(false); }, {.label = S::current().confirm()}),
                 CButton::custom([submit] { submit(true); },
                                 {.label = S::current().confirmAndDelivery()})};
    CDialog* dialog = new CDialog(f);
    co_await runOrderDialog(context, dialog, session);
}

}  // namespace ConfirmDeliveryDialog
