#include "payment_core/payment_core_page.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <algorithm>

#include "common/bloc/stream_utils.h"
#include "common/clock.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/utils/number_format_utils.h"
#include "payment_core/payment_provider.h"
#include "payment_core/payment_provider_factory.h"
#include "resources/s.h"

namespace {

constexpr int kPaymentPageQrSide = 180;

QPixmap paymentPageQr(const QString& data) {
    if (data.isEmpty()) return {};
    try {
        const ZXing::BitMatrix matrix =
            ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setMargin(2).encode(data.toStdWString(), 0, 0);
        QImage image(matrix.width(), matrix.height(), QImage::Format_Grayscale8);
        image.fill(255);
        for (int y = 0; y < matrix.height(); ++y) {
            uchar* line = image.scanLine(y);
            for (int x = 0; x < matrix.width(); ++x) {
                if (matrix.get(x, y)) line[x] = 0;
            }
        }
        return QPixmap::fromImage(image.scaled(kPaymentPageQrSide, kPaymentPageQrSide, Qt::KeepAspectRatio,
                                               Qt::FastTransformation));
    } catch (const std::exception&) {
        return {};
    }
}

std::optional<Json> paymentPageVietQr(const PaymentCoreState& s) {
    if (!s.param || !s.param->is("VietQrParam")) return std::nullopt;
    return Json{{"qrData", s.qrData.toStdString()},
                {"bankName", s.param->text("acqName").toStdString()},
                {"accountName", s.param->text("accountName").toStdString()},
                {"accountNumber", s.param->text("accountNo").toStdString()},
                {"amount", s.param->fields.value("amount", 0.0)},
                {"qrPayment", false},
                {"useCountdown", true}};
}

}  // namespace

PaymentCorePage::PaymentCorePage(PaymentCorePageArgs args, PaymentCoreEnvironment env, QWidget* parent)
    : QWidget(parent), args_(std::move(args)), kind_(args_.asset.kind()) {
    bloc_ = new PaymentCoreBloc(env, args_.order, args_.asset, args_.amount, this);

    auto* column = new QVBoxLayout(this);
    title_ = new QLabel(this);
    message_ = new QLabel(this);
    message_->setWordWrap(true);
    qr_ = new QLabel(this);
    qr_->setAlignment(Qt::AlignCenter);
    qr_->setMinimumSize(kPaymentPageQrSide, kPaymentPageQrSide);
    details_ = new QLabel(this);
    details_->setWordWrap(true);
    details_->setAlignment(Qt::AlignCenter);
    countdown_ = new QLabel(this);
    countdown_->setAlignment(Qt::AlignCenter);
    retry_ = new QPushButton(S::current().tryAgain(), this);
    again_ = new QPushButton(S::current().createTransactionAgain(), this);
    auto* buttons = new QHBoxLayout;
    const bool bank = kind_ == AssetType::bank;
    const bool treatment = kind_ == AssetType::treatment;
    primary_ = new QPushButton(treatment ? S::current().apply() : bank ? S::current().pay() : S::current().check(), this);
    received_ = new QPushButton(S::current().receivedPayment(), this);
    received_->setVisible(!bank && !treatment);
    buttons->addWidget(received_);
    buttons->addWidget(primary_);
    for (QWidget* w : {static_cast<QWidget*>(title_), static_cast<QWidget*>(message_), static_cast<QWidget*>(qr_),
                       static_cast<QWidget*>(details_), static_cast<QWidget*>(countdown_),
                       static_cast<QWidget*>(retry_), static_cast<QWidget*>(again_)}) {
        column->addWidget(w);
    }
    column->addLayout(buttons);

    connect(retry_, &QPushButton::clicked, this, [this] {
        if (bloc_) bloc_->add(PaymentCorePageInitiated{nullptr, false, [this](const QString& id) { confirm(id); }});
    });
    connect(again_, &QPushButton::clicked, retry_, &QPushButton::click);
    connect(primary_, &QPushButton::clicked, this, [this, bank, treatment] {
        if (!bloc_) return;
        if (treatment) {
            QList<Json> cards = bloc_->state().selectedCards;
            if (cards.isEmpty()) return;
            std::stable_sort(cards.begin(), cards.end(), [](const Json& a, const Json& b) {
                return a.value("card_amount_balance", 0.0) < b.value("card_amount_balance", 0.0);
            });
            if (args_.onSelectCards) args_.onSelectCards(cards);
            bloc_->finish();
            close(PaymentOutcome{});
        } else if (bank) {
            confirm(QString());
        } else {
            bloc_->add(OnCheckPaymentStatus{[this](const QString& id) { confirm(id); }, {}, false});
        }
    });
    connect(received_, &QPushButton::clicked, this, [this] {
        QPointer<PaymentCorePage> self(this);
        [](QPointer<PaymentCorePage> page) -> QCoro::Task<void> {
            ViewUtils::ConfirmDialogArgs ask;
            ask.title = S::current().notification();
            ask.message = S::current().areYouSureYouHaveReceivedPaymentFromTheCustomer();
            ask.yesText = S::current().confirm();
            ask.noText = S::current().close();
            const std::optional<bool> yes = co_await ViewUtils::showConfirmDialog(page, ask);
            if (page && yes.value_or(false) && page->bloc_) page->confirm(page->bloc_->getTransactionId());
        }(self);
    });

    timer_ = Clock::instance().createTimer(this);
    timer_->setInterval(std::chrono::seconds(1));
    connect(timer_.get(), &ClockTimer::timeout, this, &PaymentCorePage::tick);
    timer_->start();

    bloc_->listen(this, [this](const PaymentCoreState& s) { render(s); });
    StreamUtils::listen<Json>(StreamType::callbackPayment, this, [this](const Json& push) { addCallback(push); });

    std::shared_ptr<PaymentProvider> provider(PaymentProviderFactory::create(args_.asset));
    const QList<ServiceModel> services = provider->getListServices();
    if (services.size() == 1 && services[0].subServices.size() <= 1) {
        const ServiceModel chosen = services[0].subServices.isEmpty() ? services[0] : services[0].subServices[0];
        provider = std::shared_ptr<PaymentProvider>(PaymentProviderFactory::create(args_.asset, chosen));
    } else if (!services.isEmpty()) {
        // Several services need the service picker, which this screen does not have yet.
        QMetaObject::invokeMethod(this, [this] { cancel(); }, Qt::QueuedConnection);
        return;
    }
    bloc_->add(PaymentCorePageInitiated{provider, args_.isRecovery, [this](const QString& id) { confirm(id); }});
    render(bloc_->state());
}

PaymentCorePage::~PaymentCorePage() = default;

void PaymentCorePage::addCallback(const Json& push) {
    if (closed_ || !bloc_) return;
    bloc_->add(OnPaymentCallback{push, [this](const QString& id) { confirm(id); }});
}

void PaymentCorePage::render(const PaymentCoreState& s) {
    title_->setText(s.title.isEmpty() ? QStringLiteral("Payment") : s.title);
    const bool failed = s.screenState == PaymentScreenState::failure;
    message_->setText(failed ? s.msg : QString());
    message_->setVisible(failed);
    retry_->setVisible(failed);
    again_->setVisible(!failed && s.isTimeout);
    const bool showView = !failed && !s.isTimeout && s.paymentProvider;
    std::optional<PaymentView> view;
    if (showView) view = s.paymentProvider->build(args_.content, s.qrData, args_.amount);
    const bool qrView = view && view->kind == PaymentView::Kind::qrPayment;
    qr_->setVisible(qrView);
    qr_->setPixmap(qrView && !s.isLoading ? paymentPageQr(view->qrData) : QPixmap());
    QStringList lines;
    if (view) {
        lines << S::current().amount() + QStringLiteral(": ") + NumberFormatUtils::format(view->amount);
        lines << S::current().content() + QStringLiteral(": ") + view->content;
        for (const PaymentView::InfoLine& info : view->info) {
            lines << info.label + (info.bold ? QStringLiteral("<b>%1</b>").arg(info.value.toHtmlEscaped())
                                             : info.value.toHtmlEscaped());
        }
    }
    details_->setText(lines.join(QStringLiteral("<br>")));
    details_->setVisible(view.has_value());
    countdown_->setVisible(qrView && view->useCountdown && !s.isLoading);
    const bool quickPay = s.isQuickPay && kind_ != AssetType::treatment;
    primary_->setVisible(!quickPay && !failed);
    received_->setVisible(!quickPay && !failed && kind_ != AssetType::bank && kind_ != AssetType::treatment);
    tick();
}

void PaymentCorePage::tick() {
    if (!bloc_ || !countdown_->isVisible()) return;
    const PaymentCoreState& s = bloc_->state();
    QDateTime created = QDateTime::fromString(s.createdAt.value_or(QString()), Qt::ISODateWithMs);
    if (!created.isValid()) created = Clock::instance().now();
    const qint64 left = std::max<qint64>(0, Clock::instance().now().secsTo(created.addSecs(300)));
    QString text = S::current().orderValidIn();
    if (left >= 60) text += QLatin1Char(' ') + S::messageByName(u"nMinutes", {QString::number(left / 60)});
    text += QLatin1Char(' ') + S::messageByName(u"nSeconds", {QString::number(left % 60)}) + QLatin1Char('.');
    countdown_->setText(text);
    if (left == 0 && !s.isTimeout) bloc_->add(OnPaymentTimeout{});
}

void PaymentCorePage::confirm(const QString& transactionId) {
    if (closed_ || !bloc_) return;
    const std::optional<Json> qr = paymentPageVietQr(bloc_->state());
    // The first report wins; the screen is gone for any later one.
    bloc_->claimConfirmation();
    if (args_.onSuccess) args_.onSuccess(transactionId, qr);
    bloc_->finish();
    close(PaymentOutcome{true, false, transactionId, qr});
}

void PaymentCorePage::cancel() {
    if (closed_) return;
    if (bloc_) {
        const PaymentCoreState& s = bloc_->state();
        if (s.param && s.paymentProvider) {
            std::shared_ptr<PaymentProvider> provider = s.paymentProvider;
            [](std::shared_ptr<PaymentProvider> p, PaymentParam param) -> QCoro::Task<void> {
                try {
                    co_await p->cancelPayment(std::move(param));
                } catch (...) {
                }
            }(provider, *s.param);
        }
        bloc_->finish();
    }
    if (args_.onCancel) args_.onCancel();
    close(PaymentOutcome{false, true, QString(), std::nullopt});
}

void PaymentCorePage::exit() {
    if (closed_ || !bloc_) return;
    if (kind_ == AssetType::bank || kind_ == AssetType::treatment) {
        cancel();
        return;
    }
    QPointer<PaymentCorePage> self(this);
    [](QPointer<PaymentCorePage> page) -> QCoro::Task<void> {
        ViewUtils::ConfirmDialogArgs ask;
        ask.title = S::current().notification();
        ask.message = S::current().areYouSureYouWantToExitTheSystem();
        ask.noText = S::current().no();
        ask.yesText = S::current().agree();
        const std::optional<bool> yes = co_await ViewUtils::showConfirmDialog(page, ask);
        if (!page || !yes.value_or(false) || !page->bloc_) co_return;
        if (page->bloc_->state().isQuickPay) {
            page->cancel();
            co_return;
        }
        page->bloc_->add(OnCheckPaymentStatus{[page](const QString& id) {
                                                  if (page) page->confirm(id);
                                              },
                                              [page] {
                                                  if (page) page->cancel();
                                              },
                                              true});
    }(self);
}

void PaymentCorePage::close(const PaymentOutcome& outcome) {
    if (closed_) return;
    closed_ = true;
    if (timer_) timer_->stop();
    if (onClosed) onClosed(outcome);
}

QCoro::Task<ProviderPageOutcome> PaymentCoreProviderPage::show(Order order, Asset fund, double amount,
                                                               QString title, bool recovery) {
    PaymentCorePageArgs args;
    args.order = std::move(order);
    args.asset = std::move(fund);
    args.amount = amount;
    args.content = std::move(title);
    args.isRecovery = recovery;
    auto outcome = std::make_shared<ProviderPageOutcome>();
    args.onSuccess = [outcome](const QString& id, std::optional<Json> qr) {
        outcome->kind = ProviderPageOutcome::Kind::success;
        outcome->transactionId = id;
        outcome->qrData = std::move(qr);
    };
    args.onSelectCards = [outcome](QList<Json> cards) {
        outcome->kind = ProviderPageOutcome::Kind::prepaidCards;
        outcome->prepaidCards = std::move(cards);
    };
    auto* page = new PaymentCorePage(std::move(args), env_ ? env_() : PaymentCoreEnvironment{});
    QPointer<PaymentCorePage> guard(page);
    page->onClosed = [guard](const PaymentOutcome&) {
        // Closed on the next turn: the close may come from inside the page's own handlers.
        if (guard) {
            QMetaObject::invokeMethod(guard, [guard] {
                if (Navigator* nav = guard ? Navigator::maybeOf(guard) : nullptr) nav->pop();
            }, Qt::QueuedConnection);
        }
    };
    co_await ViewUtils::openPageAsDialog(context_ ? context_() : nullptr, page);
    co_return *outcome;
}
