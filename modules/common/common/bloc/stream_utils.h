#pragma once

#include <QObject>

#include <functional>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "common/enums/screen_enums.h"

// Thrown when a channel is used with another element type than the one it was made with.
class StreamTypeError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// One app-wide broadcast channel. Listeners get only what is added after they started
// listening; with nobody listening, added data is lost. Delivery is immediate, on the thread
// that adds (the UI thread), so the element pointer is valid only during the call.
class StreamChannel : public QObject {
    Q_OBJECT
public:
    StreamChannel(StreamType type, std::type_index elementType)
        : type_(type), elementType_(elementType) {}

    StreamType type() const { return type_; }
    std::type_index elementType() const { return elementType_; }

signals:
    void added(const void* element);

private:
    StreamType type_;
    std::type_index elementType_;
};

// The application's message bus: one broadcast channel per StreamType, made at its first use;
// that first use fixes the channel's element type, and a use with another type throws
// StreamTypeError. A disposed channel is made afresh at its next use.
class StreamUtils {
public:
    template <class T>
    static void addData(StreamType type, const T& element) {
        emit channel(type, std::type_index(typeid(T)))->added(&element);
    }

    // Calls onData(const T&) for every element added from now on, while `context` lives and
    // the channel is not disposed.
    template <class T, class F>
    static QMetaObject::Connection listen(StreamType type, QObject* context, F onData) {
        static_assert(std::is_invocable_v<F&, const T&>, "the listener takes (const T&)");
        return QObject::connect(
            channel(type, std::type_index(typeid(T))), &StreamChannel::added, context,
            [onData = std::move(onData)](const void* element) mutable {
                onData(*static_cast<const T*>(element));
            },
            Qt::DirectConnection);
    }

    // The channel itself (made when missing), e.g. to watch it end: it is destroyed on dispose.
    template <class T>
    static StreamChannel* getStream(StreamType type) {
        return channel(type, std::type_index(typeid(T)));
    }

    // Closes and forgets the channel of the type; nothing when it does not exist.
    static void dispose(StreamType type);
    static bool exists(StreamType type);

private:
    static StreamChannel* channel(StreamType type, std::type_index elementType);
};
