#include "dual_display_views.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include "common/clock.h"
#include "common/controls/images/c_icon.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/text/c_countdown_timer.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/app_dimen.h"
#include "common/utils/number_format_utils.h"
#include "data/entities/order/order_item_attributes.h"
#include "initializer/app_bloc.h"
#include "initializer/app_di_config.h"
#include "initializer/language_code.h"
#include "ordering/product/ordering_stock_cubit.h"
#include "resources/s.h"

namespace dual_display_page {
namespace {

constexpr int kViewsQrSide = 180;

int px(const QWidget* w, double logical) { return std::max(1, int(std::lround(logical * displayScale(w)))); }

QLabel* viewsLabel(const QString& text, const QWidget* ref, double size, bool bold = false,
                   QColor color = QColor(0x21, 0x21, 0x21), Qt::Alignment align = Qt::AlignLeft) {
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setPixelSize(px(ref, size));
    font.setBold(bold);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    label->setWordWrap(true);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

QString viewsMoney(double value) { return NumberFormatUtils::format(value); }
QString viewsNumber(double value) {
    NumberFormatOptions o;
    o.isCurrency = false;
    return NumberFormatUtils::format(value, o);
}

// "<label> (<percent>)" and the signed amount, as every adjustment line reads.
QWidget* viewsAdjustment(const QWidget* ref, const QString& label, double percent, double amount) {
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    QString text = label;
    if (percent > 0) text += QStringLiteral(" (") + NumberFormatUtils::formatPercent(percent, 100) + QLatin1Char(')');
    NumberFormatOptions signedMoney;
    signedMoney.showPositiveSign = true;
    h->addWidget(viewsLabel(text, ref, 14), 1);
    h->addWidget(viewsLabel(NumberFormatUtils::format(amount, signedMoney), ref, 14, false,
                            QColor(0x21, 0x21, 0x21), Qt::AlignRight));
    return row;
}

// Empties a region before it is drawn again, nested rows included. The widgets go at once: a
// region is only redrawn from the page's frame, never from inside one of its own widgets.
void viewsClear(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QLayout* inner = item->layout()) viewsClear(inner);
        delete item->widget();
        delete item;
    }
}

// The shop's picture, or a drawn stand-in for the built-in one when no file is chosen.
void viewsPaintPicture(QPainter& p, const QRect& r, const QString& file) {
    if (!file.isEmpty()) {
        QImage image(file);
        if (!image.isNull()) {
            p.drawImage(r, image);
            return;
        }
    }
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, AppColors::current().primary);
    g.setColorAt(1, QColor(0xFF, 0xE0, 0xC8));
    p.fillRect(r, g);
}

QPixmap viewsQr(const QString& data, int side) {
    if (data.isEmpty()) return {};
    try {
        const ZXing::BitMatrix m =
            ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setMargin(2).encode(data.toStdWString(), 0, 0);
        QImage image(m.width(), m.height(), QImage::Format_Grayscale8);
        image.fill(255);
        for (int y = 0; y < m.height(); ++y) {
            uchar* line = image.scanLine(y);
            for (int x = 0; x < m.width(); ++x) {
                if (m.get(x, y)) line[x] = 0;
            }
        }
        return QPixmap::fromImage(image.scaled(side, side, Qt::KeepAspectRatio, Qt::FastTransformation));
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

double displayScale(const QWidget* widget) {
    const double ratio = AppDimen::current().devicePixelRatio;
    Q_UNUSED(widget);
    return ratio > 0 ? 1.0 / ratio : 1.0;
}

// --- screen saver ---

ScreenSaver::ScreenSaver(DualDisplaySettingDto settings, QString shopName, QWidget* parent)
    : QWidget(parent), settings_(std::move(settings)), shopName_(std::move(shopName)) {
    setObjectName(QStringLiteral("ScreenSaver"));
    if (shopName_.isEmpty()) shopName_ = QStringLiteral("Zentil");
}

QString ScreenSaver::shownText() const {
    switch (settings_.displayView) {
        case DualDisplayView::mirror:
            return {};
        case DualDisplayView::video:
            // The display plays no video itself; a chosen file that still exists is named.
            if (settings_.linkVideo.isEmpty() || !QFileInfo::exists(settings_.linkVideo)) {
                return S::current().noVideoOrFileDeleted();
            }
            return QFileInfo(settings_.linkVideo).fileName();
        case DualDisplayView::image:
            break;
    }
    QStringList lines;
    if (!settings_.showImageFullScreen || settings_.showNameShop) lines << shopName_;
    if (!settings_.showImageFullScreen || !settings_.greeting.isEmpty()) lines << settings_.greeting;
    return lines.join(QLatin1Char('\n'));
}

void ScreenSaver::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    if (settings_.displayView == DualDisplayView::mirror) return;
    if (settings_.displayView == DualDisplayView::video) {
        p.setPen(Qt::black);
        p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, shownText());
        return;
    }
    QRect picture = rect();
    QRect texts = rect();
    if (!settings_.showImageFullScreen) {
        picture.setWidth(width() / 2);
        texts.setLeft(width() / 2);
    }
    viewsPaintPicture(p, picture, settings_.linkImage);
    QFont font = p.font();
    font.setPixelSize(px(this, 48));
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor::fromRgba(settings_.color));
    p.drawText(texts.adjusted(px(this, 40), px(this, 40), -px(this, 40), -px(this, 40)),
               Qt::AlignCenter | Qt::TextWordWrap, shownText());
}

// --- order preview ---

DualDisplayOrderPreview::DualDisplayOrderPreview(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DualDisplayOrderPreview"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    auto* v = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    const S& s = S::current();
    header->addWidget(viewsLabel(s.product(), this, 14, true), 35);
    header->addWidget(viewsLabel(s.sl(), this, 14, true, QColor(0x21, 0x21, 0x21), Qt::AlignHCenter), 15);
    header->addWidget(viewsLabel(s.unitPrice(), this, 14, true, QColor(0x21, 0x21, 0x21), Qt::AlignHCenter), 20);
    header->addWidget(viewsLabel(s.grandTotal(), this, 14, true, QColor(0x21, 0x21, 0x21), Qt::AlignRight), 30);
    v->addLayout(header);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    lines_ = new QVBoxLayout(body);
    lines_->setAlignment(Qt::AlignTop);
    scroll->setWidget(body);
    v->addWidget(scroll, 1);
    summary_ = new QVBoxLayout;
    v->addLayout(summary_);
}

void DualDisplayOrderPreview::rebuild(const DualDisplayState& state) {
    viewsClear(lines_);
    viewsClear(summary_);
    const S& s = S::current();
    std::vector<OrderItem> items = state.getOrderItems();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const OrderItem& line = *it;
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("DualDisplayOrderLine"));
        auto* v = new QVBoxLayout(box);
        v->setContentsMargins(0, px(this, 4), 0, px(this, 4));
        v->addWidget(viewsLabel(OrderItemAttributeExt::translatedNameWithUnit(line), this, 15, true));
        auto* row = new QHBoxLayout;
        row->addWidget(new QWidget, 35);
        row->addWidget(viewsLabel(viewsNumber(line.number), this, 14, false, QColor(0x21, 0x21, 0x21), Qt::AlignHCenter), 15);
        row->addWidget(viewsLabel(viewsMoney(line.price), this, 14, false, QColor(0x21, 0x21, 0x21), Qt::AlignHCenter), 20);
        row->addWidget(viewsLabel(viewsMoney(line.grandTotal), this, 15, true, QColor(0x21, 0x21, 0x21), Qt::AlignRight), 30);
        v->addLayout(row);
        for (const ProductOptionItem& option : line.options.items()) {
            QString text = QStringLiteral("+ ") + option.name;
            if (option.price > 0) text += QStringLiteral("  x") + viewsNumber(option.quantity);
            v->addWidget(viewsLabel(text, this, 13, false, QColor(0x61, 0x61, 0x61)));
        }
        if (line.discountPercent > 0 || line.discountPrice > 0) {
            const QString reason = line.discountReason.value_or(QString());
            v->addWidget(viewsAdjustment(this, reason.isEmpty() ? s.discount() : reason,
                                         line.discountPercent, -line.discountPrice));
        }
        if (line.surchargePercent > 0 || line.surchargePrice > 0) {
            const QString reason = line.surchargeReason.value_or(QString());
            v->addWidget(viewsAdjustment(this, reason.isEmpty() ? s.surcharge() : reason,
                                         line.surchargePercent, line.surchargePrice));
        }
        if (line.productTaxPrice > 0) {
            v->addWidget(viewsAdjustment(this, s.tax(), line.productTaxPercent, line.productTaxPrice));
        }
        const QString note = line.noteProduct.value_or(QString());
        if (!note.isEmpty()) v->addWidget(viewsLabel(note, this, 13, false, QColor(0x9E, 0x9E, 0x9E)));
        lines_->addWidget(box);
    }
    const Order* order = state.order.get();
    auto* provisional = new QHBoxLayout;
    provisional->addWidget(viewsLabel(s.provisional(), this, 15), 1);
    provisional->addWidget(viewsLabel(viewsMoney(order ? order->total : 0), this, 15, false,
                                      QColor(0x21, 0x21, 0x21), Qt::AlignRight));
    summary_->addLayout(provisional);
    if (order && order->discountPrice > 0) summary_->addWidget(viewsAdjustment(this, s.discount(), 0, -order->discountPrice));
    if (order && order->surchargePrice > 0) summary_->addWidget(viewsAdjustment(this, s.surcharge(), 0, order->surchargePrice));
    if (order && order->taxPrice > 0) summary_->addWidget(viewsAdjustment(this, s.tax(), order->taxPercent, order->taxPrice));
    auto* total = new QHBoxLayout;
    total->addWidget(viewsLabel(s.total(), this, 17, true), 35);
    auto* quantity = viewsLabel(viewsNumber(state.getTotalQuantity()), this, 17, true,
                                QColor(0x21, 0x21, 0x21), Qt::AlignHCenter);
    quantity->setObjectName(QStringLiteral("DualDisplayTotalQuantity"));
    total->addWidget(quantity, 15);
    auto* grand = viewsLabel(viewsMoney(order ? order->grandTotal : 0), this, 17, true,
                             AppColors::current().primary, Qt::AlignRight);
    grand->setObjectName(QStringLiteral("DualDisplayGrandTotal"));
    total->addWidget(grand, 50);
    summary_->addLayout(total);
}

QStringList DualDisplayOrderPreview::lineTexts() const {
    QStringList out;
    for (QWidget* box : findChildren<QWidget*>(QStringLiteral("DualDisplayOrderLine"))) {
        if (box->property("deleting").toBool()) continue;
        QStringList parts;
        for (QLabel* l : box->findChildren<QLabel*>()) parts << l->text();
        out << parts.join(QLatin1Char('|'));
    }
    return out;
}

QString DualDisplayOrderPreview::totalText() const {
    auto* q = findChild<QLabel*>(QStringLiteral("DualDisplayTotalQuantity"));
    auto* g = findChild<QLabel*>(QStringLiteral("DualDisplayGrandTotal"));
    return (q ? q->text() : QString()) + QLatin1Char('|') + (g ? g->text() : QString());
}

// --- QR panel ---

QString QrPayment::countdownLine(qint64 leftMs) {
    const S& s = S::current();
    const qint64 seconds = std::max<qint64>(0, leftMs) / 1000;
    QString text = s.orderValidIn();
    if (seconds >= 60) text += QLatin1Char(' ') + s.nMinutes(int(seconds / 60));
    text += QLatin1Char(' ') + s.nSeconds(seconds % 60) + QLatin1Char('.');
    return text;
}

QrPayment::QrPayment(const QrDataDto& qr, qint64 deadlineMs, bool timedOut,
                     std::function<void()> onTimeout, QWidget* parent)
    : QWidget(parent), deadlineMs_(deadlineMs) {
    setObjectName(QStringLiteral("QrPayment"));
    const S& s = S::current();
    auto* v = new QVBoxLayout(this);
    v->setAlignment(Qt::AlignCenter);
    if (timedOut) {
        v->addWidget(viewsLabel(s.transactionTimeout(), this, 20, true, QColor(0x21, 0x21, 0x21), Qt::AlignHCenter));
        return;
    }
    v->addWidget(viewsLabel(s.scanQrCodeToPay(), this, 22, true, AppColors::current().primary, Qt::AlignHCenter));
    v->addWidget(viewsLabel(s.pleaseCheckPaymentInfoBeforeTransaction(), this, 15, false,
                            QColor(0x61, 0x61, 0x61), Qt::AlignHCenter));
    auto* code = new QLabel;
    code->setObjectName(QStringLiteral("QrPaymentCode"));
    code->setPixmap(viewsQr(qr.qrData, px(this, kViewsQrSide)));
    code->setAlignment(Qt::AlignCenter);
    v->addWidget(code);
    v->addWidget(viewsLabel(s.amount() + QStringLiteral(": ") + viewsMoney(qr.amount.value_or(0)), this, 20,
                            true, QColor(0x21, 0x21, 0x21), Qt::AlignHCenter));
    if (!qr.accountName.isEmpty()) {
        v->addWidget(viewsLabel(s.accountHolderName() + QStringLiteral(": ") + qr.accountName, this, 15,
                                false, QColor(0x21, 0x21, 0x21), Qt::AlignHCenter));
    }
    if (!qr.accountNumber.isEmpty()) {
        v->addWidget(viewsLabel(s.shortAccountNumber() + QStringLiteral(": ") + qr.accountNumber, this, 15,
                                true, QColor(0x21, 0x21, 0x21), Qt::AlignHCenter));
    }
    if (!qr.bankName.isEmpty()) {
        v->addWidget(viewsLabel(qr.bankName, this, 15, false, QColor(0x21, 0x21, 0x21), Qt::AlignHCenter));
    }
    const QWidget* ref = this;
    countdown_ = new CCountdownTimer(
        deadlineMs,
        [ref, deadlineMs](const std::optional<OtpCode::Remaining>&) -> QWidget* {
            auto* l = viewsLabel(countdownLine(deadlineMs - Clock::instance().nowMs()), ref, 15, false,
                                 QColor(0xD3, 0x2F, 0x2F), Qt::AlignHCenter);
            l->setObjectName(QStringLiteral("QrPaymentCountdown"));
            return l;
        },
        std::move(onTimeout));
    v->addWidget(countdown_);
}

QString QrPayment::countdownText() const {
    auto* l = findChild<QLabel*>(QStringLiteral("QrPaymentCountdown"));
    return l ? l->text() : QString();
}

// --- QR or image ---

DualDisplayQrOrImage::DualDisplayQrOrImage(DualDisplayBloc* bloc, QWidget* parent)
    : QWidget(parent), bloc_(bloc) {
    setObjectName(QStringLiteral("DualDisplayQrOrImage"));
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    areaHost_ = new QWidget;
    auto* hostLayout = new QVBoxLayout(areaHost_);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    h->addWidget(areaHost_, 60);
    preview_ = new DualDisplayOrderPreview;
    h->addWidget(preview_, 40);
}

namespace {

class QrOrImagePicture : public QWidget {
public:
    explicit QrOrImagePicture(QString file) : file_(std::move(file)) {
        setObjectName(QStringLiteral("DualDisplayOrderImage"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        viewsPaintPicture(p, rect(), file_);
    }

private:
    QString file_;
};

QWidget* viewsOutcome(const QWidget* ref, const DualDisplayState& state) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("DualDisplayPaymentOutcome"));
    auto* v = new QVBoxLayout(box);
    v->setAlignment(Qt::AlignCenter);
    const bool success = state.paymentState == DualDisplayPaymentState::success;
    auto* icon = new QLabel;
    const int side = px(ref, 150);
    icon->setPixmap(QPixmap::fromImage(KitSvg::render(
        success ? QStringLiteral("assets/svg/success_payment.svg") : QStringLiteral("assets/svg/fail_payment.svg"),
        QSizeF(side, side), std::nullopt, 1)));
    icon->setAlignment(Qt::AlignCenter);
    v->addWidget(icon);
    v->addWidget(viewsLabel(success ? S::current().paymentSuccess() : S::current().paymentFailed(), ref, 28,
                            true, QColor(0x21, 0x21, 0x21), Qt::AlignHCenter));
    if (!state.message.isEmpty()) {
        v->addWidget(viewsLabel(state.message, ref, 18, false, QColor(0xD3, 0x2F, 0x2F), Qt::AlignHCenter));
    }
    return box;
}

}  // namespace

void DualDisplayQrOrImage::rebuildArea(const DualDisplayState& state) {
    if (area_) {
        area_->hide();
        area_->deleteLater();
    }
    if (state.paymentState != DualDisplayPaymentState::process) {
        area_ = viewsOutcome(this, state);
    } else if (!state.qrData) {
        area_ = new QrOrImagePicture(state.dualDisplaySetting.linkOrderImage);
    } else {
        QPointer<DualDisplayBloc> bloc = bloc_;
        area_ = new QrPayment(*state.qrData, state.qrDeadlineMs.value_or(Clock::instance().nowMs() + kQrValidityMs),
                              state.isQRTimeout, [bloc] {
                                  if (bloc) bloc->add(OnQrTimeout{});
                              });
    }
    areaHost_->layout()->addWidget(area_);
}

// --- product picking ---

bool CardStock::available() const {
    return allowOverselling || !stock || std::isnan(*stock) || *stock > 0;
}

QString CardStock::stockText() const {
    const bool shown = stock && (allowOverselling ? *stock != 0 : *stock > 0);
    if (!shown) return {};
    return S::current().still() + QStringLiteral(": ") + viewsNumber(*stock - selected.value_or(0));
}

CardStock::Tap CardStock::tap() const {
    if (!allowOverselling && stock && *stock <= 0) return Tap::ignore;
    if (!allowOverselling && stock && selected && *stock <= *selected) return Tap::notEnough;
    return Tap::pick;
}

DualDisplayOrdering::DualDisplayOrdering(DualDisplayBloc* bloc, OrderingStockCubit* stock, Pick pick,
                                         QWidget* parent)
    : QWidget(parent), bloc_(bloc), stock_(stock), pick_(std::move(pick)) {
    setObjectName(QStringLiteral("DualDisplayOrdering"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QWidget;
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, AppColors::current().primary);
    bar->setPalette(pal);
    bar->setFixedHeight(px(this, 56));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->addStretch(1);
    auto* language = new QPushButton(QStringLiteral("🌐"));
    language->setObjectName(QStringLiteral("DualDisplayLanguage"));
    auto* menu = new QMenu(language);
    const std::pair<LanguageCode, const char*> languages[] = {
        {LanguageCode::vi, "Tiếng Việt"}, {LanguageCode::en, "English"}, {LanguageCode::ja, "日本語"},
        {LanguageCode::zh, "中文"}, {LanguageCode::ko, "한국어"}};
    for (const auto& [code, name] : languages) {
        // The display's language is its own: nothing is stored, the main window keeps its own.
        menu->addAction(QString::fromUtf8(name), this, [code = code] {
            if (auto app = AppDiConfig::appBloc()) app->add(AppLanguageChanged{code, false});
        });
    }
    language->setMenu(menu);
    barLayout->addWidget(language);
    v->addWidget(bar);
    auto* h = new QHBoxLayout;
    h->setContentsMargins(px(this, 10), px(this, 10), px(this, 10), px(this, 10));
    auto* picking = new QVBoxLayout;
    auto* tabScroll = new QScrollArea;
    tabScroll->setWidgetResizable(true);
    tabScroll->setFrameShape(QFrame::NoFrame);
    tabScroll->setFixedHeight(px(this, 64));
    tabs_ = new QWidget;
    new QHBoxLayout(tabs_);
    tabScroll->setWidget(tabs_);
    picking->addWidget(tabScroll);
    auto* gridScroll = new QScrollArea;
    gridScroll->setWidgetResizable(true);
    gridScroll->setFrameShape(QFrame::NoFrame);
    grid_ = new QWidget;
    grid_->setObjectName(QStringLiteral("DualDisplayProducts"));
    new QGridLayout(grid_);
    gridScroll->setWidget(grid_);
    picking->addWidget(gridScroll, 1);
    h->addLayout(picking, 65);
    preview_ = new DualDisplayOrderPreview;
    h->addWidget(preview_, 35);
    v->addLayout(h, 1);
}

void DualDisplayOrdering::rebuildCategories(const DualDisplayState& state) {
    viewsClear(tabs_->layout());
    for (int i = 0; i < static_cast<int>(state.allCategories->size()); ++i) {
        const Category& category = (*state.allCategories)[i];
        auto* tab = new QPushButton(category.categoryName.value_or(QString()));
        tab->setCheckable(true);
        tab->setChecked(i == state.currentTab);
        QPointer<DualDisplayBloc> bloc = bloc_;
        connect(tab, &QPushButton::clicked, this, [bloc, i] {
            if (bloc) bloc->add(OnChangeCategoryTab{i});
        });
        tabs_->layout()->addWidget(tab);
    }
}

void DualDisplayOrdering::rebuildProducts(const DualDisplayState& state) {
    auto* grid = static_cast<QGridLayout*>(grid_->layout());
    viewsClear(grid);
    // The settings come from another process: at least one column, at most eight.
    const int columns = int(std::clamp<std::int64_t>(state.dualDisplaySetting.itemPerRow, 1, 8));
    int index = 0;
    for (const Product& product : *state.products) {
        CardStock stock;
        if (stock_) {
            stock.stock = stock_->getStockQuantity(product.productId);
            stock.selected = stock_->getSelectedQuantity(product.productId);
            stock.allowOverselling = stock_->getAllowOverselling(product.productId)
                                         .value_or(product.allowOverselling == 1);
        } else {
            stock.allowOverselling = product.allowOverselling == 1;
        }
        QString caption = product.translatedName();
        if (state.dualDisplaySetting.enableShowPrice) caption += QLatin1Char('\n') + viewsMoney(product.price);
        const QString stockText = stock.stockText();
        if (!stockText.isEmpty()) caption += QLatin1Char('\n') + stockText;
        if (!stock.available()) caption += QLatin1Char('\n') + S::current().outOfStock();
        auto* card = new QPushButton(caption);
        card->setObjectName(QStringLiteral("DualDisplayProductItemCard"));
        card->setMinimumHeight(px(this, 120));
        card->setEnabled(stock.available());
        connect(card, &QPushButton::clicked, this, [this, product, stock] {
            switch (stock.tap()) {
                case CardStock::Tap::ignore:
                    return;
                case CardStock::Tap::notEnough:
                    ViewUtils::showToastError(S::current().notEnoughProductStock());
                    return;
                case CardStock::Tap::pick:
                    if (pick_) pick_(product);
                    return;
            }
        });
        grid->addWidget(card, index / columns, index % columns);
        ++index;
    }
}

}  // namespace dual_display_page
