#include "printing/printing_stand_in.h"
#include "printing/usb_device_listing.h"

#include "engine/method_channel.h"
#include "engine/plugin_registrar.h"
#include "printing/printer_sink.h"

#include <QCoro/QCoroTask>
#include <QPainter>

#include <algorithm>

#include <unistd.h>

namespace {

struct StandInCall {
    QString channel;
    std::string method;
    engine::EncodableMap arguments;
};

const engine::EncodableValue* standInEntry(const engine::EncodableMap& map, const char* key) {
    const auto it = map.find(engine::EncodableValue(key));
    return it == map.end() ? nullptr : &it->second;
}

QByteArray standInBytes(const engine::EncodableMap& map, const char* key) {
    const engine::EncodableValue* v = standInEntry(map, key);
    if (const auto* bytes = v ? std::get_if<std::vector<uint8_t>>(v) : nullptr) {
        return QByteArray(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size()));
    }
    return {};
}

QByteArray standInRasterBand(const QImage& image, int top, int rows) {
    const int widthBytes = image.width() / 8;
    QByteArray out("\x1d\x76\x30\x00", 4);
    out.append(char(widthBytes & 0xFF)).append(char(widthBytes >> 8));
    out.append(char(rows & 0xFF)).append(char(rows >> 8));
    const qsizetype start = out.size();
    out.resize(start + qsizetype(widthBytes) * rows, '\0');
    for (int y = 0; y < rows; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(top + y));
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(line[x]) < 128) out[start + qsizetype(y) * widthBytes + x / 8] |= char(0x80 >> (x % 8));
        }
    }
    return out;
}

}  // namespace

struct PrintingStandIn::Target {
    QString key;  // empty when nothing answers to the selector
    std::function<std::shared_ptr<PrinterSink>()> makeSink;
    QString node;  // a USB device's node
};

PrintingStandIn::PrintingStandIn(engine::BinaryMessenger* messenger, UsbPrinterDevices devices,
                                 PrinterRoutes routes)
    : messenger_(messenger), devices_(std::move(devices)), routes_(std::move(routes)) {
    for (const char* channel : kChannels) {
        const std::string name = channel;
        std::weak_ptr<bool> alive = alive_;
        engine::MethodChannel(messenger_, name)
            .setMethodCallHandler([this, name, alive](const engine::MethodCall& call,
                                                      std::unique_ptr<engine::MethodResult> result) {
                if (alive.expired()) return;
                handle(name, call, std::shared_ptr<engine::MethodResult>(std::move(result)));
            });
    }
}

PrintingStandIn::~PrintingStandIn() {
    for (const char* channel : kChannels) engine::MethodChannel(messenger_, channel).setMethodCallHandler({});
}

void PrintingStandIn::debug(const QString& line) {
    debugLines_.append(line);
    while (debugLines_.size() > kMaxDebugLines) debugLines_.removeFirst();
}

QByteArray PrintingStandIn::textJob(const QString& text) {
    QByteArray job("\x1b\x40", 2);
    for (const QString& line : text.split('\n')) {
        for (const QChar c : line) {
            const char16_t u = c.unicode();
            if (u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F)) continue;
            job.append(u > 0xFF ? '?' : char(u));
        }
        job.append('\n');
    }
    return job + QByteArray("\x1b\x64\x03", 3) + QByteArray(5, '\n') + QByteArray("\x1d\x56\x30", 3);
}

QByteArray PrintingStandIn::imageJob(const QImage& source) {
    const int width = (source.width() + 7) / 8 * 8;
    QImage image(width, source.height(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(0, 0, source);
    painter.end();
    QByteArray job("\x1b\x40\x1b\x61\x31", 5);
    for (int top = 0; top < image.height(); top += 500) {
        job += standInRasterBand(image, top, std::min(500, image.height() - top));
    }
    return job + QByteArray("\x1b\x61\x30\x1b\x64\x03", 6) + QByteArray(5, '\n') + QByteArray("\x1d\x56\x30", 3);
}

void PrintingStandIn::handle(const std::string& channelName, const engine::MethodCall& call,
                             std::shared_ptr<engine::MethodResult> result) {
    StandInCall c{QString::fromStdString(channelName), call.method, {}};
    if (const auto* map = std::get_if<engine::EncodableMap>(&call.arguments)) c.arguments = *map;

    if (c.method == "getDebugLogs" || c.method == "getDebugLogsFiltered") {
        // The filtered form: the newest maxEntries lines holding one of the keywords (any case).
        QStringList keywords;
        if (const auto* list = standInEntry(c.arguments, "includeKeywords")) {
            if (const auto* items = std::get_if<engine::EncodableList>(list)) {
                for (const auto& item : *items) {
                    if (const auto* k = std::get_if<std::string>(&item)) keywords << QString::fromStdString(*k);
                }
            }
        }
        qsizetype most = debugLines_.size();
        if (const auto* limit = standInEntry(c.arguments, "maxEntries")) {
            if (std::holds_alternative<int32_t>(*limit) || std::holds_alternative<int64_t>(*limit)) {
                most = std::max<qsizetype>(0, qsizetype(limit->longValue()));
            }
        }
        QStringList kept;
        for (const QString& line : debugLines_) {
            const bool wanted = keywords.isEmpty() || std::any_of(keywords.begin(), keywords.end(), [&](const QString& k) {
                return line.contains(k, Qt::CaseInsensitive);
            });
            if (wanted) kept << line;
        }
        engine::EncodableList lines;
        for (const QString& line : kept.mid(std::max<qsizetype>(0, kept.size() - most))) {
            lines.emplace_back(line.toStdString());
        }
        result->success(lines);
        return;
    }
    if (c.method == "clearDebugLogs") {
        debugLines_.clear();
        result->success();
        return;
    }
    if (c.method == "listUsbDevices") {
        result->success(usbDeviceListing(devices_.enumerate()));
        return;
    }

    // Who answers: a route first, else (USB only) an enumerated device. Selector values are
    // compared, never used to build a path.
    Target target;
    if (const auto route = routes_.find(c.channel, c.arguments)) {
        target.key = c.channel + "@" + route->address + ":" + QString::number(route->port);
        const PrinterRoutes::Target t = *route;
        target.makeSink = [t] { return std::make_shared<TcpPrinterSink>(t.address, t.port); };
    } else if (c.channel == kChannels[0]) {
        if (const auto device = devices_.find(c.arguments)) {
            target.key = "usb:" + device->name;
            target.node = device->node;
            const QString node = device->node;
            target.makeSink = [node] { return std::make_shared<UsbNodeSink>(node); };
        }
    }
    const bool windowsFlavour = standInEntry(c.arguments, "deviceId") != nullptr;

    if (c.method == "isDeviceAttached") {
        debug(target.key.isEmpty() ? "ERROR: Device not found" : "Device found: " + target.key);
        result->success(!target.key.isEmpty());
        return;
    }
    if (c.method == "checkPermission") {
        const bool permitted = !target.key.isEmpty() &&
                               (target.node.isEmpty() || ::access(target.node.toLocal8Bit().constData(), W_OK) == 0);
        result->success(permitted);
        return;
    }
    if (c.method == "disconnect") {
        if (auto sink = open_.take(target.key)) sink->close();
        result->success();
        return;
    }

    QByteArray bytes;
    if (c.method == "printText") {
        const engine::EncodableValue* text = standInEntry(c.arguments, "text");
        const auto* laidOut = text ? std::get_if<std::string>(text) : nullptr;
        bytes = laidOut ? textJob(QString::fromStdString(*laidOut)) : standInBytes(c.arguments, "data");
    } else if (c.method == "printBitmap") {
        const QByteArray data = standInBytes(c.arguments, "data");
        if (windowsFlavour) {
            bytes = data;
        } else {
            const QImage image = QImage::fromData(data);
            if (image.isNull()) {
                result->error("PRINT_BITMAP_ERROR", "The image could not be decoded");
                return;
            }
            bytes = imageJob(image);
        }
    } else if (c.method == "sendData") {
        bytes = standInBytes(c.arguments, "data");
    } else if (c.method == "openCashDrawer") {
        bytes = QByteArray("\x1b\x70\x00\x19\xfa", 5);
    } else if (c.method != "connect") {
        result->notImplemented();
        return;
    }

    const std::weak_ptr<bool> alive = alive_;
    const bool answersNothing = c.channel == kChannels[2] && c.method.rfind("print", 0) == 0;
    [](PrintingStandIn* self, std::weak_ptr<bool> alive, StandInCall c, Target target, QByteArray bytes,
       bool answersNothing, std::shared_ptr<engine::MethodResult> result) -> QCoro::Task<void> {
        if (target.key.isEmpty()) {
            if (c.method == "connect") result->success(false);
            else result->error("DEVICE_NOT_FOUND", "No printer answers to this selector");
            co_return;
        }
        if (c.method == "connect") {
            if (self->open_.contains(target.key)) {
                result->success(true);
                co_return;
            }
            auto sink = target.makeSink();
            QString failure;
            const bool opened = co_await sink->open(&failure);
            if (alive.expired()) co_return;
            self->debug(opened ? "Connect SUCCESS " + target.key : "ERROR: connect " + target.key + ": " + failure);
            if (opened) self->open_.insert(target.key, sink);
            result->success(opened);
            co_return;
        }
        std::shared_ptr<PrinterSink> sink = self->open_.value(target.key);
        if (!sink) {
            result->error("NOT_CONNECTED", "The printer is not open");
            co_return;
        }
        const std::optional<QString> failure = co_await sink->write(bytes);
        if (alive.expired()) co_return;
        if (failure) {
            self->debug("ERROR: write " + target.key + ": " + *failure);
            if (self->open_.value(target.key) == sink) self->open_.remove(target.key);
            sink->close();
            result->error(failure->toStdString(), "The printer did not take the job");
            co_return;
        }
        if (answersNothing) result->success();
        else result->success(true);
    }(this, alive, std::move(c), std::move(target), std::move(bytes), answersNothing, std::move(result));
}

namespace {
class PrintingStandInPlugin : public engine::Plugin {
public:
    explicit PrintingStandInPlugin(engine::BinaryMessenger* messenger)
        : standIn(messenger, UsbPrinterDevices(), PrinterRoutes::fromDeployment()) {}
    PrintingStandIn standIn;
};
}  // namespace

extern "C" void PrintingStandInRegisterWithRegistrar(ZentilPluginRegistrarRef ref) {
    engine::PluginRegistrar* registrar = engine::PluginRegistrar::fromHandle(ref);
    registrar->addPlugin(std::make_unique<PrintingStandInPlugin>(registrar->messenger()));
}
