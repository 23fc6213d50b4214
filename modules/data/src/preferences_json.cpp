#include "preferences_json.h"

#include "entities/order/bounded_json.h"

#include <string_view>
#include <vector>

namespace {

// Counts the keys of each open object in one linear pass, stopping at the first object with too
// many; the parse itself (and its depth and size bounds) is the shared bounded one.
class PreferencesKeyCounter : public nlohmann::json_sax<Json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        keys_.push_back(0);
        return true;
    }
    bool key(string_t&) override { return ++keys_.back() <= PreferencesJson::kMaxKeysPerObject; }
    bool end_object() override {
        keys_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    std::vector<int> keys_;
};

}  // namespace

namespace PreferencesJson {

std::optional<Json> parse(const QByteArray& text) {
    if (text.size() > kMaxBytes) return std::nullopt;
    const std::string_view view(text.constData(), std::size_t(text.size()));
    // Depth first (counted on the brackets), so that the key count never walks a deep text.
    if (BoundedJson::textTooLargeOrDeep(view)) return std::nullopt;
    PreferencesKeyCounter counter;
    if (!Json::sax_parse(view.begin(), view.end(), &counter, nlohmann::detail::input_format_t::json,
                         true)) {
        return std::nullopt;
    }
    return BoundedJson::parse(view);
}

}  // namespace PreferencesJson
