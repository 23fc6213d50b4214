#include "fnb/my_second_app.h"

#include <QPainter>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "common/controls/navigation/navigator.h"
#include "common/controls/navigation/window_host.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/app_theme.h"
#include "common/controls/theme/text_style.h"
#include "common/json.h"
#include "common/utils/parse_utils.h"
#include "common/utils/text_ref.h"
#include "initializer/app_bloc.h"
#include "resources/localization_scope.h"

namespace {

MySecondApp::PageBuilder& secondAppPageBuilder() {
    static MySecondApp::PageBuilder builder;
    return builder;
}

// Until the customer display lands: the brand colour with the product name.
class SecondAppWaitingPage : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), AppColors::current().primary);
        QFont font = p.font();
        font.setPixelSize(std::max(24, height() / 10));
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Zentil"));
    }
};

}  // namespace

void MySecondApp::setPageBuilder(PageBuilder builder) {
    secondAppPageBuilder() = std::move(builder);
}

std::optional<double> MySecondApp::mainDisplayDensityFrom(const QString& initialRouteName) {
    if (!initialRouteName.contains(QLatin1Char('?'))) return std::nullopt;
    const QUrl url(initialRouteName);
    if (!url.isValid()) return std::nullopt;
    const QUrlQuery query(url);
    const QString key = QStringLiteral("mainDisplayDensity");
    if (!query.hasQueryItem(key)) return std::nullopt;
    const QString value = query.queryItemValue(key, QUrl::FullyDecoded);
    return ParseUtils::getDouble(Json(value.toStdString()));
}

MySecondApp::MySecondApp(std::shared_ptr<AppBloc> bloc, const QString& initialRouteName,
                         QWidget* parent)
    : QWidget(parent),
      bloc_(std::move(bloc)),
      host_(new WindowHost(this)),
      scope_(new LocalizationScope(this)),
      density_(mainDisplayDensityFrom(initialRouteName)) {
    setObjectName(QStringLiteral("MySecondApp"));
    // The customer display lays its texts out itself: no window text scale.
    CTextScaler::setWindow(1.0);
    radiantYellowTheme();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(host_);
    // The customer display's pages lay themselves out at the main display's density when the
    // engine's initial route gave one, else at this screen's.
    host_->setDevicePixelRatio(density_);
    // This instance keeps Vietnamese until the customer display sends a language.
    auto apply = [this] {
        const QString code = language_code::code(bloc_->state().language);
        Texts::setLanguage(code);
        scope_->setLocale(AppLocale{code, std::nullopt});
    };
    apply();
    bloc_->listen(this, [apply](const AppState&) { apply(); });
    host_->navigator()->setRouteFactory([](const RouteSettings&) -> QWidget* {
        if (secondAppPageBuilder()) return secondAppPageBuilder()();
        return new SecondAppWaitingPage;
    });
    host_->navigator()->openNamed(QStringLiteral("/dual_display_page"));
}
