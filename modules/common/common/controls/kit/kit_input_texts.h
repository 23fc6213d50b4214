#pragma once

#include "common/controls/kit/kit_texts.h"

// The texts of the kit's input, list and picture controls, read like every kit text (KitTexts).
class KitInputTexts {
public:
    static QString all() { return KitTexts::text("all", QStringLiteral("Tất cả")); }
    static QString collapse() { return KitTexts::text("collapse", QStringLiteral("Thu gọn")); }
    static QString confirmPasteDeviceCode() {
        return KitTexts::text("confirmPasteDeviceCode",
                              QStringLiteral("Bạn có muốn dán mã thiết bị [value] này không?"));
    }
    static QString deselectAll() {
        return KitTexts::text("deselectAll", QStringLiteral("Bỏ chọn tất cả"));
    }
    static QString errorDefault() {
        return KitTexts::text("errorDefault", QStringLiteral("Đã xảy ra lỗi. Vui lòng thử lại."));
    }
    static QString expand() { return KitTexts::text("expand", QStringLiteral("Mở rộng")); }
    static QString loadMoreFailed() {
        return KitTexts::text("loadMoreFailed", QStringLiteral("Tải thêm dữ liệu thất bại."));
    }
    static QString noData() { return KitTexts::text("noData", QStringLiteral("Không có dữ liệu")); }
    static QString none() { return KitTexts::text("none", QStringLiteral("Không chọn")); }
    static QString note() { return KitTexts::text("note", QStringLiteral("Ghi chú")); }
    static QString otpInvalid() {
        return KitTexts::text("otpInvalid", QStringLiteral("Mã OTP không đúng định dạng"));
    }
    static QString pasteDeviceCode() {
        return KitTexts::text("pasteDeviceCode", QStringLiteral("Dán mã thiết bị"));
    }
    static QString percentNotGreater100() {
        return KitTexts::text("percentNotGreater100",
                              QStringLiteral("Phần trăm không được lớn hơn 100"));
    }
    static QString retype() { return KitTexts::text("retype", QStringLiteral("Nhập lại")); }
    static QString select() { return KitTexts::text("select", QStringLiteral("Chọn")); }
    static QString selectDate() {
        return KitTexts::text("selectDate", QStringLiteral("Chọn ngày"));
    }
    static QString time() { return KitTexts::text("time", QStringLiteral("Thời gian")); }
    static QString send() { return KitTexts::text("send", QStringLiteral("Gửi")); }
    static QString sendOtpAgain() {
        return KitTexts::text("sendOtpAgain", QStringLiteral("Gửi lại OTP"));
    }
    static QString suggest() { return KitTexts::text("suggest", QStringLiteral("Gợi ý")); }
    static QString writeNoteHere() {
        return KitTexts::text("writeNoteHere", QStringLiteral("Viết ghi chú tại đây"));
    }
    // "Nhập {text}" with the value put in.
    static QString enter(const QString& value) {
        return KitTexts::text("enter", QStringLiteral("Nhập {text}"))
            .replace(QStringLiteral("{text}"), value);
    }
};
