#include "composite/banners/c_banner_detail_page.h"

#include <QScrollArea>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "common/app_links/app_link_helper.h"
#include "common/app_links/app_link_service.h"
#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_scaffold.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/text/c_html_text.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "common/menu/deep_link.h"
#include "../tap_area.h"


std::optional<QUrl> CBannerDetailPage::ownLink(const QString& secondaryUrl) {
    const QString text = secondaryUrl.trimmed();
    if (text.isEmpty() || text.size() > AppLinkFilter::kMaxLength) return std::nullopt;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid()) return std::nullopt;
    // Bare words ("integration-bidv") and links of our own scheme only.
    if (!url.scheme().isEmpty() && !AppLinkFilter::accept(text)) return std::nullopt;
    if (!DeepLinks::fromUrl(url)) return std::nullopt;
    return url;
}

std::optional<QUrl> CBannerDetailPage::registrationLink(const QString& secondaryUrl) {
    std::optional<QUrl> url = ownLink(secondaryUrl);
    if (!url) return std::nullopt;
    QUrlQuery query(*url);
    query.removeAllQueryItems(QStringLiteral("is_create"));
    query.addQueryItem(QStringLiteral("is_create"), QStringLiteral("true"));
    url->setQuery(query);
    return url;
}

std::optional<QString> CBannerDetailPage::accountLineName(const QString& secondaryUrl) {
    const std::optional<DeepLink> kind = DeepLinks::fromString(secondaryUrl);
    if (kind == DeepLink::integrationMpos) return QStringLiteral("MPos");
    if (kind == DeepLink::integrationBidv) return QStringLiteral("Bidv");
    return std::nullopt;
}

CBannerDetailPage::CBannerDetailPage(CBannerDetailPageArgs args, OpenLink openLink, QWidget* parent)
    : QWidget(parent), args_(std::move(args)), openLink_(std::move(openLink)) {
    if (!openLink_) {
        openLink_ = [](const QUrl& link) { AppLinkHelper::instance().openLink(link); };
    }
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    auto* contentCol = new QVBoxLayout(content);
    contentCol->addWidget(new CHtmlText(args_.description));
    contentCol->addStretch(1);
    scroll->setWidget(content);

    QWidget* bottom = nullptr;
    if (!args_.buttonName.isEmpty()) {
        bottom = new QWidget;
        auto* col = new QVBoxLayout(bottom);
        col->setContentsMargins(16, 8, 16, 16);
        button_ = CButton::custom([this] { tapAction(); }, {.label = args_.buttonName});
        col->addWidget(button_);
        if (const std::optional<QString> name = accountLineName(args_.secondaryUrl)) {
            auto* line = new QWidget;
            auto* row = new QHBoxLayout(line);
            row->addStretch(1);
            row->addWidget(CText::body(QStringLiteral("Bạn đã có tài khoản ") + *name + QStringLiteral("?"),
                                       {.color = QColor(Qt::gray)}));
            row->addWidget(CText::body(QStringLiteral("Liên kết"),
                                       {.fontWeight = 600, .color = AppColors::current().secondary}));
            row->addStretch(1);
            accountLine_ = new CompositeTapArea(line, [this] { tapAccountLine(); });
            col->addWidget(accountLine_);
        }
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CScaffold({.body = scroll,
                                     .appBar = new CAppBar({.title = args_.title}),
                                     .backgroundColor = QColor(Qt::white),
                                     .bottomNavigationBar = bottom}));
}

void CBannerDetailPage::tapAction() {
    if (const std::optional<QUrl> link = registrationLink(args_.secondaryUrl)) openLink_(*link);
}

void CBannerDetailPage::tapAccountLine() {
    if (const std::optional<QUrl> link = ownLink(args_.secondaryUrl)) openLink_(*link);
}
