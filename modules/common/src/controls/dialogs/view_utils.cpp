#include "common/controls/dialogs/view_utils.h"

#include "common/controls/auth/confirm_authen.h"

#include "common/completer.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/c_dialog.h"
#include "common/controls/dialogs/c_modal_bottom_sheet.h"
#include "common/controls/feedback/c_loading.h"
#include "common/controls/feedback/c_toast.h"
#include "common/controls/feedback/toast_manager.h"
#include "common/controls/fields/c_input_otp.h"
#include "common/controls/fields/c_text_form_field.h"
#include "common/controls/images/c_icon.h"
#include "common/controls/kit/kit_texts.h"
#include "common/controls/layout/c_divider.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/navigation/overlay_manager.h"
#include "common/controls/navigation/window_host.h"
#include "common/controls/numbers/numpad.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/app_dimen.h"
#include "common/input/text_controller.h"
#include "common/utils/number_format_utils.h"
#include "dialogs/dialog_routes.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QDebug>
#include <QPointer>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <memory>

// Named, not anonymous: these types live in coroutine frames.
namespace view_utils_detail {

using RouteSlot = std::shared_ptr<QPointer<Route>>;

// Closes the dialog's own route with `value`.
void viewUtilsCloseRoute(const RouteSlot& slot, const QVariant& value) {
    if (!*slot) return;
    Route* route = *slot;
    if (Navigator* nav = route->navigator()) nav->removeRoute(route, value);
}

CButton* viewUtilsNeutralButton(const QString& label, std::function<void()> onTap) {
    return CButton::custom(std::move(onTap), {.backgroundColor = QColor::fromRgba(0xFFE5E5E5),
                                              .label = label,
                                              .labelColor = QColor::fromRgba(0xFF565656),
                                              .labelWeight = 500});
}

CButton* viewUtilsAccentButton(const QString& label, std::optional<QColor> color,
                               std::function<void()> onTap) {
    return CButton::custom(
        std::move(onTap),
        {.backgroundColor = color.value_or(AppColors::current().secondary), .label = label});
}


// The keypad sheet keeps square corners (the kit's sheet rounds its top ones).
class ViewUtilsNumpadSheet : public CModalBottomSheet {
public:
    using CModalBottomSheet::CModalBottomSheet;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
    }
};

// The box of the two centred notices.
class ViewUtilsNoticeBox : public QWidget {
public:
    enum class Look { payment, onboarding };
    ViewUtilsNoticeBox(Look look, double maxWidth, double maxHeight, bool tablet)
        : look_(look), tablet_(tablet) {
        setMaximumSize(int(maxWidth), int(maxHeight));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (look_ == Look::payment) {
            const double radius = tablet_ ? 4 : 0;
            QPainterPath path;
            path.addRoundedRect(r, radius, radius);
            p.fillPath(path, Qt::white);
            p.setPen(QPen(QColor::fromRgba(0xFFC7CAD1), 1));
            p.drawPath(path);
        } else {
            QPainterPath path;
            path.addRoundedRect(r, 10, 10);
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            g.setColorAt(0, QColor::fromRgba(0xFFFEFEFE));
            g.setColorAt(1, QColor::fromRgba(0xFFFFF3EB));
            p.fillPath(path, g);
        }
    }

private:
    Look look_;
    bool tablet_;
};

// A page shown as a dialog: rounded 10, clipped, within the size limits of the call.
class ViewUtilsPageFrame : public QWidget {
public:
    ViewUtilsPageFrame(QWidget* page, std::optional<double> width, double maxWidth,
                       double maxHeight) {
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(page);
        const QSizePolicy pagePolicy = page->sizePolicy();
        QSizePolicy policy(pagePolicy.horizontalPolicy(), pagePolicy.verticalPolicy());
        // A page (a scaffold) takes all the room it is given.
        if (page->layout() || pagePolicy.horizontalPolicy() == QSizePolicy::Preferred) {
            policy = QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        }
        setSizePolicy(policy);
        if (width) {
            setFixedWidth(int(std::min(*width, maxWidth)));
        } else {
            setMaximumWidth(int(maxWidth));
        }
        setMaximumHeight(int(maxHeight));
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 10, 10);
        setMask(QRegion(path.toFillPolygon().toPolygon()));
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
    }
};

}  // namespace view_utils_detail

// ---- dialogs ---------------------------------------------------------------------------------

QCoro::Task<std::optional<bool>> ViewUtils::showConfirmDialog(QWidget* context,
                                                              ConfirmDialogArgs args) {
    auto slot = std::make_shared<QPointer<Route>>();
    std::vector<QWidget*> actions;
    if (args.showNoButton) {
        std::function<void()> onNo = args.onNo;
        if (!onNo) onNo = [slot] { view_utils_detail::viewUtilsCloseRoute(slot, false); };
        actions.push_back(view_utils_detail::viewUtilsNeutralButton(
            args.noText.value_or(KitTexts::close()), onNo));
    }
    std::function<void()> onYes = args.onYes;
    if (!onYes) onYes = [slot] { view_utils_detail::viewUtilsCloseRoute(slot, true); };
    actions.push_back(view_utils_detail::viewUtilsAccentButton(
        args.yesText.value_or(KitTexts::confirm()), args.yesColor, onYes));

    CDialog::Fields f;
    f.title = args.title.value_or(KitTexts::confirm());
    f.centerTitle = true;
    f.showCloseButton = false;
    f.message = args.message;
    f.centerMessage = true;
    f.messageMaxLines = args.maxLines;
    if (!args.message) {
        f.content = args.child;
    } else if (args.child) {
        args.child->deleteLater();
    }
    f.actions = actions;
    Route* route = openDialogRoute(context, new CDialog(f), args.canDismiss);
    if (!route) co_return std::nullopt;
    *slot = route;
    const QVariant v = co_await route->result();
    if (v.typeId() == QMetaType::Bool) co_return v.toBool();
    co_return std::nullopt;
}

QCoro::Task<bool> ViewUtils::showErrorDialog(QWidget* context, const QString& error,
                                             ErrorDialogArgs args) {
    auto slot = std::make_shared<QPointer<Route>>();
    std::vector<QWidget*> actions;
    auto onClosed = args.onClosed;
    actions.push_back(
        view_utils_detail::viewUtilsNeutralButton(KitTexts::close(), [slot, onClosed] {
            view_utils_detail::viewUtilsCloseRoute(slot, false);
            if (onClosed) onClosed();
        }));
    if (args.confirmText) {
        auto onConfirmed = args.onConfirmed;
        actions.push_back(view_utils_detail::viewUtilsAccentButton(
            *args.confirmText, std::nullopt, [slot, onConfirmed] {
                view_utils_detail::viewUtilsCloseRoute(slot, true);
                if (onConfirmed) onConfirmed();
            }));
    }
    CDialog::Fields f;
    f.title = args.title.value_or(KitTexts::errorHasOccurred());
    f.centerTitle = true;
    f.message = error;
    f.centerMessage = true;
    f.actions = actions;
    Route* route = openDialogRoute(context, new CDialog(f), true);
    if (!route) co_return false;
    *slot = route;
    const QVariant v = co_await route->result();
    co_return v.typeId() == QMetaType::Bool&& v.toBool();
}

QCoro::Task<std::optional<QString>> ViewUtils::showInputDialog(QWidget* context,
                                                               const QString& title,
                                                               InputDialogArgs args) {
    auto slot = std::make_shared<QPointer<Route>>();
    auto* field = new CTextFormField({.initialValue = args.initialText.value_or(QString()),
                                      .hintText = args.hintText,
                                      .inputAction = TextInputAction::done});
    QPointer<CTextFormField> fieldRef(field);
    CDialog::Fields f;
    f.title = title;
    f.centerTitle = true;
    f.showCloseButton = true;
    f.content = field;
    f.actions = {CButton::confirm([slot, fieldRef] {
        view_utils_detail::viewUtilsCloseRoute(slot, fieldRef ? fieldRef->text() : QString());
    })};
    Route* route = openDialogRoute(context, new CDialog(f), true);
    if (!route) co_return std::nullopt;
    *slot = route;
    if (QWidget* editor = field->editor()) editor->setFocus(Qt::OtherFocusReason);
    const QVariant v = co_await route->result();
    if (v.typeId() == QMetaType::QString) co_return v.toString();
    co_return std::nullopt;
}

QCoro::Task<void> ViewUtils::showInputOtp(QWidget* context,
                                          std::function<void(const QString& code)> onComplete,
                                          std::function<void()> onResend, const QString& message,
                                          const QString& title) {
    CDialog::Fields f;
    f.title = KitTexts::otpVerification();
    f.centerTitle = false;
    f.showCloseButton = true;
    f.content = new CInputOtp({title, message, std::move(onComplete), std::move(onResend)});
    Route* route = openDialogRoute(context, new CDialog(f), true);
    if (!route) co_return;
    co_await route->result();
}

void ViewUtils::showNumpadKeyboard(QWidget* context, std::function<void(double)> onDone,
                                   double initial) {
    Navigator* nav = navigatorFor(context);
    if (!nav) {
        qWarning() << "ViewUtils: no window to show the keypad on";
        return;
    }
    // The sheet takes its buttons when it is built, so the controller comes first and joins the
    // sheet (living as long as it) afterwards.
    auto* controller = new TextController(NumberFormatUtils::format(initial));
    auto* body = new QWidget;
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* amount = CText::headline(controller->text(), {.fontWeight = 700});
    QObject::connect(controller, &TextController::textChanged, amount, &CText::setText);
    col->addWidget(amount);
    col->addWidget(new CDivider());
    col->addWidget(Numpad::money(controller, 2));

    auto slot = std::make_shared<QPointer<Route>>();
    QPointer<TextController> controllerRef(controller);
    auto* done = CButton::done([slot, controllerRef, onDone] {
        const double value =
            controllerRef ? NumberFormatUtils::parseDouble(controllerRef->text()).value_or(0) : 0;
        if (onDone) onDone(value);
        view_utils_detail::viewUtilsCloseRoute(slot, QVariant());
    });
    auto* sheet = new view_utils_detail::ViewUtilsNumpadSheet(
        {.child = body, .showClose = false, .leftButton = CButton::cancel(), .rightButton = done});
    controller->setParent(sheet);
    BottomSheetRouteOptions o;
    o.isScrollControlled = true;
    *slot = nav->openBottomSheet(sheet, o);
}

QCoro::Task<void> ViewUtils::showSelectDevice(QWidget* context,
                                              std::function<QCoro::Task<void>()> select) {
    auto slot = std::make_shared<QPointer<Route>>();
    CDialog::Fields f;
    f.title = KitTexts::selectDevice();
    f.centerTitle = true;
    f.message = KitTexts::deviceLoginRequiredMessage();
    f.centerMessage = false;
    f.actions = {CButton::close(), CButton::custom(
                                       [slot, select] {
                                           view_utils_detail::viewUtilsCloseRoute(slot, QVariant());
                                           if (select) select();
                                       },
                                       {.label = KitTexts::selectDevice()})};
    Route* route = openDialogRoute(context, new CDialog(f), false);
    if (!route) co_return;
    *slot = route;
    co_await route->result();
}

QCoro::Task<void> ViewUtils::showOverlayDialog(
    std::function<QWidget*(std::function<void()> close)> builder, QWidget* context) {
    WindowHost* host = WindowHost::resolve(context);
    if (!host || !builder) co_return;
    Completer<void> done;
    auto closeSlot = std::make_shared<OverlayManager::CloseFunc>();
    QWidget* view = builder([closeSlot] {
        if (*closeSlot) (*closeSlot)();
    });
    OverlayEntryOptions o;
    o.backgroundColor = QColor(0, 0, 0, 51);
    o.blockInput = false;
    // However the entry goes (its close action, closeToast, the window closing), the caller
    // resumes.
    o.onClose = [done]() mutable { done.tryComplete(); };
    *closeSlot = host->overlays()->show(QString::fromLatin1(kOverlayDialogGroup), view, o);
    co_await done.future();
}

// ---- toasts and notices ----------------------------------------------------------------------

void ViewUtils::showToastError(const QString& message) {
    ToastManager::instance().show(new CToast(message, QColor::fromRgba(KitColors::errorRed)));
}

void ViewUtils::showToastSuccess(const QString& message) {
    ToastManager::instance().show(new CToast(message, QColor::fromRgba(KitColors::successBlue)),
                                  std::chrono::milliseconds(1500));
}

void ViewUtils::closeToast() {
    ToastManager::instance().clear();
    for (WindowHost* host : WindowHost::all()) host->overlays()->removeAll();
}

void ViewUtils::showToastPayment(ToastPaymentArgs args) {
    WindowHost* host = WindowHost::primary();
    if (!host) return;
    const bool tablet = AppDimen::current().isTablet();
    const double maxSide = tablet ? 500 : 300;
    auto* box = new view_utils_detail::ViewUtilsNoticeBox(
        view_utils_detail::ViewUtilsNoticeBox::Look::payment, maxSide, maxSide, tablet);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 16, 0, 16);
    col->setSpacing(0);
    const double image = maxSide * 0.7;
    col->addWidget(
        new CIcon(CIconSpec::svg(args.isSuccess ? QStringLiteral("assets/svg/success_payment.svg")
                                                : QStringLiteral("assets/svg/fail_payment.svg"),
                                 image, image)),
        0, Qt::AlignHCenter);
    col->addSpacing(24);
    col->addWidget(CText::display(
        args.isSuccess ? KitTexts::paymentSuccess() : KitTexts::paymentFailed(),
        {.textAlign = TextAlign::center, .maxLines = 3, .overflow = TextOverflow::ellipsis}));
    box->setFixedWidth(int(maxSide));
    OverlayEntryOptions o;
    o.duration = std::chrono::seconds(3);
    host->overlays()->show(QString::fromLatin1(kNoticeGroup), box, o);
}

void ViewUtils::showOnboardingComplete() {
    WindowHost* host = WindowHost::primary();
    if (!host) return;
    const AppDimen& dimen = AppDimen::current();
    const double maxWidth = dimen.isTablet() ? 500 : dimen.width * 0.9;
    auto* box = new view_utils_detail::ViewUtilsNoticeBox(
        view_utils_detail::ViewUtilsNoticeBox::Look::onboarding, maxWidth, QWIDGETSIZE_MAX,
        dimen.isTablet());
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(16, 16, 16, 16);
    col->setSpacing(0);
    const double image = maxWidth * 0.3;
    col->addWidget(new CIcon(CIconSpec::svg(QStringLiteral("assets/svg/onboarding_complete.svg"),
                                            image, image)),
                   0, Qt::AlignHCenter);
    col->addSpacing(24);
    col->addWidget(CText::title(
        KitTexts::onboardingComplete(),
        {.textAlign = TextAlign::center, .maxLines = 3, .overflow = TextOverflow::ellipsis}));
    box->setFixedWidth(int(maxWidth));
    OverlayEntryOptions o;
    o.duration = std::chrono::seconds(2);
    host->overlays()->show(QString::fromLatin1(kNoticeGroup), box, o);
}

// ---- loading layer ---------------------------------------------------------------------------

void ViewUtils::showLoading(QWidget* context) {
    WindowHost* host = WindowHost::resolve(context);
    if (!host) return;
    const QString group = QString::fromLatin1(kLoadingGroup);
    const auto* list = host->overlays()->closeFunctions(group);
    if (list && !list->empty()) return;
    OverlayEntryOptions o;
    o.backgroundColor = QColor(0, 0, 0, 26);
    o.blockInput = true;
    host->overlays()->show(group, new CLoading(), o);
}

void ViewUtils::closeLoading() {
    const QString group = QString::fromLatin1(kLoadingGroup);
    for (WindowHost* host : WindowHost::all()) {
        host->overlays()->removeCloseFunctions(group);
        host->overlays()->removeAll(group);
    }
}

// ---- pages -----------------------------------------------------------------------------------

QCoro::Task<QVariant> ViewUtils::openPage(QWidget* context, const QVariant& arguments,
                                          std::function<QWidget*()> pageBuilder,
                                          const QString& routeName, OpenPageArgs args) {
    if (!AppDimen::current().isTablet()) {
        Navigator* nav = navigatorFor(context);
        if (!nav) co_return QVariant();
        co_return co_await nav->pushNamed(routeName, arguments);
    }
    QWidget* page = pageBuilder ? pageBuilder() : nullptr;
    co_return co_await openPageAsDialog(context, page, args);
}

QCoro::Task<QVariant> ViewUtils::openPageAsDialog(QWidget* context, QWidget* page,
                                                  OpenPageArgs args) {
    Navigator* nav = navigatorFor(context);
    if (!nav || !page) {
        delete page;
        co_return QVariant();
    }
    const double screenW = getScreenWidth(context);
    const double screenH = getScreenHeight(context);
    const double maxWidth = args.dialogWidth.value_or(screenW * 2.0 / 3.0);
    auto* frame =
        new view_utils_detail::ViewUtilsPageFrame(page, args.dialogWidth, maxWidth, screenH * 0.85);
    DialogRouteOptions o;
    o.barrierDismissible = args.canDismiss;
    o.backDismissible = args.canDismiss;
    o.insets = EdgeInsets::symmetric(20, 0);
    co_return co_await nav->showDialog(frame, o);
}

QCoro::Task<QVariant> ViewUtils::openPageNoRoute(QWidget* context, QWidget* page) {
    if (!AppDimen::current().isTablet()) {
        Navigator* nav = navigatorFor(context);
        if (!nav) {
            delete page;
            co_return QVariant();
        }
        co_return co_await nav->push(page);
    }
    co_return co_await openPageAsDialog(context, page, {.canDismiss = false});
}

bool ViewUtils::confirmAuthen(QWidget* context, std::function<void()> action) {
    Navigator* nav = navigatorFor(context);
    if (!nav) return false;
    auto route = std::make_shared<QPointer<Route>>();
    auto* page = new ConfirmAuthen([route, action = std::move(action)] {
        // Closed first, so that the action starts from the page that was locked.
        if (Route* r = route->data()) {
            if (Navigator* n = r->navigator()) n->removeRoute(r);
        }
        if (action) action();
    });
    *route = nav->openPage(page, {.name = QStringLiteral("/confirm_authen")});
    if (Route* r = route->data()) nav->addBackHandler(r, [] { return true; });
    return true;
}

double ViewUtils::getScreenWidth(const QWidget* context) {
    WindowHost* host = WindowHost::resolve(context);
    if (host) return host->width();
    return context ? context->window()->width() : AppDimen::current().width;
}

double ViewUtils::getScreenHeight(const QWidget* context) {
    WindowHost* host = WindowHost::resolve(context);
    if (host) return host->height();
    return context ? context->window()->height() : AppDimen::current().height;
}

bool ViewUtils::isFirstRoute(const QWidget* context) {
    if (Route* route = Route::of(context)) return route->isFirst();
    Navigator* nav = Navigator::maybeOf(context);
    return nav ? !nav->canPop() : false;
}

void ViewUtils::hideKeyboard(const QWidget* context) {
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !context) return;
    const QWidget* scope = context->window();
    if (focused == scope || !scope->isAncestorOf(focused)) return;
    Route::releaseFocus(focused);
}

bool ViewUtils::isInDialog(const QWidget* context) {
    for (const QWidget* w = context; w; w = w->parentWidget()) {
        if (dynamic_cast<const CDialog*>(w)) return true;
    }
    Route* route = Route::of(context);
    return route && route->kind() == RouteKind::dialog;
}
