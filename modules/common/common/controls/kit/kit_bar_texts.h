#pragma once

#include "common/controls/kit/kit_texts.h"

// The texts of the kit's bars, tooltips and tour, read like every kit text (KitTexts).
class KitBarTexts {
public:
    static QString setup() { return KitTexts::text("setup", QStringLiteral("Thiết lập")); }
    static QString filter() { return KitTexts::text("filter", QStringLiteral("Bộ lọc")); }
    static QString search() { return KitTexts::text("search", QStringLiteral("Tìm kiếm")); }
    static QString more() { return KitTexts::text("more", QStringLiteral("Thêm")); }
    static QString print() { return KitTexts::text("print", QStringLiteral("In")); }
    static QString create() { return KitTexts::text("create", QStringLiteral("Tạo")); }
    static QString notification() {
        return KitTexts::text("notification", QStringLiteral("Thông báo"));
    }
    static QString scan() { return KitTexts::text("scan", QStringLiteral("Quét")); }
    static QString ignore() { return KitTexts::text("ignore", QStringLiteral("Bỏ qua")); }
    static QString seeMoreFeature() {
        return KitTexts::text("seeMoreFeature", QStringLiteral("Xem thêm chức năng"));
    }
    static QString discoverStoreFeatures() {
        return KitTexts::text("discoverStoreFeatures",
                              QStringLiteral("Khám phá tất cả chức năng quản lý cửa hàng"));
    }
};
