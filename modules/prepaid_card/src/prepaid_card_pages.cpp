#include "prepaid_card/prepaid_card_pages.h"

#include <QComboBox>
#include <QDate>
#include <QCoro/QCoroTask>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/controls/dialogs/view_utils.h"
#include "common/controls/fields/barcode_listener.h"
#include "common/controls/navigation/navigator.h"
#include "common/services/log_utils.h"
#include "common/session/permission_ext.h"
#include "common/utils/number_format_utils.h"
#include "prepaid_card/prepaid_card_component.h"
#include "prepaid_card/refund_bloc.h"
#include "prepaid_card/top_up_bloc.h"
#include "prepaid_card_support.h"
#include "resources/s.h"

namespace {

QWidget* prepaidPageBar(const QString& title, const QList<QPushButton*>& actions) {
    auto* bar = new QWidget;
    auto* layout = new QHBoxLayout(bar);
    auto* label = new QLabel(title);
    label->setObjectName(QStringLiteral("title"));
    label->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
    layout->addWidget(label, 1);
    for (QPushButton* action : actions) layout->addWidget(action);
    return bar;
}

QPushButton* prepaidChip(const QString& text, bool chosen) {
    auto* chip = new QPushButton(text);
    chip->setCheckable(true);
    chip->setChecked(chosen);
    chip->setMinimumWidth(chip->fontMetrics().horizontalAdvance(text) + 30);
    chip->setStyleSheet(chosen ? QStringLiteral("border: 2px solid #F2994A; border-radius: 6px; padding: 6px;")
                               : QStringLiteral("border: 1px solid #BDBDBD; border-radius: 6px; padding: 6px;"));
    return chip;
}

void prepaidClearRow(QHBoxLayout* row) {
    while (QLayoutItem* item = row->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
}

QString prepaidNumber(double value) {
    return NumberFormatUtils::format(value);
}

}  // namespace

// ---- menu ----

PrepaidCardPage::PrepaidCardPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prepaidPageBar(S::current().prepaidCard(), {}));
    auto* grid = new QGridLayout;
    grid->setSpacing(16);
    grid->setContentsMargins(16, 16, 16, 16);
    const QList<PrepaidCardTile>& tiles = PrepaidCardTile::all();
    const int perRow = width() >= 900 ? 4 : 2;
    for (int i = 0; i < tiles.size(); ++i) {
        auto* tile = new QPushButton(tiles[i].label());
        tile->setObjectName(QStringLiteral("tile%1").arg(i));
        tile->setMinimumSize(140, 140);
        tile->setStyleSheet(QStringLiteral("background: white; border-radius: 10px; border-top: 8px solid %1;")
                                .arg(QString::fromLatin1(tiles[i].color)));
        connect(tile, &QPushButton::clicked, this, [this, i] { openTile(i); });
        grid->addWidget(tile, i / perRow, i % perRow);
    }
    layout->addLayout(grid);
    layout->addStretch();
}

void PrepaidCardPage::openTile(int index) {
    const QList<PrepaidCardTile>& tiles = PrepaidCardTile::all();
    if (index < 0 || index >= tiles.size()) return;
    const PrepaidCardTile& tile = tiles[index];
    if (!PermissionExt::checkAndNoti(tile.permission)) return;
    Navigator* nav = Navigator::maybeOf(this);
    if (!nav || QString::fromLatin1(tile.routeName).isEmpty()) return;
    runGuarded(
        [](QPointer<Navigator> navigator, QString route, QVariant argument) -> QCoro::Task<void> {
            if (navigator) co_await navigator->pushNamed(route, argument);
        }(nav, QString::fromLatin1(tile.routeName), tile.argument()),
        "PrepaidCardPage::openTile");
}

// ---- card summary ----

PrepaidCardInfoView::PrepaidCardInfoView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    balance_ = new QLabel;
    balance_->setObjectName(QStringLiteral("balance"));
    balance_->setStyleSheet(QStringLiteral("font-size: 22px; color: #2F80ED; font-weight: 600;"));
    rows_ = new QLabel;
    rows_->setObjectName(QStringLiteral("cardRows"));
    history_ = new QPushButton(S::current().historyDeal());
    layout->addWidget(balance_);
    layout->addWidget(rows_);
    layout->addWidget(history_, 0, Qt::AlignRight);
    connect(history_, &QPushButton::clicked, this, [this] {
        if (!card_ || !PermissionExt::checkAndNoti(Permission::viewCardTopupList) || card_->customerId == 0) return;
        Navigator* nav = Navigator::maybeOf(this);
        if (!nav) return;
        PrepaidCardHistoryPageArgs args;
        args.customerId = card_->customerId;
        args.departmentId = card_->departmentId;
        runGuarded(
            [](QPointer<Navigator> navigator, QVariant argument) -> QCoro::Task<void> {
                if (navigator) co_await navigator->pushNamed(QString::fromLatin1(PrepaidCardRoutes::kPrepaidCardHistory),
                                                             argument);
            }(nav, QVariant::fromValue(args)),
            "PrepaidCardInfoView::history");
    });
    setCard(std::nullopt);
}

void PrepaidCardInfoView::setCard(const std::optional<PrepaidCard>& card) {
    card_ = card;
    const S s = S::current();
    balance_->setText(s.balance() + QStringLiteral(": ") + prepaidNumber(card ? card->cardAmountBalance : 0));
    const auto row = [](const QString& label, const QString& value) { return label + QStringLiteral(": ") + value; };
    QStringList rows;
    rows << row(s.prepaidCardId(), card ? card->cardId : QString());
    rows << row(s.cardCode(), card ? card->scanCardId : QString());
    rows << row(s.customer(), card ? card->customerName : QString());
    rows << row(s.cardUsedAmount(), prepaidNumber(card ? card->cardUsedAmount : 0));
    const QDate expiry = card ? QDate::fromString(card->expirationDate.left(10), QStringLiteral("yyyy-MM-dd")) : QDate();
    rows << row(s.prepaidCardExpiryDate(), expiry.isValid() ? expiry.toString(QStringLiteral("dd-MM-yyyy")) : QString());
    rows_->setText(rows.join(QLatin1Char('\n')));
    history_->setVisible(card.has_value());
}

// ---- top-up page and balance view ----

TopUpPage::TopUpPage(TopUpPageArgs args, QWidget* parent)
    : QWidget(parent), args_(args), bloc_(new TopUpBloc(std::nullopt, this)) {
    build();
}

TopUpPage::TopUpPage(TopUpPageArgs args, TopUpEnvironment env, QWidget* parent)
    : QWidget(parent), args_(args), bloc_(new TopUpBloc(std::move(env), this)) {
    build();
}

TopUpBloc* TopUpPage::bloc() const {
    return bloc_;
}

TopUpPage::~TopUpPage() {
    if (bloc_) bloc_->close();
}

void TopUpPage::build() {
    const S s = S::current();
    auto* outer = new QVBoxLayout(this);
    QList<QPushButton*> actions;
    auto* search = new QPushButton(QStringLiteral("🔍"));
    search->setObjectName(QStringLiteral("search"));
    actions << search;
    connect(search, &QPushButton::clicked, this, &TopUpPage::searchCustomer);
    outer->addWidget(prepaidPageBar(args_.isViewBalance ? s.viewBalance() : s.topUpPrepaidCard(), actions));

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    scan_ = new QLineEdit;
    scan_->setObjectName(QStringLiteral("scan"));
    scan_->setPlaceholderText(s.cardCode());
    connect(scan_, &QLineEdit::returnPressed, this, [this] {
        if (bloc_) bloc_->add(TopUpEvent::Scanned{scan_->text().trimmed(), {}});
    });
    layout->addWidget(scan_);
    card_ = new PrepaidCardInfoView;
    layout->addWidget(card_);
    pendingNotice_ = new QLabel;
    pendingNotice_->setObjectName(QStringLiteral("pending"));
    pendingNotice_->setWordWrap(true);
    pendingNotice_->setStyleSheet(QStringLiteral("color: #EB5757;"));
    layout->addWidget(pendingNotice_);
    products_ = new QWidget;
    auto* productsBox = new QVBoxLayout(products_);
    productsBox->addWidget(new QLabel(s.topUpCard1()));
    productRow_ = new QHBoxLayout;
    productRow_->setSpacing(10);
    productsBox->addLayout(productRow_);
    amounts_ = new QLabel;
    amounts_->setObjectName(QStringLiteral("amounts"));
    productsBox->addWidget(amounts_);
    layout->addWidget(products_);
    funds_ = new QWidget;
    auto* fundsBox = new QVBoxLayout(funds_);
    fundsBox->addWidget(new QLabel(s.pay()));
    fundRow_ = new QHBoxLayout;
    fundRow_->setSpacing(10);
    fundsBox->addLayout(fundRow_);
    layout->addWidget(funds_);
    layout->addStretch();
    outer->addWidget(new CBarcodeListener(content, [this](const QString& code) {
        if (bloc_) bloc_->add(TopUpEvent::Scanned{code, {}});
    }), 1);

    button_ = new QPushButton(args_.isViewBalance ? s.refund() : s.topUp());
    button_->setObjectName(QStringLiteral("mainButton"));
    connect(button_, &QPushButton::clicked, this, &TopUpPage::onMainButton);
    outer->addWidget(button_);

    connect(bloc_, &BlocBase::stateChanged, this, &TopUpPage::render);
    bloc_->add(TopUpEvent::Init{args_.isViewBalance});
    render();
}

void TopUpPage::render() {
    if (!bloc_) return;
    const TopUpState& st = bloc_->state();
    const S s = S::current();
    card_->setCard(st.prepaidCard);
    const bool showProducts = !st.readOnly && !st.isInit && !st.products.isEmpty();
    products_->setVisible(showProducts && !st.pending);
    prepaidClearRow(productRow_);
    for (const Product& product : st.products) {
        const bool chosen = st.currentProduct && st.currentProduct->productId == product.productId;
        QPushButton* chip = prepaidChip(product.productName.value_or(QString()), chosen);
        connect(chip, &QPushButton::clicked, this, [this, product] {
            if (bloc_) bloc_->add(TopUpEvent::ChangeProduct{product});
        });
        productRow_->addWidget(chip);
    }
    productRow_->addStretch();
    QStringList amounts;
    amounts << s.moneyDeposit() + QStringLiteral(": ") + prepaidNumber(st.amount());
    const bool byProductIncluded = st.taxSettings.isTaxByProduct() && st.taxSettings.sellingPriceIncludedTax();
    if (!byProductIncluded && !st.revenueCalculateWhenUseCard) {
        const QString label = st.taxPercent > 0
                                  ? s.tax() + QStringLiteral(" (") + NumberFormatUtils::formatPercent(st.taxPercent) +
                                        QStringLiteral(")")
                                  : s.tax();
        amounts << label + QStringLiteral(": ") + prepaidNumber(st.taxPrice);
    }
    if (st.totalPricePromotion != 0) amounts << s.promotion() + QStringLiteral(": +") + prepaidNumber(st.totalPricePromotion);
    amounts << s.totalNewBalance() + QStringLiteral(": ") + prepaidNumber(st.newBalance);
    amounts << s.totalPayment() + QStringLiteral(": ") + prepaidNumber(st.amountToPay());
    amounts_->setText(amounts.join(QLatin1Char('\n')));

    bool anyFund = false;
    prepaidClearRow(fundRow_);
    for (const Asset& asset : st.assets) {
        if (!st.selectedAssets.contains(asset.assetId)) continue;
        anyFund = true;
        const bool chosen = st.currentAsset && st.currentAsset->assetId == asset.assetId;
        QPushButton* chip = prepaidChip(asset.name, chosen);
        connect(chip, &QPushButton::clicked, this, [this, asset] {
            if (bloc_) bloc_->add(TopUpEvent::ChangeAsset{asset});
        });
        fundRow_->addWidget(chip);
    }
    fundRow_->addStretch();
    funds_->setVisible(!st.readOnly && !st.pending && (st.isInit || anyFund));

    if (st.pending) {
        pendingNotice_->setText(s.topUpFailed() + QStringLiteral(": ") + st.pending->customerName + QStringLiteral(" · ") +
                                prepaidNumber(st.pending->line.price) + QStringLiteral(" (") + st.pending->assetName +
                                QStringLiteral(")"));
        pendingNotice_->show();
    } else {
        pendingNotice_->hide();
    }
    button_->setEnabled((st.prepaidCard.has_value() || st.pending.has_value()) && !st.isSubmitting);
    button_->setText(st.isSubmitting ? QStringLiteral("…") : (args_.isViewBalance ? s.refund() : s.topUp()));
}

void TopUpPage::onMainButton() {
    if (!bloc_) return;
    if (!args_.isViewBalance) {
        QPointer<TopUpPage> self(this);
        bloc_->add(TopUpEvent::TopUp{[self] {
            if (!self) return;
            if (Navigator* nav = Navigator::maybeOf(self)) nav->pop();
        }});
        return;
    }
    Navigator* nav = Navigator::maybeOf(this);
    if (!nav || !bloc_->state().prepaidCard) return;
    RefundPageArgs args;
    args.prepaidCard = bloc_->state().prepaidCard;
    args.customerUsername = bloc_->state().customerUsername.value_or(QString());
    QPointer<Navigator> navigator(nav);
    args.onRefunded = [navigator] {
        if (navigator) navigator->pop();
    };
    runGuarded(
        [](QPointer<Navigator> n, QVariant argument) -> QCoro::Task<void> {
            if (n) co_await n->pushNamed(QString::fromLatin1(PrepaidCardRoutes::kRefund), argument);
        }(nav, QVariant::fromValue(args)),
        "TopUpPage::refund");
}

void TopUpPage::searchCustomer() {
    runGuarded(
        [](QPointer<TopUpPage> self) -> QCoro::Task<void> {
            const std::optional<Customer> customer = co_await prepaid_card_support::selectCustomer(self);
            if (!self || !customer || !self->bloc_) co_return;
            const QString code = customer->scanCardId.value_or(QString());
            if (code.isEmpty() && customer->customerUserName.value_or(QString()).isEmpty()) {
                ViewUtils::showToastError(S::current().customerHasNoPrepaidCardInfo());
                co_return;
            }
            self->bloc_->add(TopUpEvent::Scanned{code, {}});
        }(this),
        "TopUpPage::searchCustomer");
}

// ---- refund page ----

RefundPage::RefundPage(RefundPageArgs args, QWidget* parent)
    : QWidget(parent), args_(std::move(args)), bloc_(new RefundBloc(std::nullopt, this)) {
    build();
}

RefundPage::RefundPage(RefundPageArgs args, RefundEnvironment env, QWidget* parent)
    : QWidget(parent), args_(std::move(args)), bloc_(new RefundBloc(std::move(env), this)) {
    build();
}

RefundBloc* RefundPage::bloc() const {
    return bloc_;
}

RefundPage::~RefundPage() {
    if (bloc_) bloc_->close();
}

void RefundPage::build() {
    const S s = S::current();
    auto* outer = new QVBoxLayout(this);
    auto* search = new QPushButton(QStringLiteral("🔍"));
    search->setObjectName(QStringLiteral("search"));
    outer->addWidget(prepaidPageBar(s.refund(), {search}));
    connect(search, &QPushButton::clicked, this, [this] {
        runGuarded(
            [](QPointer<RefundPage> self) -> QCoro::Task<void> {
                const std::optional<Customer> customer = co_await prepaid_card_support::selectCustomer(self);
                if (!self || !customer || !self->bloc_) co_return;
                const QString code = customer->scanCardId.value_or(QString());
                const QString user = customer->customerUserName.value_or(QString());
                if (code.isEmpty() && user.isEmpty()) {
                    ViewUtils::showToastError(S::current().customerHasNoPrepaidCardInfo());
                    co_return;
                }
                self->bloc_->add(RefundEvent::Scanned{code, user});
            }(this),
            "RefundPage::searchCustomer");
    });

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    scan_ = new QLineEdit;
    scan_->setObjectName(QStringLiteral("scan"));
    scan_->setPlaceholderText(s.cardCode());
    connect(scan_, &QLineEdit::returnPressed, this, [this] {
        if (bloc_) bloc_->add(RefundEvent::Scanned{scan_->text().trimmed(), {}});
    });
    layout->addWidget(scan_);
    card_ = new PrepaidCardInfoView;
    layout->addWidget(card_);
    layout->addWidget(new QLabel(s.refundInfo()));
    layout->addWidget(new QLabel(s.date() + QStringLiteral(": ") + QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"))));
    funds_ = new QComboBox;
    funds_->setObjectName(QStringLiteral("funds"));
    layout->addWidget(new QLabel(s.asset()));
    layout->addWidget(funds_);
    connect(funds_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (!bloc_ || index < 0 || index >= bloc_->state().assets.size()) return;
        bloc_->add(RefundEvent::ChangeAsset{bloc_->state().assets.at(index)});
    });
    generation_ = new QComboBox;
    generation_->addItems({s.generateAutomatically(), s.generateManual()});
    layout->addWidget(new QLabel(s.ticketCode()));
    layout->addWidget(generation_);
    code_ = new QLineEdit;
    code_->setObjectName(QStringLiteral("voucherCode"));
    code_->setPlaceholderText(s.enterTicketCode());
    code_->setAlignment(Qt::AlignRight);
    code_->setFixedWidth(130);
    code_->hide();
    layout->addWidget(code_);
    connect(generation_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (!bloc_) return;
        const GenerationType type = index == 1 ? GenerationType::manual : GenerationType::automatic;
        code_->setVisible(type == GenerationType::manual);
        bloc_->add(RefundEvent::ChangeGenerationType{type});
    });
    connect(code_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (bloc_) bloc_->add(RefundEvent::ChangeVoucherCode{text});
    });
    note_ = new QLineEdit;
    note_->setObjectName(QStringLiteral("note"));
    note_->setPlaceholderText(s.note());
    layout->addWidget(note_);
    connect(note_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (bloc_) bloc_->add(RefundEvent::ChangeNote{text});
    });
    layout->addStretch();
    outer->addWidget(new CBarcodeListener(content, [this](const QString& code) {
        if (bloc_) bloc_->add(RefundEvent::Scanned{code, {}});
    }), 1);

    button_ = new QPushButton(s.refund());
    button_->setObjectName(QStringLiteral("refundButton"));
    outer->addWidget(button_);
    connect(button_, &QPushButton::clicked, this, [this] {
        if (!bloc_) return;
        QPointer<RefundPage> self(this);
        const std::function<void()> onRefunded = args_.onRefunded;
        bloc_->add(RefundEvent::Refund{[self, onRefunded] {
            if (onRefunded) onRefunded();
            if (!self) return;
            if (Navigator* nav = Navigator::maybeOf(self)) nav->pop();
        }});
    });

    connect(bloc_, &BlocBase::stateChanged, this, &RefundPage::render);
    bloc_->add(RefundEvent::Init{args_.prepaidCard, args_.customerUsername});
    render();
}

void RefundPage::render() {
    if (!bloc_) return;
    const RefundState& st = bloc_->state();
    card_->setCard(st.prepaidCard);
    if (funds_->count() != st.assets.size()) {
        funds_->clear();
        for (const Asset& asset : st.assets) funds_->addItem(asset.name);
    }
    for (int i = 0; i < st.assets.size(); ++i) {
        if (st.currentAsset && st.assets[i].assetId == st.currentAsset->assetId) funds_->setCurrentIndex(i);
    }
    button_->setEnabled(!st.isRefunding);
}
