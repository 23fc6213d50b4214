#include "printer_setup/printer_ip_change_service.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

const QByteArray kPayloadMac("\x00\x1A\x2B\x3C\x4D\x5E", 6);

QByteArray payloadIp(int a, int b, int c, int d) {
    const char bytes[] = {char(a), char(b), char(c), char(d)};
    return QByteArray(bytes, 4);
}

TEST(PrinterIpChangePayloadTest, RepliesAreReadWithTheFirstLayoutThatHoldsAUsableAddress) {
    const QByteArray tag("XP0001FOUND");
    const QByteArray second = payloadIp(192, 168, 1, 87) + payloadIp(255, 255, 255, 0) + payloadIp(192, 168, 1, 1);
    struct Case {
        const char* name;
        QByteArray datagram;
        std::optional<QString> address;
    };
    const Case cases[] = {
        {"exactly 18 bytes after the tag: second layout", "junk" + tag + kPayloadMac + second, "192.168.1.87"},
        {"first layout", tag + kPayloadMac + QByteArray(2, '\x7f') + second, "192.168.1.87"},
        {"an unusable first layout falls to the second", tag + kPayloadMac + payloadIp(10, 0, 0, 9) +
                                                             payloadIp(255, 0, 0, 0) + payloadIp(10, 0, 0, 1) +
                                                             QByteArray(2, '\0'),
         "10.0.0.9"},
        {"a mask with a hole", tag + kPayloadMac + payloadIp(192, 168, 1, 87) + payloadIp(255, 0, 255, 0) +
                                   payloadIp(192, 168, 1, 1),
         std::nullopt},
        {"too short", tag + kPayloadMac + second.left(11), std::nullopt},
        {"other brand's tag", QByteArray("ZY0001FOUND") + kPayloadMac + second, std::nullopt},
        {"address with first byte 0", tag + kPayloadMac + payloadIp(0, 1, 1, 1) + payloadIp(255, 255, 255, 0) +
                                          payloadIp(0, 1, 1, 1),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto device = PrinterIpChangeService::parseFoundResponse(PrinterIpChangeBrand::xprinter, c.datagram);
        ASSERT_EQ(device.has_value(), c.address.has_value());
        if (!device) continue;
        EXPECT_EQ(device->ipAddress, *c.address);
        EXPECT_EQ(device->macAddress, "00:1A:2B:3C:4D:5E");
    }
}

TEST(PrinterIpChangePayloadTest, SaveDatagramsAndRawCommandsCarryTheAddressesByteForByte) {
    const QByteArray zywell =
        PrinterIpChangeService::buildZywellSavePayload("192.168.1.1", "192.168.1.50", kPayloadMac, "255.255.255.0");
    ASSERT_EQ(zywell.size(), 64);
    EXPECT_EQ(zywell.left(16), QByteArray("ZY0001SAVE") + kPayloadMac);
    EXPECT_EQ(zywell.mid(16, 2), QByteArray("\x10\x00", 2));
    EXPECT_EQ(zywell.mid(18, 12), payloadIp(192, 168, 1, 50) + payloadIp(255, 255, 255, 0) + payloadIp(192, 168, 1, 1));
    EXPECT_EQ(zywell.mid(30, 9), QByteArray("\x8C\x23\x00-zy80-", 9));
    EXPECT_EQ(zywell.mid(39), QByteArray(25, '\0'));

    const QByteArray xprinter =
        PrinterIpChangeService::buildXprinterSavePayload("192.168.1.1", "192.168.1.50", kPayloadMac, "255.255.255.0");
    ASSERT_EQ(xprinter.size(), 33);
    EXPECT_EQ(xprinter.mid(16, 2), QByteArray("\xF5\x74", 2));
    EXPECT_EQ(xprinter.right(3), QByteArray("\x8C\x23\x00", 3));

    EXPECT_EQ(PrinterIpChangeService::buildRawIpPayload(PrinterIpChangeDeviceGroup::receipt, "192.168.1.1",
                                                        "192.168.1.50", "255.255.255.0")
                  .toHex(' '),
              "1f 1b 1f b2 c0 a8 01 32 ff ff ff 00 c0 a8 01 01");
    EXPECT_EQ(
        PrinterIpChangeService::buildRawIpPayload(PrinterIpChangeDeviceGroup::label, "", "10.0.0.5", "").toHex(' '),
        "1f 1b 1f 22 0a 00 00 05");
}

TEST(PrinterIpChangePayloadTest, AnUnreadableAddressOrMacBuildsNothing) {
    EXPECT_THROW(PrinterIpChangeService::buildRawIpPayload(PrinterIpChangeDeviceGroup::label, "", "10.0.0.05", ""),
                 std::invalid_argument);
    EXPECT_THROW(PrinterIpChangeService::buildXprinterSavePayload("192.168.1.1", "192.168.1.50", kPayloadMac.left(5),
                                                                  "255.255.255.0"),
                 std::invalid_argument);
}

TEST(PrinterIpChangeUsbDeviceTest, NamesKeysAndSelector) {
    PrinterIpChangeUsbDevice d;
    d.vendorId = 0x0416;
    d.productId = 0x5011;
    d.deviceId = "USB001";
    EXPECT_EQ(d.shortDisplayName(), "USB 0416:5011 - 0416:5011");
    EXPECT_EQ(d.selectionKey(), "windows|1046|20497||USB001||");
    d.productName = "POS-80";
    EXPECT_EQ(d.shortDisplayName(), "POS-80 - 0416:5011");
    const engine::EncodableMap selector = d.toSelector();
    EXPECT_EQ(selector.at("productName"), engine::EncodableValue(std::string("POS-80")));
    EXPECT_EQ(selector.at("preferLast"), engine::EncodableValue(true));
    EXPECT_EQ(selector.at("serial"), engine::EncodableValue());
}

}  // namespace
