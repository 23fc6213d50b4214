#include "socket_manager/link_texts.h"

#include "resources/s.h"

QString linkText(const char* key, const char* vietnamese) {
    try {
        QString text = S::textByName(QString::fromLatin1(key));
        if (!text.isEmpty()) return text;
    } catch (const std::exception&) {
    }
    return QString::fromUtf8(vietnamese);
}
