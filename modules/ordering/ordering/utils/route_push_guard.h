#pragma once

#include <QPointer>

#include <functional>
#include <memory>

#include "common/controls/navigation/navigator.h"

namespace QCoro {
template <typename T>
class Task;
}

// Lets one route push of a screen run at a time: a second tap while the first push's page is
// still open (or still being opened) is ignored, so a double tap on "Thanh toán" opens one
// checkout. The guard opens again when the pushed page closes, whatever closed it.
class RoutePushGuard {
public:
    bool busy() const { return *busy_; }

    // Pushes `name` on `navigator` unless a push is already in flight; the page's result goes to
    // `onResult` (not called when the push was ignored). Returns whether it pushed.
    bool push(Navigator* navigator, const QString& name, const QVariant& arguments,
              std::function<void(const QVariant&)> onResult = {});

    // The same, answering the route opened (nullptr when the push was ignored or made no page),
    // for a caller that closes the page itself.
    Route* open(Navigator* navigator, const QString& name, const QVariant& arguments,
                std::function<void(const QVariant&)> onResult = {});

private:
    std::shared_ptr<bool> busy_ = std::make_shared<bool>(false);
};
