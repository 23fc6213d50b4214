#include "common/bloc/stream_utils.h"

#include <map>
#include <memory>

namespace {
// Channels live until disposed or until the process ends.
std::map<StreamType, std::unique_ptr<StreamChannel>>& streamUtilsChannels() {
    static std::map<StreamType, std::unique_ptr<StreamChannel>> channels;
    return channels;
}
}  // namespace

StreamChannel* StreamUtils::channel(StreamType type, std::type_index elementType) {
    auto& channels = streamUtilsChannels();
    auto it = channels.find(type);
    if (it == channels.end()) {
        it = channels.emplace(type, std::make_unique<StreamChannel>(type, elementType)).first;
    } else if (it->second->elementType() != elementType) {
        throw StreamTypeError("channel " + enumText(type).toStdString() +
                              " carries another element type");
    }
    return it->second.get();
}

void StreamUtils::dispose(StreamType type) {
    auto& channels = streamUtilsChannels();
    const auto it = channels.find(type);
    if (it == channels.end()) return;
    // Taken out first: a listener that reacts to the end may use the type again.
    std::unique_ptr<StreamChannel> channel = std::move(it->second);
    channels.erase(it);
    channel.reset();
}

bool StreamUtils::exists(StreamType type) {
    return streamUtilsChannels().count(type) > 0;
}
