#include "common/utils/json_parse.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Below this many keys an object is searched for a repeated key in place; above it a hash index
// of its keys is kept while it is being read.
constexpr std::size_t kJsonParseIndexFrom = 16;

// Builds the value from nlohmann's SAX events. Keys are appended to the ordered object without the
// object's own linear look-up; repeated keys are found through a per-object index.
class JsonParseBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    explicit JsonParseBuilder(int maxDepth) : maxDepth_(maxDepth) {}

    Json result;
    std::string failure;

    bool null() { return put(Json()); }
    bool boolean(bool value) { return put(Json(value)); }
    bool number_integer(number_integer_t value) { return put(Json(value)); }
    bool number_unsigned(number_unsigned_t value) { return put(Json(value)); }
    bool number_float(number_float_t value, const string_t&) { return put(Json(value)); }
    bool string(string_t& value) { return put(Json(std::move(value))); }
    bool binary(binary_t& value) { return put(Json::binary(std::move(value))); }

    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(string_t& name) {
        Frame& frame = frames_.back();
        auto& members = frame.node->get_ref<Json::object_t&>();
        const std::size_t at = findKey(frame, name);
        if (at != npos) {
            frame.pending = &members.Container::operator[](at).second;  // the last value wins, in the first place
            return true;
        }
        if (frame.index) frame.index->emplace(name, members.size());
        members.Container::emplace_back(std::move(name), Json());
        frame.pending = &members.back().second;
        if (!frame.index && members.size() >= kJsonParseIndexFrom) buildIndex(frame);
        return true;
    }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) {
        failure = "not JSON at byte " + std::to_string(position) + ": " + error.what();
        return false;
    }

private:
    static constexpr std::size_t npos = std::size_t(-1);

    struct Frame {
        Json* node;
        Json* pending = nullptr;  // the member whose key came last
        std::unique_ptr<std::unordered_map<std::string, std::size_t>> index;
    };

    // Where the next value goes: the top level, the end of an array or the member named last.
    Json* slot() {
        if (frames_.empty()) return &result;
        Frame& frame = frames_.back();
        if (frame.node->is_array()) {
            auto& items = frame.node->get_ref<Json::array_t&>();
            items.emplace_back();
            return &items.back();
        }
        Json* target = frame.pending;
        frame.pending = nullptr;
        return target;
    }

    bool put(Json&& value) {
        *slot() = std::move(value);
        return true;
    }

    bool open(Json&& container) {
        if (int(frames_.size()) >= maxDepth_) {
            failure = "nested deeper than " + std::to_string(maxDepth_) + " levels";
            return false;
        }
        Json* target = slot();
        *target = std::move(container);
        frames_.push_back(Frame{target});
        return true;
    }

    bool close() {
        frames_.pop_back();
        return true;
    }

    std::size_t findKey(const Frame& frame, const std::string& name) const {
        if (frame.index) {
            auto it = frame.index->find(name);
            return it == frame.index->end() ? npos : it->second;
        }
        const auto& members = frame.node->get_ref<const Json::object_t&>();
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (members.Container::operator[](i).first == name) return i;
        }
        return npos;
    }

    static void buildIndex(Frame& frame) {
        const auto& members = frame.node->get_ref<const Json::object_t&>();
        frame.index = std::make_unique<std::unordered_map<std::string, std::size_t>>();
        frame.index->reserve(members.size() * 2);
        for (std::size_t i = 0; i < members.size(); ++i) frame.index->emplace(members.Container::operator[](i).first, i);
    }

    int maxDepth_;
    std::vector<Frame> frames_;
};

}  // namespace

namespace JsonParse {

Json parse(std::string_view text, const JsonParseLimits& limits) {
    if (qsizetype(text.size()) > limits.maxBytes) {
        throw JsonParseError("larger than " + std::to_string(limits.maxBytes) + " bytes");
    }
    JsonParseBuilder builder(limits.maxDepth);
    const bool ok = Json::sax_parse(text.begin(), text.end(), &builder);
    if (!ok) throw JsonParseError(builder.failure.empty() ? "not JSON" : builder.failure);
    return std::move(builder.result);
}

std::optional<Json> tryParse(std::string_view text, const JsonParseLimits& limits) {
    try {
        return parse(text, limits);
    } catch (const JsonParseError&) {
        return std::nullopt;
    }
}

}  // namespace JsonParse
