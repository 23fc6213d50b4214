#include "dual_display/dual_display_page.h"

#include <QCoro/QCoroTask>
#include <QTimer>
#include <QVBoxLayout>

#include "common/clock.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "domain/product_use_case.h"
#include "common/services/log_utils.h"
#include "common/utils/parse_utils.h"
#include "common/session/user_manager.h"
#include "data/entities/user/user.h"
#include "domain/order_engine/order_item_setup.h"
#include "dual_display/dual_display_helper.h"
#include "dual_display_views.h"
#include "ordering/product/ordering_stock_cubit.h"
#include "ordering/product/product_counter.h"
#include "ordering/utils/shared_bloc_funcs.h"
#include "resources/s.h"


namespace {

QString pageShopName() {
    auto user = UserManager::instance().userAs<SignedInUser>();
    return user ? user->user().shopName.value_or(QString()) : QString();
}

}  // namespace

DualDisplayPage::DualDisplayPage(QWidget* parent) : DualDisplayPage(Options(), parent) {}

DualDisplayPage::DualDisplayPage(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), counter_(std::make_shared<ProductCounter>()) {
    setObjectName(QStringLiteral("DualDisplayPage"));
    if (!options_.shopName) options_.shopName = &pageShopName;
    if (!options_.reportReady) {
        options_.reportReady = [] {
            runGuarded(DualDisplayHelper::instance().onSecondaryDisplayReady(), "customer display ready");
        };
    }
    if (!options_.sendPick) {
        options_.sendPick = [](const QString& text) {
            runGuarded(DualDisplayHelper::instance().onAddProduct(text), "customer display pick");
        };
    }
    auto feed = options_.stockFeed ? options_.stockFeed : SharedBlocFuncs::standardStockFeed();
    // The cubit reads recipes through the catalogue, so a dish shows what its ingredients allow.
    stock_ = new OrderingStockCubit(feed, counter_, [](const std::vector<std::int64_t>& ids) {
        std::vector<Product> out;
        auto products = ServiceLocator::instance().getOrNull<ProductUseCase>();
        if (!products) return out;
        for (std::int64_t id : ids) {
            if (auto product = products->loadProduct(id)) out.push_back(*product);
        }
        return out;
    }, this);
    bloc_ = new dual_display_page::DualDisplayBloc(
        options_.environment ? *options_.environment : dual_display_page::DualDisplayBlocEnvironment::standard(), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    frameTimer_ = Clock::instance().createTimer();
    frameTimer_->setSingleShot(true);
    frameTimer_->setInterval(kFrameInterval);
    connect(frameTimer_.get(), &ClockTimer::timeout, this, [this] { drawFrame(); });
    bloc_->listen(this, [this](const dual_display_page::DualDisplayState& s) { onState(s); });
    // The first frame: the screen saver of the built-in settings.
    pending_ = Pending{true, true, true, true, true, true};
    drawFrame();
    if (options_.installHandler) {
        QPointer<DualDisplayPage> self = this;
        DualDisplayHelper::instance().setPrimaryActionHandler([self](const QString& method, const Json& payload) {
            if (self) self->handleAction(method, payload);
        });
    }
}

DualDisplayPage::~DualDisplayPage() {
    if (options_.installHandler) DualDisplayHelper::instance().setPrimaryActionHandler({});
    stock_->close();
    bloc_->close();
}

void DualDisplayPage::refillCounter(const Order* order) {
    ProductCounter::Map map;
    if (order) {
        for (const OrderItem& line : order->orderItems.items()) {
            ProductCounter::addValues(map, ProductCounter::countProductOfOrderItem(line, 1));
        }
    }
    counter_->setMap(map);
}

void DualDisplayPage::handleAction(const QString& method, const Json& payload) {
    if (method == QLatin1String("onInitDualDisplayPage")) readyPending_ = true;
    dual_display_page::addDisplayAction(*bloc_, method, payload);
    if (method == QLatin1String("onUpdateOrder")) {
        const auto it = payload.find("order");
        std::optional<Json> map = it == payload.end() ? std::nullopt : ParseUtils::getMap(*it);
        const Order order = map ? Order::fromMap(*map) : Order();
        refillCounter(map ? &order : nullptr);
    } else if (method == QLatin1String("onChangeDualMode")) {
        const auto it = payload.find("mode");
        if (it != payload.end() && it->is_string() && it->get<std::string>() == "screenSaver") {
            refillCounter(nullptr);
        }
    }
}

void DualDisplayPage::pickProduct(const Product& product) {
    if (!product.productId) return;
    const std::optional<double> left = stock_->getMaxSelectableQuantity(product.productId);
    if (left && *left <= 0) {
        ViewUtils::showToastError(S::current().productOutOfStock());
        return;
    }
    // The display sends the product's default setup; the cashier's screen shows the line and
    // can change or remove it like any other.
    const OrderItemSpec setup = OrderItemSpec::initProduct(product);
    const QString text = QString::fromStdString(
        Json::array({setup.toShopOptionValue(product).toStdString()}).dump());
    options_.sendPick(text);
}

void DualDisplayPage::onState(const dual_display_page::DualDisplayState& s) {
    if (s.needLoadProducts) bloc_->add(dual_display_page::OnLoadProductsByTab{});
    if (s.products != lastProducts_) {
        lastProducts_ = s.products;
        std::vector<std::int64_t> ids;
        for (const Product& p : *s.products) {
            if (p.productId) ids.push_back(*p.productId);
        }
        stock_->observeProducts(ids);
    }
    pending_.outer = pending_.outer || s.isInit != lastIsInit_;
    lastIsInit_ = s.isInit;
    pending_.body = pending_.body || s.rebuildBody;
    pending_.orderItems = pending_.orderItems || s.rebuildOrderItems;
    pending_.qrOrImage = pending_.qrOrImage || s.rebuildQrOrImage;
    pending_.categories = pending_.categories || s.rebuildCategories;
    pending_.products = pending_.products || s.rebuildProducts;
    if (!frameTimer_->isActive()) frameTimer_->start();
}

void DualDisplayPage::buildBody(const dual_display_page::DualDisplayState& s) {
    if (body_) {
        body_->hide();
        body_->deleteLater();
    }
    const DualDisplaySettingDto& settings = s.dualDisplaySetting;
    if (s.isInit || s.dualDisplayMode == DualDisplayMode::screenSaver) {
        body_ = new dual_display_page::ScreenSaver(settings, options_.shopName());
    } else if (s.dualDisplayMode == DualDisplayMode::ordering && settings.enableSelectProduct) {
        QPointer<DualDisplayPage> self = this;
        body_ = new dual_display_page::DualDisplayOrdering(bloc_, stock_, [self](const Product& p) {
            if (self) self->pickProduct(p);
        });
    } else {
        body_ = new dual_display_page::DualDisplayQrOrImage(bloc_);
    }
    layout()->addWidget(body_);
}

void DualDisplayPage::drawFrame() {
    const dual_display_page::DualDisplayState& s = bloc_->state();
    const Pending p = std::exchange(pending_, Pending{});
    const bool newBody = p.outer || (!s.isInit && p.body) || !body_;
    if (newBody) buildBody(s);
    if (auto* ordering = qobject_cast<dual_display_page::DualDisplayOrdering*>(body_)) {
        if (newBody || p.categories) ordering->rebuildCategories(s);
        if (newBody || p.products) ordering->rebuildProducts(s);
        if (newBody || p.orderItems) {
            ordering->preview()->rebuild(s);
            ++orderRedraws_;
        }
    } else if (auto* qr = qobject_cast<dual_display_page::DualDisplayQrOrImage*>(body_)) {
        if (newBody || p.qrOrImage) qr->rebuildArea(s);
        if (newBody || p.orderItems) {
            qr->preview()->rebuild(s);
            ++orderRedraws_;
        }
    }
    ++frames_;
    update();
    if (readyPending_ && !s.isInit) {
        readyPending_ = false;
        // After this frame is on screen, not before.
        QTimer::singleShot(0, this, [this] { options_.reportReady(); });
    }
}
