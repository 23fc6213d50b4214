#include "home/banner_dto.h"

#include <stdexcept>

#include "common/json.h"
#include "network/models/banner_response.h"

namespace {

template <class E>
E bannerCode(std::int64_t code) {
    const auto value = enumFromId<E>(code);
    if (!value) {
        throw std::invalid_argument(std::string(EnumTable<E>::typeName) + " code " +
                                    std::to_string(code));
    }
    return *value;
}

// "image_urls" is the JSON text of a list of {"value": …} objects; anything else reads as none.
QList<QString> bannerImageValues(const std::optional<QString>& text) {
    QList<QString> values;
    if (!text) return values;
    const Json json = Json::parse(text->toStdString(), nullptr, false);
    const auto read = [&](const Json& entry) {
        const auto it = entry.is_object() ? entry.find("value") : entry.end();
        values.push_back(it != entry.end() && it->is_string()
                             ? QString::fromStdString(it->get<std::string>())
                             : QString());
    };
    if (json.is_array()) {
        for (const Json& entry : json) read(entry);
    } else if (json.is_object()) {
        read(json);
    }
    return values;
}

}  // namespace

BannerDto BannerDto::fromResponse(const BannerResponse& r) {
    BannerDto dto;
    dto.url = r.url.value_or(QString());
    dto.title = r.title.value_or(QString());
    dto.description = r.description.value_or(QString());
    dto.secondaryUrl = r.secondaryUrl.value_or(QString());
    dto.buttonName = r.buttonName.value_or(QString());
    dto.visibility = bannerCode<BannerVisibility>(r.status.value_or(0));
    dto.displayLocation = r.displayLocation;
    dto.viewMode = bannerCode<BannerViewMode>(r.viewMode);
    const QList<QString> images = bannerImageValues(r.imageUrls);
    if (!images.isEmpty()) dto.mobileImageUrl = images[0];
    if (images.size() > 1) dto.largeImageUrl = images[1];
    dto.type = bannerCode<BannerType>(r.typeBanner);
    dto.colorBackground = r.colorBackground;
    dto.description2 = r.description2;
    dto.iconBanner = r.iconBanner;
    return dto;
}
