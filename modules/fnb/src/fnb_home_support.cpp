#include "fnb/fnb_home_support.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "common/controls/images/c_icon.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/app_dimen.h"
#include "common/deployment_settings.h"
#include "common/services/intent_utils.h"
#include "common/services/log_utils.h"
#include "common/utils/text_ref.h"

namespace {

QString fnbSupportSetting(const char* key, const char* fallback) {
    const QString value = DeploymentSettings::instance().value(QString::fromLatin1(key));
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}

class FnbSupportAction : public QWidget {
public:
    explicit FnbSupportAction(std::function<void()> onTap) : onTap_(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        row->addWidget(CText::body(Texts::text({"contactNow", "Liên hệ ngay"}),
                                   {.fontWeight = 500, .color = AppColors::current().primary}));
        row->addWidget(new CIcon(CIconSpec::glyph(0xe5e1, 14, AppColors::current().primary)));
    }

protected:
    void mouseReleaseEvent(QMouseEvent*) override { onTap_(); }

private:
    std::function<void()> onTap_;
};

}  // namespace

QString FnbHomeSupport::zaloUrl() { return fnbSupportSetting("support.zalo", "https://zalo.me/zentilfnb"); }
QString FnbHomeSupport::messengerUrl() {
    return fnbSupportSetting("support.messenger", "https://m.me/zentilfnb");
}
QString FnbHomeSupport::hotline() { return fnbSupportSetting("support.hotline", "19006868"); }

QStringList FnbHomeSupport::menuIds() {
    return {QStringLiteral("bugs"),    QStringLiteral("improvements"), QStringLiteral("service"),
            QStringLiteral("other"),   QString(),                      QStringLiteral("zalo"),
            QStringLiteral("messenger"), QStringLiteral("hotline")};
}

void FnbHomeSupport::select(const QString& id, const Actions& a) {
    if (id == QStringLiteral("bugs")) a.openFeedback(bugs);
    else if (id == QStringLiteral("improvements")) a.openFeedback(improve);
    else if (id == QStringLiteral("service")) a.openFeedback(services);
    else if (id == QStringLiteral("other")) a.openFeedback(others);
    else if (id == QStringLiteral("zalo")) a.openBrowser(zaloUrl());
    else if (id == QStringLiteral("messenger")) a.openBrowser(messengerUrl());
    else if (id == QStringLiteral("hotline")) a.callPhone(hotline());
}

FnbHomeSupport::FnbHomeSupport(QWidget* parent) : QWidget(parent) {
    const double size = AppDimen::current().isTablet() ? 16 : 14;
    setAttribute(Qt::WA_StyledBackground);
    setObjectName(QStringLiteral("fnbHomeSupport"));
    setStyleSheet(QStringLiteral(
        "#fnbHomeSupport { background: white; border: 1px solid #EBEBEB; border-radius: 8px; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    auto* texts = new QVBoxLayout;
    texts->addWidget(CText::body(Texts::text({"youNeedSupport", "Bạn cần hỗ trợ?"}),
                                 {.fontSize = size, .fontWeight = 500}));
    texts->addWidget(CText::body(
        Texts::text({"serviceFeedback", "Phản hồi chất lượng dịch vụ hoặc báo cáo sự cố"}),
        {.fontSize = size, .maxLines = 3}));
    row->addLayout(texts, 1);
    QPointer<FnbHomeSupport> self(this);
    action_ = new FnbSupportAction([self] {
        if (self) self->openMenu();
    });
    row->addWidget(action_);
}

FnbHomeSupport::Actions FnbHomeSupport::standardActions() {
    QPointer<FnbHomeSupport> self(this);
    Actions a;
    a.openFeedback = [self](int type) {
        Navigator* nav = self ? Navigator::maybeOf(self) : nullptr;
        if (!nav) return;
        runGuarded([](QPointer<Navigator> nav, int type) -> QCoro::Task<void> {
            if (nav) co_await nav->pushNamed(QStringLiteral("/feedback"), type);
        }(nav, type), "FnbHomeSupport.feedback");
    };
    a.openBrowser = [](const QString& url) {
        runGuarded([](QString url) -> QCoro::Task<void> { co_await IntentUtils::openBrowserURL(url); }(url),
                   "FnbHomeSupport.browser");
    };
    a.callPhone = [](const QString& number) {
        runGuarded([](QString n) -> QCoro::Task<void> { co_await IntentUtils::callPhone(n); }(number),
                   "FnbHomeSupport.call");
    };
    return a;
}

void FnbHomeSupport::openMenu() {
    Navigator* nav = Navigator::maybeOf(this);
    if (!nav) return;
    const QStringList titles = {Texts::text({"bugs", "Lỗi phát sinh"}),
                                Texts::text({"improveFeature", "Cải thiện tính năng"}),
                                Texts::text({"serviceAndStaff", "Dịch vụ và nhân viên"}),
                                Texts::text({"other", "Khác"}),
                                QString(),
                                QStringLiteral("Zalo"),
                                QStringLiteral("Facebook Messenger"),
                                QStringLiteral("Gọi hotline")};
    auto* menu = new QWidget;
    menu->setAttribute(Qt::WA_StyledBackground);
    menu->setObjectName(QStringLiteral("fnbSupportMenu"));
    menu->setStyleSheet(QStringLiteral("#fnbSupportMenu { background: white; border-radius: 8px; }"));
    auto* column = new QVBoxLayout(menu);
    column->setContentsMargins(0, 8, 0, 8);
    const QStringList ids = menuIds();
    QPointer<Navigator> navGuard(nav);
    const Actions actions = standardActions();
    auto routeHolder = std::make_shared<QPointer<Route>>();
    for (int i = 0; i < ids.size(); ++i) {
        if (ids[i].isEmpty()) {
            auto* line = new QWidget;
            line->setFixedHeight(1);
            line->setStyleSheet(QStringLiteral("background: #EBEBEB;"));
            column->addWidget(line);
            continue;
        }
        auto* button = CText::body(titles[i]);
        button->setContentsMargins(16, 8, 16, 8);
        button->setCursor(Qt::PointingHandCursor);
        const QString id = ids[i];
        button->setProperty("supportId", id);
        column->addWidget(button);
    }
    // A press on an entry closes the menu, then runs the entry.
    struct SupportMenuFilter : QObject {
        std::function<void(const QString&)> choose;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::MouseButtonRelease) {
                const QString id = o->property("supportId").toString();
                if (!id.isEmpty()) choose(id);
                return true;
            }
            return false;
        }
    };
    auto* filter = new SupportMenuFilter;
    filter->setParent(menu);
    filter->choose = [navGuard, routeHolder, actions](const QString& id) {
        if (navGuard && *routeHolder) navGuard->removeRoute(*routeHolder);
        select(id, actions);
    };
    for (QObject* child : menu->children()) {
        if (child->property("supportId").isValid()) child->installEventFilter(filter);
    }
    menu->setFixedWidth(240);
    const QPoint origin = action_->mapTo(nav, QPoint(0, action_->height()));
    *routeHolder = nav->openPopup(menu, {.anchor = QRect(origin, QSize(action_->width(), 1))});
}
