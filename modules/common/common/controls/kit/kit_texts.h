#pragma once

#include <QString>

#include <functional>

// The texts the kit shows by itself (button captions, dialog titles). They are read through a
// lookup that the application connects to its text accessor; until it does, each text is its
// Vietnamese default.
class KitTexts {
public:
    // key: the text key; viDefault: its Vietnamese text. Returns the text of the current language.
    using Lookup = std::function<QString(const char* key, const QString& viDefault)>;
    static void setLookup(Lookup lookup);  // an empty lookup restores the defaults

    static QString text(const char* key, const QString& viDefault);

    static QString addNew() { return text("addNew", QStringLiteral("Thêm mới")); }
    static QString agree() { return text("agree", QStringLiteral("Đồng ý")); }
    static QString apply() { return text("apply", QStringLiteral("Áp dụng")); }
    static QString atOnline() { return text("atOnline", QStringLiteral("Trực tuyến")); }
    static QString atStore() { return text("atStore", QStringLiteral("Tại cửa hàng")); }
    static QString cancel2() { return text("cancel2", QStringLiteral("Hủy bỏ")); }
    static QString close() { return text("close", QStringLiteral("Đóng")); }
    static QString complete() { return text("complete", QStringLiteral("Hoàn thành")); }
    static QString confirm() { return text("confirm", QStringLiteral("Xác nhận")); }
    static QString delete_() { return text("delete", QStringLiteral("Xóa")); }
    static QString deviceLoginRequiredMessage() {
        return text("deviceLoginRequiredMessage",
                    QStringLiteral("Bạn cần đăng nhập bằng mã thiết bị để có thể bán hàng tại cửa "
                                   "hàng. Chọn thiết bị từ danh sách có sẵn hoặc tạo thiết bị "
                                   "đăng nhập."));
    }
    static QString done() { return text("done", QStringLiteral("Xong")); }
    static QString edit() { return text("edit", QStringLiteral("Chỉnh sửa")); }
    static QString errorHasOccurred() {
        return text("errorHasOccurred", QStringLiteral("Đã có lỗi xảy ra"));
    }
    static QString onboardingComplete() {
        return text("onboardingComplete", QStringLiteral("Chúc mừng bạn đã hoàn thành thiết lập"));
    }
    static QString otpVerification() {
        return text("otpVerification", QStringLiteral("Xác thực OTP"));
    }
    static QString pay() { return text("pay", QStringLiteral("Thanh toán")); }
    static QString paymentFailed() {
        return text("paymentFailed", QStringLiteral("Thanh toán thất bại"));
    }
    static QString paymentSuccess() {
        return text("paymentSuccess", QStringLiteral("Thanh toán thành công"));
    }
    static QString resume() { return text("resume", QStringLiteral("Tiếp tục")); }
    static QString retry() { return text("retry", QStringLiteral("Thử lại")); }
    static QString save() { return text("save", QStringLiteral("Lưu")); }
    static QString selectDevice() { return text("selectDevice", QStringLiteral("Chọn thiết bị")); }
    static QString update() { return text("update", QStringLiteral("Cập nhật")); }
    static QString viewAll() { return text("viewAll", QStringLiteral("Xem tất cả")); }
};
