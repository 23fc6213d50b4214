#include "printer_setup/network_analytics_page.h"

#include "common/composite/section_header.h"
#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_scaffold.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/utils/text_ref.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

NetworkLineChart::NetworkLineChart(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(200);
}

void NetworkLineChart::setPings(QList<double> pings) {
    pings_ = std::move(pings);
    update();
}

void NetworkLineChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const NetworkChartAxis axis = NetworkChartAxis::of(pings_);
    const QRectF plot(42, 8, width() - 50, height() - 16);
    const auto yOf = [&](double v) { return plot.bottom() - v / axis.top * plot.height(); };
    const int points = std::max<int>(1, int(pings_.size()));
    const auto xOf = [&](double i) { return plot.left() + (points > 1 ? i / (points - 1) : 0) * plot.width(); };
    QFont font = p.font();
    font.setPixelSize(11);
    p.setFont(font);
    QPen grid(QColor(0x9E, 0x9E, 0x9E), 0.5, Qt::CustomDashLine);
    grid.setDashPattern({2, 4});
    for (double v = 0; v < axis.top; v += axis.interval) {
        p.setPen(grid);
        p.drawLine(QPointF(plot.left(), yOf(v)), QPointF(plot.right(), yOf(v)));
        p.setPen(Qt::black);
        p.drawText(QRectF(0, yOf(v) - 8, 38, 16), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(std::lround(v)));
    }
    for (int i = 0; i < pings_.size(); ++i) {
        if (pings_[i] != -1) continue;
        p.setPen(QPen(Qt::red, 1));
        p.drawLine(QPointF(xOf(i), plot.top()), QPointF(xOf(i), plot.bottom()));
    }
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    p.setClipRect(plot);
    QPainterPath line;
    if (pings_.isEmpty()) line.moveTo(xOf(0), yOf(0));
    for (int i = 0; i < pings_.size(); ++i) {
        const QPointF point(xOf(i), yOf(pings_[i]));
        if (i == 0) line.moveTo(point);
        else line.lineTo(point);
    }
    p.setPen(QPen(QColor(0x3F, 0x51, 0xB5), 2));
    p.drawPath(line);
}

namespace {
QWidget* analyticsRow(const TextRef& label, const TextRef& explanation, QLabel* value) {
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(16, 6, 16, 6);
    auto* name = new QLabel(Texts::text(label));
    auto* info = new QLabel(QStringLiteral("ⓘ"));
    info->setToolTip(Texts::text(explanation));
    value->setStyleSheet(value->styleSheet() + QStringLiteral("font-weight:bold;"));
    h->addWidget(name);
    h->addWidget(info);
    h->addStretch(1);
    h->addWidget(value);
    return row;
}
}  // namespace

NetworkAnalyticsPage::NetworkAnalyticsPage(std::optional<QString> targetIP,
                                           NetworkAnalyticsCubit::Environment environment, QWidget* parent)
    : QWidget(parent),
      cubit_(new NetworkAnalyticsCubit(std::move(targetIP), std::move(environment), this)),
      target_(new QLabel),
      average_(new QLabel),
      loss_(new QLabel),
      result_(new QLabel),
      chart_(new NetworkLineChart),
      buttonHolder_(new QWidget) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new SectionHeader({.title = Texts::text({"connectionStatus", "Tình trạng kết nối"})}));
    target_->setStyleSheet(QStringLiteral("color:#FC732B;"));
    column->addWidget(analyticsRow({"testDevice", "Thiết bị kiểm tra"},
                                   {"tapIpToChange", "Nhấp vào địa chỉ IP để thay đổi địa chỉ IP của thiết bị cần "
                                                     "kiểm tra kết nối"},
                                   target_));
    column->addWidget(analyticsRow({"averageResponseTime", "Phản hồi trung bình"},
                                   {"averageResponseTimeDesc",
                                    "Là thời gian phản hồi kết nối từ thiết bị kiểm tra (ms). 30~60ms: tốt, "
                                    "60~100ms: trung bình, >100ms: không ổn định"},
                                   average_));
    column->addWidget(analyticsRow({"packetLossRate", "Tỷ lệ không phản hồi"},
                                   {"packetLossRateDesc",
                                    "Tỷ lệ không nhận được phản hồi dựa trên số lần ping. >10% thường là không ổn "
                                    "định"},
                                   loss_));
    column->addWidget(new SectionHeader({.title = Texts::text({"connectionChart", "Biểu đồ kết nối"})}));
    column->addWidget(chart_);
    result_->setContentsMargins(16, 8, 16, 8);
    column->addWidget(result_);
    column->addStretch(1);
    auto* bottom = new QVBoxLayout(buttonHolder_);
    bottom->setContentsMargins(16, 8, 16, 16);
    auto* scaffold = new CScaffold(
        {.body = body,
         .appBar = new CAppBar({.title = Texts::text({"checkWifiConnection", "Kiểm tra kết nối wifi"})}),
         .bottomNavigationBar = buttonHolder_});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold);
    target_->installEventFilter(this);
    connect(cubit_, &NetworkAnalyticsCubit::stateChanged, this, &NetworkAnalyticsPage::render);
    render();
}

NetworkAnalyticsPage::~NetworkAnalyticsPage() {
    cubit_->close();
}

void NetworkAnalyticsPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    // After the first frame, as the page's own state is drawn first.
    QTimer::singleShot(0, this, [this] { cubit_->startPing(); });
}

bool NetworkAnalyticsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == target_ && event->type() == QEvent::MouseButtonRelease) {
        [](QPointer<NetworkAnalyticsPage> self) -> QCoro::Task<void> {
            const auto typed =
                co_await ViewUtils::showInputDialog(self, Texts::text({"enterIpAddress", "Nhập địa chỉ IP"}));
            if (self) self->takeTypedAddress(typed);
        }(QPointer<NetworkAnalyticsPage>(this));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void NetworkAnalyticsPage::takeTypedAddress(const std::optional<QString>& typed) {
    if (const auto problem = NetworkAnalyticsCubit::validateIp(typed)) {
        ViewUtils::showToastError(*problem);
        return;
    }
    cubit_->updateIp(typed->trimmed());
}

QString NetworkAnalyticsPage::resultText() const {
    return result_->isVisible() || !result_->text().isEmpty() ? result_->text() : QString();
}

QString NetworkAnalyticsPage::buttonText() const {
    const NetworkAnalyticsState& s = cubit_->state();
    return s.isPinging ? Texts::text({"checkingStatus", "Đang kiểm tra..."}) : Texts::text({"recheck", "Kiểm tra lại"});
}

void NetworkAnalyticsPage::render() {
    const NetworkAnalyticsState& s = cubit_->state();
    target_->setText(s.targetIP.value_or(QString()));
    average_->setText(QString::number(s.averagePing, 'f', 1) + " ms");
    loss_->setText(QString::number(s.dataLostRate, 'f', 1) + " %");
    chart_->setPings(s.pings);
    if (!s.isPinging && s.result) {
        static const std::pair<TextRef, const char*> verdicts[] = {
            {{"connectionGood", "Kết nối tốt"}, "blue"},
            {{"connectionAverage", "Kết nối trung bình"}, "orange"},
            {{"connectionUnstable", "Kết nối không ổn định"}, "red"},
        };
        const auto& [text, colour] = verdicts[int(*s.result)];
        result_->setText(Texts::text({"result", "Kết quả"}) + ": <b style='color:" + colour + "'>" +
                         Texts::text(text) + "</b>");
    } else {
        result_->clear();
    }
    if (button_) {
        // The button may be the one whose tap runs this: out of the layout now, deleted later.
        button_->hide();
        button_->parentWidget()->layout()->removeWidget(button_);
        button_->deleteLater();
    }
    CButtonArgs args;
    args.label = buttonText();
    args.enabled = !s.isPinging;
    button_ = CButton::custom([this] { cubit_->startPing(); }, args);
    buttonHolder_->layout()->addWidget(button_);
}

QCoro::Task<void> NetworkAnalyticsPage::navigate(QWidget* context, std::optional<QString> targetIP) {
    auto* page = new NetworkAnalyticsPage(std::move(targetIP), NetworkAnalyticsCubit::Environment::standard());
    co_await ViewUtils::openPageNoRoute(context, page);
}
