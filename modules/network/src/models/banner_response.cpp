#include "network/models/banner_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<BannerResponse>& bannerResponseTable() {
    using M = BannerResponse;
    static const auto table =
        model_kit::ModelTable<M>("BannerResponse")
            .integer("id", &M::id)
            .text("category_name", &M::categoryName)
            .text("video_url", &M::videoUrl)
            .text("image_url", &M::imageUrl)
            .text("url", &M::url)
            .text("title", &M::title)
            .text("description", &M::description)
            .integer("sort_index", &M::sortIndex)
            .text("langcode", &M::langcode)
            .text("created_at", &M::createdAt)
            .text("updated_at", &M::updatedAt)
            .text("secondary_url", &M::secondaryUrl)
            .text("button_name", &M::buttonName)
            .integer("type", &M::type)
            .integer("status", &M::status)
            .integers("display_location", &M::displayLocation, QList<std::int64_t>())
            .text("image_urls", &M::imageUrls)
            .integer("view_mode", &M::viewMode, std::int64_t(2))
            .integer("type_banner", &M::typeBanner, std::int64_t(1))
            .text("color_background", &M::colorBackground)
            .text("description_2", &M::description2)
            .text("icon_banner", &M::iconBanner);
    return table;
}

}  // namespace

BannerResponse BannerResponse::fromJson(const Json& json) {
    return bannerResponseTable().read(json);
}
