#pragma once

#include <QList>

#include "common/enums/enum_table.h"

// Printer kinds as printer configurations store them ("typePrinter"; 0 for a new one). Frozen:
// no kind has 2 or 13, and 10, 11, 15 and 17 are the label printers.
enum class PrinterType {
    lanPopular,
    bluetooth,
    another,
    windows,
    sunmi,
    epsonLan,
    epsonUsb,
    imin,
    androidUsb,
    xprinterUsb,
    xprinterLan,
    xp470bLan,
    g1Bluetooth,
    mpos,
    windowsStick,
    mposPro
};
template <>
struct EnumTable<PrinterType> {
    static constexpr std::string_view typeName = "PrinterType";
    using P = PrinterType;
    static constexpr std::array rows = {
        EnumIdTitleRow<P>{P::lanPopular, "lanPopular", 0, {"popularLanWifi", "LAN Wifi phổ biến"}},
        EnumIdTitleRow<P>{P::bluetooth, "bluetooth", 1, {"bluetoothPrinter", "Máy in bluetooth"}},
        EnumIdTitleRow<P>{P::another, "another", 3, {"other", "Khác"}},
        EnumIdTitleRow<P>{P::windows, "windows", 4, {"usbPrinter", "Máy in USB"}},
        EnumIdTitleRow<P>{P::sunmi, "sunmi", 5, {"sunmiPrinter", "Máy in Sunmi"}},
        EnumIdTitleRow<P>{P::epsonLan, "epsonLan", 6, {"epsonPrinter", "Máy in Epson"}},
        EnumIdTitleRow<P>{P::epsonUsb, "epsonUsb", 7, {"epsonUsbPrinter", "Máy in Epson USB"}},
        EnumIdTitleRow<P>{P::imin, "imin", 8, {"iminPrinter", "Máy in iMin"}},
        EnumIdTitleRow<P>{
            P::androidUsb, "androidUsb", 9, {"androidUsbPrinter", "Máy in USB phổ biến"}},
        EnumIdTitleRow<P>{
            P::xprinterUsb, "xprinterUsb", 10, {"xprinterUsbPrinter", "Máy in tem Xprinter USB"}},
        EnumIdTitleRow<P>{
            P::xprinterLan, "xprinterLan", 11, {"xprinterLanPrinter", "Máy in tem Xprinter LAN"}},
        EnumIdTitleRow<P>{
            P::xp470bLan, "xp470bLan", 17, {"xp470bLanPrinter", "Máy in tem XP-470B (LAN)"}},
        EnumIdTitleRow<P>{P::g1Bluetooth, "g1Bluetooth", 12, {"", "G1 Bluetooth"}},
        EnumIdTitleRow<P>{P::mpos, "mpos", 14, {"mposPrinter", "Máy in mPOS"}},
        EnumIdTitleRow<P>{
            P::windowsStick, "windowsStick", 15, {"usbLabelPrinter", "Máy in tem USB"}},
        EnumIdTitleRow<P>{P::mposPro, "mposPro", 16, {"mposProPrinter", "Máy in mPOS PRO"}},
    };
};

// The kind with that id; `lanPopular` for any other id.
constexpr PrinterType printerTypeFromId(std::int64_t id) {
    return enumFromId<PrinterType>(id).value_or(PrinterType::lanPopular);
}
constexpr bool hasAdvancedConfig(PrinterType t) {
    using P = PrinterType;
    return t == P::lanPopular || t == P::epsonLan || t == P::xprinterLan || t == P::xp470bLan ||
           t == P::xprinterUsb || t == P::windowsStick || t == P::windows || t == P::androidUsb;
}
constexpr bool useBluetooth(PrinterType t) {
    return t == PrinterType::bluetooth || t == PrinterType::g1Bluetooth;
}
constexpr bool useUsb(PrinterType t) {
    using P = PrinterType;
    return t == P::epsonUsb || t == P::androidUsb || t == P::xprinterUsb || t == P::windows ||
           t == P::windowsStick;
}
constexpr bool needIpAddress(PrinterType t) {
    using P = PrinterType;
    return t == P::lanPopular || t == P::epsonLan || t == P::xprinterLan || t == P::xp470bLan;
}
constexpr bool isSticker(PrinterType t) {
    using P = PrinterType;
    return t == P::xprinterLan || t == P::xp470bLan || t == P::xprinterUsb || t == P::windowsStick;
}
// The kinds offered on this platform, in this order.
inline const QList<PrinterType>& printerTypePlatformValues() {
    using P = PrinterType;
    static const QList<PrinterType> values = {P::lanPopular, P::xprinterLan, P::xp470bLan,
                                              P::epsonLan,   P::windows,     P::windowsStick};
    return values;
}

// Receipt paper widths ("typePaper"; 1 for a new configuration).
enum class PaperSize { mm80, mm75, mm57 };
template <>
struct EnumTable<PaperSize> {
    static constexpr std::string_view typeName = "PaperSize";
    static constexpr std::array rows = {EnumIdRow<PaperSize>{PaperSize::mm80, "mm80", 1},
                                        EnumIdRow<PaperSize>{PaperSize::mm75, "mm75", 3},
                                        EnumIdRow<PaperSize>{PaperSize::mm57, "mm57", 2}};
};
inline QString displayName(PaperSize size) {
    static constexpr const char* widths[] = {" 80mm", " 75mm", " 57mm"};
    return Texts::text({"pagerSize", "Khổ giấy"}) + QLatin1String(widths[int(size)]);
}

// Label sizes of label printers (width x height in millimetres), stored in "typePaper".
enum class StickerSize { sz3050, sz3040, sz2515, sz2276, sz4050 };
template <>
struct EnumTable<StickerSize> {
    static constexpr std::string_view typeName = "StickerSize";
    using S = StickerSize;
    static constexpr std::array rows = {
        EnumIdRow<S>{S::sz3050, "sz3050", 1}, EnumIdRow<S>{S::sz3040, "sz3040", 2},
        EnumIdRow<S>{S::sz2515, "sz2515", 3}, EnumIdRow<S>{S::sz2276, "sz2276", 4},
        EnumIdRow<S>{S::sz4050, "sz4050", 5}};
};
