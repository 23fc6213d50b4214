#pragma once

#include "common/controls/kit/kit_texts.h"

// The texts the composite controls show by themselves, through the kit's lookup.
struct CompositeTexts {
    static QString notChoose() { return KitTexts::text("notChoose", QStringLiteral("Chưa chọn")); }
    static QString doNotHavePermission() {
        return KitTexts::text("doNotHavePermission",
                              QStringLiteral("Bạn không được ủy quyền để truy cập tính năng này."));
    }
    static QString save() { return KitTexts::text("save", QStringLiteral("Lưu")); }
    static QString scanCode() { return KitTexts::text("scanCode", QStringLiteral("Quét mã")); }
    static QString scanError() { return KitTexts::text("scanError", QStringLiteral("Lỗi khi quét")); }
    static QString back() { return KitTexts::text("back", QStringLiteral("Quay lại")); }
    static QString qrScanUnsupportedCamera() {
        return KitTexts::text("qrScanUnsupportedCamera",
                              QStringLiteral("Thiết bị không hỗ trợ camera"));
    }
    static QString qrScanCameraPermissionDenied() {
        return KitTexts::text("qrScanCameraPermissionDenied",
                              QStringLiteral("Ứng dụng chưa được cấp quyền sử dụng camera"));
    }
};
