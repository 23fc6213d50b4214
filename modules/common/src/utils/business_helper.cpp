#include "common/utils/business_helper.h"

#include "common/enums/enum_table.h"
#include "common/session/user_account.h"
#include "common/session/user_manager.h"
#include "common/utils/text_ref.h"

namespace {

// key → the message that takes the place word as {placeWord}.
struct BusinessHelperMessage {
    const char* key;
    TextRef message;
};

constexpr BusinessHelperMessage kBusinessHelperMessages[] = {
    {"choose", {"choosePlace", "Chọn {placeWord}"}},
    {"quantity", {"numberOfPlaces", "Số lượng {placeWord}"}},
    {"please_select", {"pleaseSelectPlace", "Vui lòng chọn {placeWord}"}},
    {"list", {"listPlace", "Danh sách {placeWord}"}},
    {"empty", {"emptyPlace", "{placeWord} trống"}},
    {"arranged", {"arrangedPlace", "Đã xếp {placeWord}"}},
    {"not_arranged", {"notArrangePlace", "Chưa xếp {placeWord}"}},
    {"only_1_area",
     {"onlySelectPlacesOneArea", "Chỉ được phép chọn nhiều {placeWord} trong cùng 1 khu vực!"}},
    {"arrange", {"arrangePlace", "Xếp {placeWord}"}},
    {"show_input_count", {"showInputPlaceCount", "Hiển thị nhập số lượng {placeWord}"}},
    {"display_mode", {"placeDisplayMode", "Chế độ hiển thị {placeWord}"}},
    {"by_date_and", {"byDateAndPlace", "Theo ngày và {placeWord}"}},
    {"by_and_time_frame", {"byPlaceAndTimeFrame", "Theo {placeWord} và khung giờ"}},
    {"setting_coming_in_subtitle",
     {"settingPlaceComingInSubtitle",
      "mặc định {placeWord} đặt trước sẽ được nhận trong vòng [value] [unit] tới"}},
    {"has_been_booked", {"placeHasBeenBooked", "{placeWord} này đã được đặt"}},
    {"change_to", {"changeToPlace", "Đổi sang {placeWord} [target] cho ngày [date]"}},
};

}  // namespace

BusinessHelper& BusinessHelper::instance() {
    static BusinessHelper helper;
    return helper;
}

BusinessArea BusinessHelper::business() const {
    const auto user = UserManager::instance().user();
    const std::optional<std::int64_t> id = user ? user->businessAreas() : std::nullopt;
    if (!id) return BusinessArea::restaurant;
    return enumFromId<BusinessArea>(*id).value_or(BusinessArea::restaurant);
}

QString BusinessHelper::place() const {
    return business() == BusinessArea::restaurant ? Texts::text({"table", "Bàn"})
                                                  : Texts::text({"court", "Sân"});
}

QString BusinessHelper::getString(const QString& key, const Params& params) const {
    const QString word = place();
    QString text;
    if (key == QLatin1String("place")) {
        text = word;
    } else {
        for (const BusinessHelperMessage& entry : kBusinessHelperMessages) {
            if (key == QLatin1String(entry.key)) {
                text = Texts::message(entry.message, {{"placeWord", word}});
                break;
            }
        }
    }
    if (text.isEmpty()) return text;
    if (!text.startsWith(word)) text.replace(word, word.toLower());
    for (const auto& [name, value] : params) {
        text.replace(QLatin1Char('[') + name + QLatin1Char(']'), value);
    }
    return text;
}
