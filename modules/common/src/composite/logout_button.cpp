#include "common/composite/logout_button.h"

#include "common/controls/dialogs/view_utils.h"
#include "common/controls/images/c_icon.h"
#include "common/controls/kit/kit_texts.h"
#include "common/controls/text/c_text.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/shift/shift_manager.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QMouseEvent>

namespace {
const QColor kLogoutRed(KitColors::errorRed);
}  // namespace

LogoutFlow LogoutFlow::standard(QWidget* context) {
    QPointer<QWidget> where(context);
    LogoutFlow f;
    f.isShiftOpen = [] { return ShiftManager::instance().isOpen(); };
    f.showCloseShiftDialog = [where]() { return CommonFunc::showCloseShiftDialog(where.data()); };
    f.showLogoutDialog = [where]() { return CommonFunc::showLogoutDialog(where.data()); };
    f.logout = [where]() -> QCoro::Task<void> {
        CommonFunc::LogoutOptions options;
        options.context = where.data();
        co_await CommonFunc::logout(options);
    };
    f.showLoading = [where] { ViewUtils::showLoading(where.data()); };
    f.closeLoading = [] { ViewUtils::closeLoading(); };
    f.reportError = [](std::exception_ptr e) { LogUtils::error(e); };
    return f;
}

QCoro::Task<void> LogoutFlow::run(std::function<void()> onCloseShift,
                                  std::function<bool()> stillShown) const {
    // Copies: the flow may outlive the row that started it.
    const LogoutFlow self = *this;
    try {
        if (self.isShiftOpen()) {
            const std::optional<bool> choice = co_await self.showCloseShiftDialog();
            if (!choice) co_return;
            if (*choice) {
                if (onCloseShift) onCloseShift();
                co_return;
            }
        } else {
            const bool agreed = co_await self.showLogoutDialog();
            if (!agreed) co_return;
        }
        if (!stillShown()) co_return;
        self.showLoading();
        co_await self.logout();
        self.closeLoading();
    } catch (...) {
        self.closeLoading();
        self.reportError(std::current_exception());
    }
}

LogoutButton::LogoutButton(std::function<void()> onCloseShift, QWidget* parent)
    : QWidget(parent), onCloseShift_(std::move(onCloseShift)) {
    setObjectName(QStringLiteral("logout-button"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#logout-button{background:white;border-radius:10px;}"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 20, 16, 20);
    row->setSpacing(5);
    // The Material "logout" glyph: the kit ships no drawing of its own for it.
    row->addWidget(new CIcon(CIconSpec::glyph(0xe9ba, 20, kLogoutRed)));
    row->addWidget(CText::body(KitTexts::text("logout", QStringLiteral("Đăng xuất")),
                               CTextOptions{.color = kLogoutRed}));
    row->addStretch(1);
    setCursor(Qt::PointingHandCursor);
}

void LogoutButton::tap() {
    const LogoutFlow flow = flow_ ? *flow_ : LogoutFlow::standard(this);
    QPointer<LogoutButton> self(this);
    runGuarded(flow.run(onCloseShift_, [self] { return !self.isNull() && self->isVisible(); }),
               "LogoutButton");
}

void LogoutButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) tap();
}
