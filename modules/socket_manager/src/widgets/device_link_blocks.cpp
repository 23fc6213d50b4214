#include "device_link_blocks.h"

#include <QFormLayout>
#include <QHBoxLayout>

#include "common/enums/edition_enums.h"
#include "common/enums/enum_table.h"
#include "socket_manager/link_texts.h"

namespace device_link_blocks {

QLabel* header(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-weight: 600; font-size: 16px; padding: 12px 0 4px 0;"));
    return label;
}

QLabel* statusIndicator(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("statusIndicator"));
    return label;
}

void setStatus(QLabel* indicator, bool running, const QString& text) {
    const QString color = running ? QStringLiteral("46,160,67") : QStringLiteral("220,53,69");
    indicator->setText((running ? QStringLiteral("✔ ") : QStringLiteral("⚠ ")) + text);
    indicator->setProperty("running", running);
    indicator->setStyleSheet(QStringLiteral("QLabel { color: rgb(%1); background: rgba(%1,0.1); border: 1px solid rgb(%1);"
                                            " border-radius: 16px; padding: 4px 12px; font-size: 12px; font-weight: 500; }")
                                 .arg(color));
}

QWidget* deviceInfo(const std::optional<Device>& device, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header(linkText("deviceInfor", "Thông tin thiết bị")));
    auto* form = new QFormLayout();
    const QString type =
        device ? enumTitle(enumFromId<POSDeviceType>(device->deviceType).value_or(POSDeviceType::unknown)) : QString();
    form->addRow(linkText("deviceInfor", "Thông tin thiết bị"), new QLabel(device ? device->name : QString()));
    form->addRow(linkText("deviceCode", "Mã thiết bị"), new QLabel(device ? device->deviceCode : QString()));
    form->addRow(linkText("deviceType", "Loại thiết bị"), new QLabel(type));
    layout->addLayout(form);
    return box;
}

void clearLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        if (QLayout* inner = item->layout()) clearLayout(inner);
        delete item;
    }
}

void fillDevices(QVBoxLayout* layout, const std::vector<ClientDevice>& devices) {
    clearLayout(layout);
    if (devices.empty()) {
        auto* empty = new QLabel(linkText("noDevicesConnected", "Không có thiết bị nào được kết nối"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setMinimumHeight(200);
        layout->addWidget(empty);
        return;
    }
    for (const ClientDevice& device : devices) {
        auto* row = new QWidget();
        auto* rowLayout = new QHBoxLayout(row);
        auto* icon = new QLabel(QStringLiteral("📱"));
        icon->setStyleSheet(QStringLiteral("color: rgb(46,160,67);"));
        auto* texts = new QVBoxLayout();
        auto* name = new QLabel(device.deviceName);
        name->setStyleSheet(QStringLiteral("font-weight: 600;"));
        auto* code = new QLabel(device.deviceCode);
        code->setStyleSheet(QStringLiteral("color: #686868; font-size: 12px;"));
        texts->addWidget(name);
        texts->addWidget(code);
        rowLayout->addWidget(icon);
        rowLayout->addLayout(texts, 1);
        layout->addWidget(row);
    }
}

}  // namespace device_link_blocks
