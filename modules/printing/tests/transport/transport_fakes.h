#pragma once

#include "engine/messenger_pair.h"
#include "engine/method_channel.h"
#include "engine/method_result.h"
#include "printing/transport/printer_channel.h"
#include "tests/printing_test_support.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>

#include <deque>
#include <map>

// The native side of one printing channel as a test scripts it: each method answers its queued
// answers in turn (then its default, true), and every call is recorded.
class ScriptedPrinterPlugin {
public:
    struct Answer {
        engine::EncodableValue value = true;
        QString errorCode;  // non-empty: a native failure with this code
    };
    struct Call {
        std::string method;
        engine::EncodableMap arguments;
    };

    ScriptedPrinterPlugin(engine::MessengerEndpoint* native, const char* channel) : channel_(native, channel) {
        channel_.setMethodCallHandler([this](const engine::MethodCall& call,
                                             std::unique_ptr<engine::MethodResult> result) {
            Call recorded{call.method, {}};
            if (const auto* map = std::get_if<engine::EncodableMap>(&call.arguments)) recorded.arguments = *map;
            calls.push_back(recorded);
            auto& queue = script[call.method];
            Answer answer;
            if (!queue.empty()) {
                answer = queue.front();
                queue.pop_front();
            }
            if (answer.errorCode.isEmpty()) result->success(answer.value);
            else result->error(answer.errorCode.toStdString(), "scripted failure");
        });
    }
    ~ScriptedPrinterPlugin() { channel_.setMethodCallHandler({}); }

    QStringList methods() const {
        QStringList out;
        for (const Call& c : calls) out << QString::fromStdString(c.method);
        return out;
    }
    const Call* last(const std::string& method) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
            if (it->method == method) return &*it;
        }
        return nullptr;
    }

    std::map<std::string, std::deque<Answer>> script;
    std::vector<Call> calls;

private:
    engine::MethodChannel channel_;
};

// A messenger pair whose app side the printer channels use for the test's lifetime.
struct PrinterChannelRig {
    PrinterChannelRig() {
        usePrintingTestLocale();
        PrinterChannel::installMessenger(pair.app());
    }
    ~PrinterChannelRig() { PrinterChannel::installMessenger(nullptr); }
    engine::MessengerPair pair;
};

inline QByteArray transportPng(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Whether a received raster shows exactly the dots of the source rows: a dot where the source is
// darker than the middle grey, none where it is transparent or in the padding right of it.
inline bool rasterMatches(const QImage& raster, const QImage& source, int top) {
    for (int y = 0; y < raster.height(); ++y) {
        for (int x = 0; x < raster.width(); ++x) {
            const bool dot = raster.pixelIndex(x, y) == 1;
            // A transparent pixel is paper.
            const QRgb pixel = x < source.width() ? source.pixel(x, top + y) : qRgba(0, 0, 0, 0);
            const bool wanted = qAlpha(pixel) > 0 && qGray(pixel) < 128;
            if (dot != wanted) return false;
        }
    }
    return true;
}
