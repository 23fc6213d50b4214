#include "fnb/route_not_found_page.h"

#include <QPainter>
#include <QVBoxLayout>

#include "common/controls/buttons/c_button.h"
#include "common/controls/images/c_icon.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "initializer/root_navigation.h"

namespace {

// The app bar with its title.
class NotFoundAppBar : public QWidget {
public:
    explicit NotFoundAppBar(QWidget* parent = nullptr) : QWidget(parent) {
        setFixedHeight(56);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(16, 0, 16, 0);
        layout->addWidget(CText::title(QStringLiteral("Page Not Found"),
                                       {.fontSize = 18, .color = AppColors::current().text}),
                          0, Qt::AlignVCenter | Qt::AlignLeft);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), AppColors::current().appBar);
        p.fillRect(QRect(0, height() - 1, width(), 1), AppColors::current().divider);
    }
};

}  // namespace

RouteNotFoundPage::RouteNotFoundPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RouteNotFoundPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new NotFoundAppBar);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(24, 24, 24, 24);
    body->setSpacing(0);
    body->addStretch(1);
    body->addWidget(new CIcon(CIconSpec::glyph(MaterialIcons::error_outline, 64, Qt::red)), 0,
                    Qt::AlignHCenter);
    body->addSpacing(16);
    body->addWidget(CText::title(QStringLiteral("The page you requested could not be found."),
                                 {.textAlign = TextAlign::center, .maxLines = 3}));
    body->addSpacing(24);
    goBack_ = CButton::custom(
        [this] {
            Navigator* navigator = Navigator::maybeOf(this);
            if (!navigator) return;
            if (navigator->canPop()) {
                navigator->pop();
            } else {
                // The only page (a route the start-up opened in place of all others): back to
                // the start instead of a window with no page.
                RootNavigation::replaceNamed(navigator, navigator->currentRoute(),
                                             QStringLiteral("/"));
            }
        },
        {.label = QStringLiteral("Go Back"), .shrink = true});
    body->addWidget(goBack_, 0, Qt::AlignHCenter);
    body->addStretch(1);
    layout->addLayout(body, 1);
}

void RouteNotFoundPage::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), AppColors::current().background);
}
