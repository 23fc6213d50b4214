#pragma once

#include "engine/encodable_value.h"
#include "printing/usb_printer_devices.h"

// The answer to "listUsbDevices": one map per USB printer the kernel lists, with the keys the
// printer setup reads ("vendorId", "productId", "productName", "deviceName", "deviceId",
// "description", "vendorIdHex", "productIdHex", "manufacturerName"); absent ids are left out.
engine::EncodableList usbDeviceListing(const QList<UsbPrinterDevice>& devices);
