#pragma once

#include <QLabel>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <optional>
#include <vector>

#include "data/entities/device/device.h"
#include "socket_manager/link_connection.h"

// The pieces both device-link pages show: a section header, the status pill, this device's
// identity and a list of connected devices.
namespace device_link_blocks {

QLabel* header(const QString& text, QWidget* parent = nullptr);
// A pill: green with a check when running, red with an error mark otherwise.
QLabel* statusIndicator(QWidget* parent = nullptr);
void setStatus(QLabel* indicator, bool running, const QString& text);
// "Thông tin thiết bị", "Mã thiết bị", "Loại thiết bị" of the login device.
QWidget* deviceInfo(const std::optional<Device>& device, QWidget* parent = nullptr);
// Fills `layout` with one row per device (name above code), or "Không có thiết bị nào được kết nối".
void fillDevices(QVBoxLayout* layout, const std::vector<ClientDevice>& devices);
void clearLayout(QLayout* layout);

}  // namespace device_link_blocks
