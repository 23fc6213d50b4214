#include "select_product/scan/scan_product_collector.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <chrono>

#include "common/clock.h"
#include "resources/s.h"
#include "select_product/scan/weighed_barcode.h"

namespace {

using namespace std::chrono_literals;

// The one unit whose barcode is the scanned code, when exactly one is.
const UnitProduct* scanSoleUnitWithBarcode(const Product& product, const QString& code) {
    const UnitProduct* found = nullptr;
    for (const UnitProduct& unit : product.units) {
        if (unit.productBarcode.value_or(QString()).compare(code, Qt::CaseInsensitive) != 0)
            continue;
        if (found) return nullptr;
        found = &unit;
    }
    return found;
}

}  // namespace

ScanProductCollector::ScanProductCollector(ScanProductEnvironment env, QObject* parent)
    : QObject(parent), env_(std::move(env)) {}

QCoro::Task<void> ScanProductCollector::handleCode(QString code) {
    if (busy_) co_return;
    busy_ = true;
    QPointer<ScanProductCollector> self(this);
    try {
        co_await handle(std::move(code));
    } catch (const std::exception& error) {
        if (self && env_.showError) env_.showError(QString::fromUtf8(error.what()));
    }
    if (!self) co_return;
    // The camera keeps reading the code just handled; a pause keeps it from counting twice.
    co_await Clock::instance().sleep(300ms);
    if (self) busy_ = false;
}

QCoro::Task<void> ScanProductCollector::handle(QString code) {
    const auto fail = [this](const QString& message) {
        if (env_.showError) env_.showError(message);
    };
    const WeighedBarcode read = WeighedBarcode::read(code, env_.weighingPrefix);
    if (read.kind == WeighedBarcode::Kind::unreadableWeight) {
        fail(S::current().weight() + QStringLiteral(": ") + S::current().invalidData());
        co_return;
    }
    std::optional<Product> found =
        env_.loadProductByBarcode ? env_.loadProductByBarcode(read.lookupCode) : std::nullopt;
    if (!found) {
        fail(S::current().noProductFound());
        co_return;
    }
    if (env_.adjustProduct) {
        // A product the chosen price list leaves out is not sold at the catalogue price instead.
        found = env_.adjustProduct(*found);
        if (!found) {
            fail(S::current().invalidProduct());
            co_return;
        }
    }
    const Product product = *found;
    if (!product.needConfig()) {
        OrderItemSpec setup;
        setup.unitId = product.unitId;
        setup.price = product.price;
        setup.quantity = read.quantity;
        merge(product, setup);
        co_return;
    }
    if (const UnitProduct* unit = scanSoleUnitWithBarcode(product, read.lookupCode)) {
        OrderItemSpec setup;
        setup.unitId = unit->unitId;
        setup.price = unit->price.value_or(0);
        setup.quantity = read.quantity;
        merge(product, setup);
        co_return;
    }
    if (!env_.configure) co_return;
    OrderItemSpec initial = OrderItemSpec::initProduct(product);
    // The weight read from the label is what the customer takes, configured or not.
    if (read.kind == WeighedBarcode::Kind::weighed) initial.quantity = read.quantity;
    QPointer<ScanProductCollector> self(this);
    const std::optional<OrderItemSpec> setup = co_await env_.configure(product, initial);
    if (!self) co_return;
    if (setup) merge(product, *setup);
    co_await Clock::instance().sleep(200ms);
}

void ScanProductCollector::merge(const Product& product, const OrderItemSpec& setup) {
    for (Entry& entry : entries_) {
        if (entry.first.productId == product.productId &&
            entry.second.equals(setup, /*ignoreQuantity=*/true)) {
            entry.second.quantity += setup.quantity;
            emit changed(false);
            return;
        }
    }
    entries_.emplace_back(product, setup);
    emit changed(true);
}

void ScanProductCollector::setQuantity(std::size_t index, double quantity) {
    if (index >= entries_.size()) return;
    if (quantity > 0) {
        entries_[index].second.quantity = quantity;
    } else {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    emit changed(false);
}
