#include "commission_text.h"

#include <charconv>
#include <cmath>
#include <string>

#include "common/utils/double_text.h"

namespace {

bool commissionHexDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// A strict reader of JSON text in a QString. It only validates and locates; values are taken by
// the caller from the spans it reports.
class CommissionScanner {
public:
    explicit CommissionScanner(const QString& text)
        : t_(text), d_(reinterpret_cast<const char16_t*>(text.constData())) {}

    qsizetype pos = 0;

    void skipBlanks() {
        while (pos < t_.size()) {
            const char16_t c = d_[pos];
            if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') break;
            ++pos;
        }
    }
    bool peek(char16_t c) {
        skipBlanks();
        return pos < t_.size() && t_[pos].unicode() == c;
    }
    bool eat(char16_t c) {
        if (!peek(c)) return false;
        ++pos;
        return true;
    }
    bool atEnd() {
        skipBlanks();
        return pos == t_.size();
    }

    // A string; its content (escapes kept) in `out` when asked.
    bool string(QStringView* out = nullptr) {
        if (!eat(u'"')) return false;
        const qsizetype begin = pos;
        while (pos < t_.size()) {
            const char16_t c = d_[pos];
            if (c == u'"') {
                if (out) *out = QStringView(t_).mid(begin, pos - begin);
                ++pos;
                return true;
            }
            if (c < 0x20) return false;
            if (c == u'\\') {
                if (++pos >= t_.size()) return false;
                const char16_t e = t_[pos].unicode();
                if (e == u'u') {
                    for (int i = 1; i <= 4; ++i) {
                        if (pos + i >= t_.size() || !commissionHexDigit(t_[pos + i].unicode())) return false;
                    }
                    pos += 4;
                } else if (QStringView(u"\"\\/bfnrt").indexOf(QChar(e)) < 0) {
                    return false;
                }
            }
            ++pos;
        }
        return false;
    }

    bool number() {
        skipBlanks();
        const qsizetype begin = pos;
        if (pos < t_.size() && t_[pos] == u'-') ++pos;
        const qsizetype digits = pos;
        while (pos < t_.size() && t_[pos].isDigit() && t_[pos].unicode() < 128) ++pos;
        if (pos == digits) return false;
        if (pos - digits > 1 && t_[digits] == u'0') return false;
        if (pos < t_.size() && t_[pos] == u'.') {
            const qsizetype fraction = ++pos;
            while (pos < t_.size() && t_[pos].unicode() >= '0' && t_[pos].unicode() <= '9') ++pos;
            if (pos == fraction) return false;
        }
        if (pos < t_.size() && (t_[pos] == u'e' || t_[pos] == u'E')) {
            ++pos;
            if (pos < t_.size() && (t_[pos] == u'+' || t_[pos] == u'-')) ++pos;
            const qsizetype exponent = pos;
            while (pos < t_.size() && t_[pos].unicode() >= '0' && t_[pos].unicode() <= '9') ++pos;
            if (pos == exponent) return false;
        }
        return pos > begin;
    }

    bool literal(QStringView word) {
        skipBlanks();
        if (QStringView(t_).mid(pos, word.size()) != word) return false;
        pos += word.size();
        return true;
    }

    bool value(int depth) {
        if (depth > 32) return false;
        skipBlanks();
        if (pos >= t_.size()) return false;
        switch (t_[pos].unicode()) {
        case u'"':
            return string();
        case u'{':
            return container(u'{', u'}', depth, true);
        case u'[':
            return container(u'[', u']', depth, false);
        case u't':
            return literal(u"true");
        case u'f':
            return literal(u"false");
        case u'n':
            return literal(u"null");
        default:
            return number();
        }
    }

    bool container(char16_t open, char16_t close, int depth, bool keyed) {
        if (!eat(open)) return false;
        if (eat(close)) return true;
        do {
            if (keyed && !(string() && eat(u':'))) return false;
            if (!value(depth + 1)) return false;
        } while (eat(u','));
        return eat(close);
    }

    const QString& text() const { return t_; }

private:
    const QString& t_;
    const char16_t* d_;  // the text's characters, read without a call per character
};

// A number or null at the scanner; false for any other value.
bool commissionNumber(CommissionScanner& s, std::optional<double>& out, qsizetype& begin,
                      qsizetype& end) {
    s.skipBlanks();
    begin = s.pos;
    if (s.literal(u"null")) {
        out.reset();
        end = s.pos;
        return true;
    }
    if (!s.number()) return false;
    end = s.pos;
    char ascii[64];
    if (end - begin >= qsizetype(sizeof ascii)) return false;
    const auto* digits = reinterpret_cast<const char16_t*>(s.text().constData()) + begin;
    for (qsizetype i = 0; i < end - begin; ++i) ascii[i] = char(digits[i]);
    double v = 0;
    const auto r = std::from_chars(ascii, ascii + (end - begin), v);
    if (r.ec != std::errc() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool commissionWhole(const std::optional<double>& v, std::optional<std::int64_t>& out) {
    if (!v) {
        out.reset();
        return true;
    }
    if (*v != std::trunc(*v) || std::fabs(*v) > 9.0e15) return false;
    out = std::int64_t(*v);
    return true;
}

}  // namespace

bool CommissionText::scan(const QString& text) {
    CommissionScanner s(text);
    if (!s.eat(u'[')) return false;
    if (s.eat(u']')) return s.atEnd();
    do {
        if (!s.eat(u'{')) return false;
        Share share;
        PriceSpan span;
        std::optional<double> productId, masterId;
        if (!s.eat(u'}')) {
            do {
                QStringView key;
                if (!s.string(&key) || !s.eat(u':')) return false;
                qsizetype begin = 0, end = 0;
                // Only four keys matter; their lengths tell most others apart at once.
                const qsizetype n = key.size();
                if (n != 16 && n != 18 && n != 20 && n != 10) {
                    if (!s.value(1)) return false;
                } else if (key == u"commission_price") {
                    if (!commissionNumber(s, share.commissionPrice, begin, end)) return false;
                    span = {begin, end};
                } else if (key == u"commission_percent") {
                    if (!commissionNumber(s, share.commissionPercent, begin, end)) return false;
                } else if (key == u"commission_master_id") {
                    if (!commissionNumber(s, masterId, begin, end)) return false;
                } else if (key == u"product_id") {
                    if (!commissionNumber(s, productId, begin, end)) return false;
                } else if (!s.value(1)) {
                    return false;
                }
            } while (s.eat(u','));
            if (!s.eat(u'}')) return false;
        }
        if (!commissionWhole(productId, share.productId) ||
            !commissionWhole(masterId, share.commissionMasterId))
            return false;
        shares_.push_back(share);
        spans_.push_back(span);
    } while (s.eat(u','));
    return s.eat(u']') && s.atEnd();
}

CommissionText CommissionText::read(const std::optional<QString>& text) {
    CommissionText out;
    if (!text || text->trimmed().isEmpty()) return out;
    out.text_ = *text;
    out.scanned_ = out.scan(out.text_);
    if (!out.scanned_) {
        out.shares_.clear();
        out.spans_.clear();
        out.decoded_ = CommissionItem::listFromText(text);
        for (const CommissionItem& item : out.decoded_) {
            out.shares_.push_back(
                {item.productId, item.commissionMasterId, item.commissionPercent, item.commissionPrice});
        }
    }
    out.stored_.reserve(out.shares_.size());
    for (const Share& share : out.shares_) out.stored_.push_back(share.commissionPrice);
    return out;
}

std::optional<QString> CommissionText::changedText() const {
    bool changed = false;
    bool spansCover = true;
    for (std::size_t i = 0; i < shares_.size(); ++i) {
        if (shares_[i].commissionPrice == stored_[i]) continue;
        changed = true;
        if (scanned_ && spans_[i].begin < 0) spansCover = false;
    }
    if (!changed) return std::nullopt;
    if (scanned_ && spansCover) {
        QString out;
        out.reserve(text_.size() + 16);
        qsizetype at = 0;
        for (std::size_t i = 0; i < shares_.size(); ++i) {
            if (shares_[i].commissionPrice == stored_[i]) continue;
            out += QStringView(text_).mid(at, spans_[i].begin - at);
            out += shares_[i].commissionPrice ? DoubleText::shortest(*shares_[i].commissionPrice)
                                              : QStringLiteral("null");
            at = spans_[i].end;
        }
        out += QStringView(text_).mid(at);
        return out;
    }
    QList<CommissionItem> items =
        scanned_ ? CommissionItem::listFromText(text_) : decoded_;
    if (std::size_t(items.size()) != shares_.size()) return std::nullopt;
    for (std::size_t i = 0; i < shares_.size(); ++i)
        items[qsizetype(i)].commissionPrice = shares_[i].commissionPrice;
    return CommissionItem::listToText(items);
}
