#include "scale_connector/scale_connector_page.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

#include <cmath>

#include "common/controls/bars/c_app_bar.h"
#include "common/controls/numbers/number_input_dialog.h"
#include "resources/s.h"

namespace {

QString scalePageWeightText(double weight) {
    // A weight, not money: as many decimals as the scale sent, no grouping.
    return QString::number(weight, 'g', 12);
}

QWidget* scalePageRow(const QString& title, QWidget* value) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 8, 16, 8);
    layout->addWidget(new QLabel(title));
    layout->addStretch();
    layout->addWidget(value);
    return row;
}

}  // namespace

ScaleTestDialog::ScaleTestDialog(ScaleConnectorEnvironment environment, QWidget* parent) : QDialog(parent) {
    const S s = S::current();
    setWindowTitle(s.testScale());
    setModal(true);
    connector_ = new ScaleConnector(std::move(environment), this);
    auto* column = new QVBoxLayout(this);
    auto* title = new QLabel(s.testScale());
    title->setStyleSheet(QStringLiteral("font-weight: 700;"));
    column->addWidget(title);
    weight_ = new QLabel;
    weight_->setObjectName(QStringLiteral("scaleWeight"));
    column->addWidget(weight_);
    auto* close = new QPushButton(s.close());
    close->setObjectName(QStringLiteral("closeScaleTest"));
    connect(close, &QPushButton::clicked, this, &ScaleTestDialog::closeTest);
    column->addWidget(close);
    showWeight(0);
}

ScaleTestDialog::~ScaleTestDialog() { connector_->disconnect(); }

QCoro::Task<void> ScaleTestDialog::start() {
    QPointer<ScaleTestDialog> self(this);
    const bool connected = co_await connector_->connectToScale();
    if (!self || !connected) co_return;
    ScaleWeightStream* stream = connector_->getWeightStream(this);
    connect(stream, &ScaleWeightStream::weight, this, &ScaleTestDialog::showWeight);
}

void ScaleTestDialog::showWeight(double weight) {
    weight_->setText(S::current().weight() + QStringLiteral(": ") + scalePageWeightText(weight));
}

QString ScaleTestDialog::weightText() const { return weight_->text(); }

void ScaleTestDialog::closeTest() {
    connector_->disconnect();
    accept();
}

ScaleConnectorPage::ScaleConnectorPage(QWidget* parent)
    : ScaleConnectorPage(ScaleSettingsEnvironment::standard(), [] { return ScaleConnectorEnvironment::standard(); },
                         parent) {}

ScaleConnectorPage::ScaleConnectorPage(ScaleSettingsEnvironment environment,
                                       std::function<ScaleConnectorEnvironment()> testEnvironment, QWidget* parent)
    : QWidget(parent), testEnvironment_(std::move(testEnvironment)) {
    const S s = S::current();
    bloc_ = new ScaleConnectorBloc(std::move(environment));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    CAppBarFields bar;
    bar.title = s.setupElectronicScale();
    column->addWidget(new CAppBar(bar, this));

    stack_ = new QStackedLayout;
    auto* skeleton = new QLabel;
    skeleton->setStyleSheet(QStringLiteral("background: #EEF0F3;"));
    stack_->addWidget(skeleton);
    auto* body = new QWidget;
    auto* rows = new QVBoxLayout(body);
    devices_ = new QComboBox;
    devices_->setObjectName(QStringLiteral("scaleDevice"));
    rows->addWidget(scalePageRow(s.connectedDevice(), devices_));
    speed_ = new QPushButton;
    speed_->setObjectName(QStringLiteral("scaleSpeed"));
    speed_->setFlat(true);
    rows->addWidget(scalePageRow(s.connectionPort(), speed_));
    rows->addStretch();
    stack_->addWidget(body);
    column->addLayout(stack_, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(16, 8, 16, 16);
    test_ = new QPushButton(s.testScale());
    test_->setObjectName(QStringLiteral("scaleTest"));
    auto* save = new QPushButton(s.save());
    save->setObjectName(QStringLiteral("scaleSave"));
    bottom->addWidget(test_);
    bottom->addWidget(save);
    column->addLayout(bottom);

    connect(devices_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        const QList<ScaleUsbDevice>& devices = bloc_->state().devices;
        if (index >= 0 && index < devices.size()) bloc_->add(ScaleConnectorEvents::OnChangeDevice{devices[index]});
    });
    connect(speed_, &QPushButton::clicked, this, &ScaleConnectorPage::editSpeed);
    connect(test_, &QPushButton::clicked, this, [this] { openTest(); });
    connect(save, &QPushButton::clicked, this, [this] { bloc_->add(ScaleConnectorEvents::OnSaveScaleConfig{}); });

    bloc_->listen(this, [this](const ScaleConnectorState& state) { render(state); });
    render(bloc_->state());
    bloc_->add(ScaleConnectorEvents::ScaleConnectorInitEvent{});
}

ScaleConnectorPage::~ScaleConnectorPage() { bloc_->closeAndDeleteLater(); }

void ScaleConnectorPage::render(const ScaleConnectorState& state) {
    stack_->setCurrentIndex(state.isInit ? 0 : 1);
    const QSignalBlocker block(devices_);
    devices_->clear();
    int current = -1;
    for (qsizetype i = 0; i < state.devices.size(); ++i) {
        const ScaleUsbDevice& device = state.devices[i];
        devices_->addItem(device.manufacturerName.value_or(QString()));
        if (state.selectedDevice && *state.selectedDevice == device) current = static_cast<int>(i);
    }
    // A stored device that is not attached now is still the value shown (and saved again).
    if (current < 0 && state.selectedDevice) {
        devices_->addItem(state.selectedDevice->manufacturerName.value_or(QString()));
        current = devices_->count() - 1;
    }
    devices_->setCurrentIndex(current);
    speed_->setText(QString::number(state.baudRate));
    test_->setEnabled(state.enableTestWeighing);
}

void ScaleConnectorPage::editSpeed() {
    NumberInputDialogFields fields;
    fields.title = S::current().connectionPort();
    fields.value = static_cast<double>(bloc_->state().baudRate);
    fields.decimal = false;
    QPointer<ScaleConnectorPage> self(this);
    fields.onConfirm = [self](double value) {
        if (self && std::isfinite(value)) {
            self->bloc_->add(ScaleConnectorEvents::OnChangeBaudRate{static_cast<std::int64_t>(std::trunc(value))});
        }
    };
    NumberInputDialog::open(this, std::move(fields));
}

ScaleTestDialog* ScaleConnectorPage::openTest() {
    auto* dialog = new ScaleTestDialog(testEnvironment_(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    dialog->start();
    return dialog;
}

std::optional<RouteSpec> ScaleConnectorRoutes::generate(const RouteSettings& settings) {
    if (settings.name != QLatin1String(kScaleConnector)) return std::nullopt;
    return RouteSpec{settings, [](const RouteSettings&) -> QWidget* { return new ScaleConnectorPage(); }, false};
}
