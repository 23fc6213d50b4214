#include "common/utils/text_ref.h"

namespace {

struct TextRefState {
    Texts::Resolver resolver;
    Texts::MessageResolver messageResolver;
    QString language = QStringLiteral("vi");
};

TextRefState& textRefState() {
    static TextRefState state;
    return state;
}

}  // namespace

void Texts::setResolver(Resolver resolver) {
    textRefState().resolver = std::move(resolver);
}

void Texts::setMessageResolver(MessageResolver resolver) {
    textRefState().messageResolver = std::move(resolver);
}

void Texts::setLanguage(const QString& languageCode) {
    textRefState().language = languageCode;
}

QString Texts::language() {
    return textRefState().language;
}

QString Texts::text(const TextRef& ref) {
    const auto& state = textRefState();
    if (state.resolver && ref.key[0] != '\0') {
        QString resolved = state.resolver(ref.key);
        if (!resolved.isNull()) return resolved;
    }
    return QString::fromUtf8(ref.vi);
}

QString Texts::message(const TextRef& ref,
                       std::initializer_list<std::pair<const char*, QString>> args) {
    const auto& state = textRefState();
    if (state.messageResolver && ref.key[0] != '\0') {
        QStringList values;
        for (const auto& arg : args) values.push_back(arg.second);
        QString resolved = state.messageResolver(ref.key, values);
        if (!resolved.isNull()) return resolved;
    }
    QString out = QString::fromUtf8(ref.vi);
    for (const auto& [name, value] : args) {
        out.replace(QLatin1Char('{') + QLatin1String(name) + QLatin1Char('}'), value);
    }
    return out;
}
