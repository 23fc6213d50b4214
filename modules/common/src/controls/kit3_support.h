#pragma once

// Helpers shared by the input, list and picture controls (private to the kit).

#include "common/controls/kit_texts.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>

class CDialog;
class Navigator;
class QPainter;
class QWidget;
class Route;

// The texts these controls show by themselves, with their Vietnamese defaults.
namespace Kit3Texts {
inline QString t(const char* key, const char* vi) {
    return KitTexts::text(key, QString::fromUtf8(vi));
}
inline QString all() {
    return t("all", "Tất cả");
}
inline QString collapse() {
    return t("collapse", "Thu gọn");
}
inline QString confirmPasteDeviceCode() {
    return t("confirmPasteDeviceCode", "Bạn có muốn dán mã thiết bị [value] này không?");
}
inline QString deselectAll() {
    return t("deselectAll", "Bỏ chọn tất cả");
}
// "Nhập {text}" with the value put in.
QString enter(const QString& value);
inline QString errorDefault() {
    return t("errorDefault", "Đã xảy ra lỗi. Vui lòng thử lại.");
}
inline QString expand() {
    return t("expand", "Mở rộng");
}
inline QString loadMoreFailed() {
    return t("loadMoreFailed", "Tải thêm dữ liệu thất bại.");
}
inline QString noData() {
    return t("noData", "Không có dữ liệu");
}
inline QString none() {
    return t("none", "Không chọn");
}
inline QString note() {
    return t("note", "Ghi chú");
}
inline QString otpInvalid() {
    return t("otpInvalid", "Mã OTP không đúng định dạng");
}
inline QString otpVerification() {
    return t("otpVerification", "Xác thực OTP");
}
inline QString pasteDeviceCode() {
    return t("pasteDeviceCode", "Dán mã thiết bị");
}
inline QString percentNotGreater100() {
    return t("percentNotGreater100", "Phần trăm không được lớn hơn 100");
}
inline QString retype() {
    return t("retype", "Nhập lại");
}
inline QString select() {
    return t("select", "Chọn");
}
inline QString selectDate() {
    return t("selectDate", "Chọn ngày");
}
inline QString time() {
    return t("time", "Thời gian");
}
inline QString send() {
    return t("send", "Gửi");
}
inline QString sendOtpAgain() {
    return t("sendOtpAgain", "Gửi lại OTP");
}
inline QString suggest() {
    return t("suggest", "Gợi ý");
}
inline QString writeNoteHere() {
    return t("writeNoteHere", "Viết ghi chú tại đây");
}
}  // namespace Kit3Texts

// The navigator of `context`'s window (its own stack first), else nullptr.
Navigator* kit3Navigator(const QWidget* context);
// Opens `dialog` as a dialog route on `context`'s window; nullptr (and the dialog deleted) when
// there is no window.
Route* kit3OpenDialog(const QWidget* context, CDialog* dialog, bool dismissible);
// Closes the route held in `slot` with `value` (nothing when it is gone).
void kit3CloseRoute(const std::shared_ptr<QPointer<Route>>& slot, const QVariant& value = {});
// The route holding `widget`, closed with `value`.
void kit3CloseRouteOf(QWidget* widget, const QVariant& value = {});

// A rounded box with an optional one-pixel outline.
void kit3FillRounded(QPainter* painter, const QRectF& box, double radius, const QColor& fill,
                     const QColor& outline = Qt::transparent);
