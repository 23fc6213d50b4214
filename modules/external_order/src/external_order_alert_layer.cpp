#include "external_order/external_order_alert_layer.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/utils/text_ref.h"
#include "external_order/external_order_notification_bloc.h"

namespace {
constexpr const char* kAlertLayerName = "externalOrderAlertLayer";
}  // namespace

ExternalOrderAlertLayer* ExternalOrderAlertLayer::of(QWidget* window) {
    if (!window) return nullptr;
    if (auto* found = window->findChild<ExternalOrderAlertLayer*>(QString::fromLatin1(kAlertLayerName),
                                                                   Qt::FindDirectChildrenOnly)) {
        return found;
    }
    return new ExternalOrderAlertLayer(window);
}

ExternalOrderAlertLayer::ExternalOrderAlertLayer(QWidget* window) : QWidget(window) {
    setObjectName(QString::fromLatin1(kAlertLayerName));
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setAttribute(Qt::WA_NoSystemBackground);
    window->installEventFilter(this);
    hide();
}

bool ExternalOrderAlertLayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) place();
    return QWidget::eventFilter(watched, event);
}

void ExternalOrderAlertLayer::showPopup(ExternalOrderNotificationBloc* bloc, Actions actions) {
    removePopup();
    bloc_ = bloc;
    actions_ = std::move(actions);
    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("externalOrderAlertPanel"));
    panel_->setStyleSheet(QStringLiteral(
        "#externalOrderAlertPanel{background:white;border:2px solid rgba(255,152,0,0.6);"
        "border-radius:8px}"));
    auto* column = new QVBoxLayout(panel_);
    auto* top = new QHBoxLayout;
    fold_ = new QPushButton(QStringLiteral("›"), panel_);
    title_ = new QLabel(panel_);
    title_->setWordWrap(true);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    fold_->setFixedWidth(28);
    count_ = new QLabel(panel_);
    // The number of alerts, on a red badge.
    count_->setStyleSheet(QStringLiteral(
        "QLabel{background:#e53935;color:white;border-radius:9px;padding:0 6px;font-weight:bold}"));
    top->addWidget(fold_);
    top->addWidget(title_, 1);
    top->addWidget(count_);
    column->addLayout(top);
    kind_ = new QLabel(panel_);
    column->addWidget(kind_);
    auto* buttons = new QHBoxLayout;
    detail_ = new QPushButton(Texts::text(TextRef{"viewDetail", "Xem chi tiết"}), panel_);
    ignore_ = new QPushButton(Texts::text(TextRef{"ignore", "Bỏ qua"}), panel_);
    reject_ = new QPushButton(Texts::text(TextRef{"reject", "Từ chối"}), panel_);
    accept_ = new QPushButton(Texts::text(TextRef{"confirm", "Xác nhận"}), panel_);
    printKitchen_ = new QPushButton(Texts::text(TextRef{"printKitchen", "In bếp"}), panel_);
    pay_ = new QPushButton(Texts::text(TextRef{"pay", "Thanh toán"}), panel_);
    for (QPushButton* b : {detail_, pay_, ignore_, printKitchen_, reject_, accept_}) {
        buttons->addWidget(b);
    }
    column->addLayout(buttons);

    auto current = [this]() -> std::optional<ExternalOrderNotification> {
        return bloc_ ? bloc_->state().currentNotification : std::nullopt;
    };
    auto wire = [&](QPushButton* button, std::function<void(const ExternalOrderNotification&)> f) {
        connect(button, &QPushButton::clicked, this, [current, f] {
            if (const auto n = current(); n && f) f(*n);
        });
    };
    wire(accept_, actions_.accept);
    wire(reject_, actions_.reject);
    wire(ignore_, actions_.ignore);
    wire(detail_, actions_.openDetail);
    wire(printKitchen_, actions_.printKitchen);
    wire(pay_, actions_.pay);
    connect(fold_, &QPushButton::clicked, this, [this] { setHidden(!folded_); });
    if (bloc_) connect(bloc_, &ExternalOrderNotificationBloc::stateChanged, this, [this] { rebuild(); });
    rebuild();
    show();
    raise();
}

void ExternalOrderAlertLayer::removePopup() {
    if (bloc_) disconnect(bloc_, nullptr, this, nullptr);
    bloc_ = nullptr;
    delete panel_;
    panel_ = nullptr;
    hide();
}

void ExternalOrderAlertLayer::setHidden(bool hidden) {
    if (folded_ == hidden) return;
    folded_ = hidden;
    rebuild();
}

void ExternalOrderAlertLayer::rebuild() {
    if (!panel_) return;
    const auto n = bloc_ ? bloc_->state().currentNotification : std::nullopt;
    panel_->setVisible(n.has_value());
    if (n) {
        title_->setText(ExternalOrderNotificationBloc::titleDisplay(*n));
        kind_->setText(n->driverNote);
        const auto count = bloc_->state().notifications.size();
        count_->setText(count > 1 ? QString::number(count) : QString());
        count_->setVisible(count > 1);
        const bool candidate = actions_.isCandidate && actions_.isCandidate(*n);
        const bool acts = !actions_.actsOnSomething || actions_.actsOnSomething(*n);
        const QList<AlertButton> row = ExternalOrderNotificationBloc::buttonRow(*n, candidate, acts);
        accept_->setText(row.contains(AlertButton::autoAccept)
                             ? ExternalOrderNotificationBloc::autoAcceptLabel(acts)
                             : Texts::text(TextRef{"confirm", "Xác nhận"}));
        const std::pair<QWidget*, bool> shown[] = {
            {title_, true},
            {kind_, true},
            {detail_, true},
            {accept_, row.contains(AlertButton::accept) || row.contains(AlertButton::autoAccept)},
            {reject_, row.contains(AlertButton::reject)},
            {ignore_, row.contains(AlertButton::close)},
            {printKitchen_, row.contains(AlertButton::printKitchen)},
            {pay_, row.contains(AlertButton::payment)},
        };
        for (const auto& [widget, visible] : shown) widget->setVisible(visible && !folded_);
        fold_->setText(folded_ ? QStringLiteral("‹") : QStringLiteral("›"));
    }
    place();
}

void ExternalOrderAlertLayer::place() {
    QWidget* window = parentWidget();
    if (!window || !panel_) return;
    const bool tablet = window->width() > 450;
    const int width = folded_ ? 40 : (tablet ? window->width() * 3 / 10 : window->width());
    panel_->adjustSize();
    const int height = panel_->sizeHint().height();
    const QRect area(window->width() - width, window->height() - height, width, height);
    setGeometry(area);
    panel_->setGeometry(0, 0, width, height);
    raise();
}
