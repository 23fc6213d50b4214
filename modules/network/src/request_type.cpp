#include "network/request_type.h"

namespace request_type {

QString name(RequestType type) {
    switch (type) {
        case RequestType::get:
            return QStringLiteral("get");
        case RequestType::post:
            return QStringLiteral("post");
        case RequestType::put:
            return QStringLiteral("put");
        case RequestType::delete_:
            return QStringLiteral("delete");
        case RequestType::patch:
            return QStringLiteral("patch");
        case RequestType::download:
            return QStringLiteral("download");
        case RequestType::head:
            return QStringLiteral("head");
        case RequestType::fetch:
            return QStringLiteral("fetch");
        case RequestType::request:
            return QStringLiteral("request");
    }
    return {};
}

QString toString(RequestType type) {
    return QStringLiteral("RequestType.") + name(type);
}

}  // namespace request_type
