#include "login_device/login_history_page.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_scaffold.h"
#include "common/controls/feedback/c_loading.h"
#include "common/controls/kit/kit_activity.h"
#include "common/controls/layout/c_divider.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/text/c_text.h"
#include "common/enums/edition_enums.h"
#include "common/services/log_utils.h"
#include "login_device/login_history_cubit.h"
#include "login_device_layouts.h"
#include "resources/s.h"

namespace {

class LoginHistoryRow : public QWidget {
public:
    LoginHistoryRow(const DeviceLog& log, std::function<void()> onTap)
        : onTap_(std::move(onTap)) {
        const S s = S::current();
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 10, 16, 10);
        auto* column = new QVBoxLayout;
        column->setSpacing(2);
        column->addWidget(CText::body(log.deviceName, {.fontWeight = 700}));
        const auto labelled = [&](const QString& label, const QString& value) {
            column->addWidget(CText::caption(label + QStringLiteral(": ") + value));
        };
        labelled(s.deviceType(), enumTitle(posDeviceTypeFromValue(log.deviceType)));
        labelled(s.store(), log.shopName);
        labelled(s.deviceCode(), log.deviceCode);
        row->addLayout(column, 1);
        row->addWidget(CText::body(QStringLiteral("›")));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
    }

private:
    std::function<void()> onTap_;
};

}  // namespace

LoginHistoryPage::LoginHistoryPage(LoginHistoryCubit* cubit, QWidget* parent)
    : QWidget(parent), cubit_(cubit ? cubit : new LoginHistoryCubit()) {
    cubit_->setParent(this);
    const S s = S::current();
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 8, 0, 0);
    auto* header = CText::body(s.selectDeviceToLogin(), {.fontWeight = 700});
    header->setContentsMargins(16, 8, 16, 8);
    column->addWidget(header);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* rows = new QWidget;
    list_ = new QVBoxLayout(rows);
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(0);
    scroll->setWidget(rows);
    column->addWidget(scroll, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CScaffold({.body = body, .appBar = new CAppBar({.title = s.loginHistory()})}));
    connect(cubit_, &LoginHistoryCubit::stateChanged, this, [this] { render(); });
    render();
    runGuarded(cubit_->getLoginHistory(), "login history");
}

int LoginHistoryPage::rowCount() const {
    return cubit_->state().isLoading ? 0 : int(cubit_->state().deviceHistory.size());
}

void LoginHistoryPage::choose(int row) {
    const auto& history = cubit_->state().deviceHistory;
    if (row < 0 || row >= history.size()) return;
    KitActivity::track(ActivityType::tap, QStringLiteral("LoginHistoryPage.row"));
    Route* route = Route::of(this);
    if (route && route->navigator() && !route->isFirst()) {
        route->navigator()->removeRoute(route, QVariant(history[row].deviceCode));
    }
}

void LoginHistoryPage::render() {
    loginDeviceClearLayout(list_);
    const LoginHistoryState& state = cubit_->state();
    if (state.isLoading) {
        for (int i = 0; i < 3; ++i) {
            list_->addWidget(CLoading::skeleton(
                CText::body(QStringLiteral("——————————")), true));
        }
    } else {
        for (int i = 0; i < state.deviceHistory.size(); ++i) {
            list_->addWidget(new LoginHistoryRow(state.deviceHistory[i], [this, i] { choose(i); }));
            list_->addWidget(new CDivider());
        }
    }
    list_->addStretch(1);
}
