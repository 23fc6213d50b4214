#include "common/menu/deep_link.h"

std::optional<DeepLink> DeepLinks::fromString(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    return enumFromKey<DeepLink>(text);
}

std::optional<DeepLink> DeepLinks::fromUrl(const QUrl& link) {
    const QString host = link.host();
    if (!host.isEmpty()) return fromString(host);
    return fromString(link.path().remove(QLatin1Char('/')));
}
