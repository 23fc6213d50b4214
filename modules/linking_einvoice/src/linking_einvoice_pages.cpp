#include "linking_einvoice/linking_einvoice_pages.h"

#include <QDialog>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls/navigation/navigator.h"
#include "common/services/log_utils.h"
#include "resources/s.h"

using namespace ListEinvoiceEvents;
using namespace LinkingEinvoiceEvents;

ListEinvoicePage::ListEinvoicePage(QWidget* parent) : ListEinvoicePage(LinkingEinvoiceEnvironment::standard(), parent) {}

ListEinvoicePage::ListEinvoicePage(LinkingEinvoiceEnvironment environment, QWidget* parent)
    : QWidget(parent), env_(environment) {
    setObjectName(QStringLiteral("ListEinvoicePage"));
    bloc_ = new ListEinvoiceBloc(std::move(environment), this);
    auto* root = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(S::current().electronicInvoiceLink(), this);
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
    header->addWidget(title);
    header->addStretch();
    auto* add = new QPushButton(QStringLiteral("+ ") + S::current().connect(), this);
    header->addWidget(add);
    root->addLayout(header);
    grid_ = new QGridLayout;
    root->addLayout(grid_);
    root->addStretch();
    connect(add, &QPushButton::clicked, this, [this] {
        QPointer<ListEinvoicePage> self(this);
        runGuarded([](QPointer<ListEinvoicePage> page) -> QCoro::Task<void> {
            if (page) co_await page->addProvider();
        }(self));
    });
    bloc_->listen(this, [this](const ListEinvoiceState& state) { render(state); });
    bloc_->add(OnLoadListEinvoice{});
    render(bloc_->state());
}

ListEinvoicePage::~ListEinvoicePage() {
    if (bloc_) bloc_->close();
}

QCoro::Task<void> ListEinvoicePage::addProvider() {
    QPointer<ListEinvoicePage> self(this);
    // The access code is typed hidden, like a password.
    bool ok = false;
    const QString code = QInputDialog::getText(this, S::current().adminAuthentication(), S::current().securityCode(),
                                               QLineEdit::Password, QString(), &ok);
    if (!ok || !self) co_return;
    const std::optional<QList<IntegrationDto>> found = co_await bloc_->findByCode(code);
    if (!self || !found || found->isEmpty()) co_return;
    Navigator* navigator = Navigator::maybeOf(this);
    if (!navigator) co_return;
    LinkingEinvoicePageArgs args;
    args.provider = found->first();
    args.onLinked = [self](const IntegrationDto&, bool) {
        if (self) self->bloc_->add(OnLoadListEinvoice{});
    };
    navigator->openNamed(QString::fromLatin1(LinkingEinvoiceRoutes::kLinkingEinvoice), QVariant::fromValue(args));
}

void ListEinvoicePage::render(const ListEinvoiceState& state) {
    while (QLayoutItem* item = grid_->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    const S s = S::current();
    if (!state.isInit && state.integrations.isEmpty()) {
        grid_->addWidget(new QLabel(QStringLiteral("Chưa liên kết đơn vị nào"), this), 0, 0);
        return;
    }
    int index = 0;
    for (const IntegrationDto& provider : state.integrations) {
        auto* card = new QFrame(this);
        card->setObjectName(QStringLiteral("EinvoiceProviderCard"));
        card->setStyleSheet(QStringLiteral("#EinvoiceProviderCard { border: 1px solid #E0E0E0; border-radius: 8px; }"));
        auto* layout = new QVBoxLayout(card);
        layout->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(provider.name.value_or(QString()).toHtmlEscaped()), card));
        auto* tags = new QHBoxLayout;
        auto* connected = new QLabel(s.connected(), card);
        connected->setStyleSheet(provider.partnerShopId ? QStringLiteral("color: #1AAA55;") : QStringLiteral("color: #838384;"));
        tags->addWidget(connected);
        if (provider.status == 1) tags->addWidget(new QLabel(s.defaultValue(), card));
        tags->addStretch();
        layout->addLayout(tags);
        auto* actions = new QHBoxLayout;
        if (provider.status != 1 && (!env_.isGranted || env_.isGranted(Permission::addEditIntegration))) {
            auto* makeDefault = new QPushButton(s.setAsDefault(), card);
            connect(makeDefault, &QPushButton::clicked, this, [this, provider] { bloc_->add(OnSetDefaultEinvoice{provider}); });
            actions->addWidget(makeDefault);
        }
        if (!env_.isGranted || env_.isGranted(Permission::deleteIntegration)) {
            auto* unlink = new QPushButton(s.unlinkEinvoice(), card);
            connect(unlink, &QPushButton::clicked, this, [this, provider] { bloc_->add(OnUnlinkEinvoice{provider}); });
            actions->addWidget(unlink);
        }
        actions->addStretch();
        layout->addLayout(actions);
        grid_->addWidget(card, index / 2, index % 2);
        ++index;
    }
}

LinkingEinvoicePage::LinkingEinvoicePage(LinkingEinvoicePageArgs args, QWidget* parent)
    : LinkingEinvoicePage(std::move(args), LinkingEinvoiceEnvironment::standard(), parent) {}

LinkingEinvoicePage::LinkingEinvoicePage(LinkingEinvoicePageArgs args, LinkingEinvoiceEnvironment environment,
                                         QWidget* parent)
    : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("LinkingEinvoicePage"));
    bloc_ = new LinkingEinvoiceBloc(std::move(environment), this);
    bloc_->add(OnInitLinkingEinvoice{args_.provider});
    const std::int64_t id = args_.provider.id.value_or(0);
    auto* root = new QVBoxLayout(this);
    auto* title = new QLabel(S::current().electronicInvoiceLink(), this);
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
    root->addWidget(title);
    root->addWidget(new QLabel(QStringLiteral("Đối tác EInvoice: <b>%1</b>")
                                   .arg(args_.provider.name.value_or(QString()).toHtmlEscaped()),
                               this));
    auto* form = new QFormLayout;
    auto field = [this, form](const QString& label, QString LinkingEinvoiceFields::*slot, bool secret) {
        auto* edit = new QLineEdit(this);
        if (secret) edit->setEchoMode(QLineEdit::Password);
        form->addRow(label, edit);
        connect(edit, &QLineEdit::textChanged, this, [this, slot](const QString& text) { bloc_->fields.*slot = text; });
    };
    if (id != 30) field(QStringLiteral("Mã số thuế"), &LinkingEinvoiceFields::taxCode, false);
    if (id != 27 && id != 30) {
        field(QStringLiteral("Tên đăng nhập"), &LinkingEinvoiceFields::userName, false);
        field(QStringLiteral("Mật khẩu"), &LinkingEinvoiceFields::password, true);
    }
    if (id == 27) field(QStringLiteral("GUID"), &LinkingEinvoiceFields::guid, false);
    if (id == 30) {
        field(QStringLiteral("Tên đăng nhập (Admin)"), &LinkingEinvoiceFields::userNameAdmin, false);
        field(QStringLiteral("Mật khẩu (Admin)"), &LinkingEinvoiceFields::passwordAdmin, true);
        field(QStringLiteral("Tên đăng nhập (Portal)"), &LinkingEinvoiceFields::userNamePortal, false);
        field(QStringLiteral("Mật khẩu (Portal)"), &LinkingEinvoiceFields::passwordPortal, true);
    }
    if (id == 30 || id == 26) field(QStringLiteral("URL"), &LinkingEinvoiceFields::url, false);
    root->addLayout(form);
    root->addStretch();
    auto* link = new QPushButton(S::current().connect(), this);
    root->addWidget(link);
    connect(link, &QPushButton::clicked, this, [this] {
        QPointer<LinkingEinvoicePage> self(this);
        bloc_->add(OnLinkingEinvoice{[self](const IntegrationDto& provider, bool templates) {
            if (!self) return;
            if (self->args_.onLinked) self->args_.onLinked(provider, templates);
            if (Navigator* navigator = Navigator::maybeOf(self)) navigator->maybePop();
        }});
    });
}

LinkingEinvoicePage::~LinkingEinvoicePage() {
    if (bloc_) bloc_->close();
}

std::optional<RouteSpec> LinkingEinvoiceRoutes::generate(const RouteSettings& settings) {
    if (settings.name == QLatin1String(kListEinvoice)) {
        return RouteSpec{settings, [](const RouteSettings&) -> QWidget* { return new ListEinvoicePage(); }, false};
    }
    if (settings.name == QLatin1String(kLinkingEinvoice)) {
        if (settings.arguments.metaType() != QMetaType::fromType<LinkingEinvoicePageArgs>()) return std::nullopt;
        return RouteSpec{settings,
                         [](const RouteSettings& route) -> QWidget* {
                             return new LinkingEinvoicePage(route.arguments.value<LinkingEinvoicePageArgs>());
                         },
                         false};
    }
    return std::nullopt;
}
