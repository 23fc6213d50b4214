#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "common/json.h"
#include "dual_display/dual_display_bloc.h"

class ClockTimer;
class OrderingStockCubit;
class ProductCounter;
class ProductStockFeed;

// The one page of the customer display's engine. Every call on "primary_channel" becomes an event
// of its state machine; the page draws one of three bodies from the state: the screen saver,
// product picking, or the payment area beside the order.
//
// Drawing is paced: the states of a burst of calls are folded into one redraw per frame, each
// region redrawn only when one of the folded states asked for it.
class DualDisplayPage : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kFrameInterval{16};

    struct Options {
        std::optional<dual_display_page::DualDisplayBlocEnvironment> environment;
        std::shared_ptr<ProductStockFeed> stockFeed;  // none: the shared stock feed
        // Tells the main engine the display has drawn its first frame with its settings.
        std::function<void()> reportReady;
        // Sends a picked product's list text to the main engine.
        std::function<void(const QString& text)> sendPick;
        std::function<QString()> shopName;
        // Installs the page's handler on "primary_channel" (off in tests that call handleAction).
        bool installHandler = true;
    };
    explicit DualDisplayPage(QWidget* parent = nullptr);
    explicit DualDisplayPage(Options options, QWidget* parent = nullptr);
    ~DualDisplayPage() override;

    dual_display_page::DualDisplayBloc* bloc() const { return bloc_; }
    // One call of "primary_channel", its payload unwrapped from "DATA". Throws for a mode or
    // payment-state name that matches nothing.
    void handleAction(const QString& method, const Json& payload);
    // Picks a product as a tap on its card does.
    void pickProduct(const Product& product);

    // Redraws so far, and the redraws of each region (tests).
    int frames() const { return frames_; }
    int orderRedraws() const { return orderRedraws_; }
    QWidget* body() const { return body_; }
    const ProductCounter& productCounter() const { return *counter_; }

private:
    struct Pending {
        bool outer = false;
        bool body = false;
        bool orderItems = false;
        bool qrOrImage = false;
        bool categories = false;
        bool products = false;
    };
    void onState(const dual_display_page::DualDisplayState& state);
    void drawFrame();
    void buildBody(const dual_display_page::DualDisplayState& state);
    void refillCounter(const Order* order);

    Options options_;
    std::shared_ptr<ProductCounter> counter_;
    OrderingStockCubit* stock_;
    dual_display_page::DualDisplayBloc* bloc_;
    std::unique_ptr<ClockTimer> frameTimer_;
    Pending pending_;
    bool lastIsInit_ = true;
    bool readyPending_ = false;
    dual_display_page::ProductList lastProducts_;
    QWidget* body_ = nullptr;
    int frames_ = 0;
    int orderRedraws_ = 0;
};
