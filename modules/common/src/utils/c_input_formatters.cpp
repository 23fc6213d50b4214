#include "common/utils/c_input_formatters.h"

#include "common/models/num_config.h"
#include "common/utils/currency_input_formatter.h"
#include "common/utils/diacritics_text_formatter.h"
#include "common/utils/integer_only_formatter.h"

namespace {

// Removes characters outside the Basic Multilingual Plane (surrogate pairs) and moves the
// selection and composing offsets back by what was removed before them.
class NoEmojiFormatter : public TextInputFormatter {
public:
    TextEditingValue formatEditUpdate(const TextEditingValue&,
                                      const TextEditingValue& value) const override {
        const QString& text = value.text;
        QString kept;
        kept.reserve(text.size());
        QList<int> removedBefore(text.size() + 1, 0);
        int removed = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            removedBefore[i] = removed;
            const bool pair =
                text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
            if (pair) {
                removedBefore[i + 1] = removed + 1;
                removed += 2;
                ++i;
                continue;
            }
            kept += text[i];
        }
        removedBefore[text.size()] = removed;
        if (removed == 0) return value;
        const auto map = [&](int offset) {
            if (offset < 0) return offset;
            const int at = std::min(offset, int(text.size()));
            return at - removedBefore[at];
        };
        TextEditingValue out = value;
        out.text = kept;
        out.selectionBase = map(value.selectionBase);
        out.selectionExtent = map(value.selectionExtent);
        out.composingStart = map(value.composingStart);
        out.composingEnd = map(value.composingEnd);
        return out;
    }
};

TextInputFormatterList cInputNumberList(const QString& mode, int places) {
    const NumConfig& cfg = NumConfig::current();
    const ThousandSeparator kind = cfg.decimalSeparator == QLatin1String(".")
                                       ? ThousandSeparator::Comma
                                       : ThousandSeparator::Period;
    const int decimals = mode == QLatin1String("never") ? 0 : places;
    return {std::make_shared<CurrencyInputFormatter>(kind, decimals)};
}

}  // namespace

TextInputFormatterList CInputFormatters::number() {
    const NumConfig& cfg = NumConfig::current();
    return cInputNumberList(cfg.decimal, cfg.numberOfDecimalPlaces);
}

TextInputFormatterList CInputFormatters::currency() {
    const NumConfig& cfg = NumConfig::current();
    return cInputNumberList(cfg.currencyDecimal, cfg.currencyNumberOfDecimalPlaces);
}

TextInputFormatterList CInputFormatters::integer() {
    return {std::make_shared<IntegerOnlyFormatter>()};
}

TextInputFormatterList CInputFormatters::noEmoji() {
    return {std::make_shared<NoEmojiFormatter>()};
}

TextInputFormatterList CInputFormatters::nonDiacritics() {
    return {std::make_shared<DiacriticsTextFormatter>()};
}
