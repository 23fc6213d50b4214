// Started by the data module's tests: writes to a store or a preferences file in a loop and says
// on stdout what each finished write was, so that the test can kill it at any moment and check
// that everything it was told about is there.
#include "store_test_model.h"

#include "catalogue_fixture.h"
#include "data/app_database.h"
#include "data/catalogue/product_local.h"
#include "data/order/order_local.h"
#include "order_fixture.h"
#include "data/preferences_store.h"
#include "data/store/store_model.h"
#include "data/store/box.h"
#include "data/store/store.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

int childStoreWriter(const QString& folder, const QString& prefix) {
    auto s = store::Store::open(folder, store_test::testModel());
    auto& orders = s->box<store_test::TOrder>();
    for (int n = 0; n < 100000; ++n) {
        store_test::TOrder order;
        order.localId = prefix + QString::number(n);
        order.total = n;
        std::vector<store_test::TLine> lines;
        for (int i = 0; i <= n % 5; ++i) {
            store_test::TLine line;
            line.lineKey = *order.localId + QLatin1Char('-') + QString::number(i);
            line.orderKey = *order.localId;
            line.quantity = i + 1;
            lines.push_back(line);
        }
        order.lines.set(std::move(lines));
        orders.put(order);
        std::printf("%d\n", n);
        std::fflush(stdout);
    }
    return 0;
}

int childStorePut(const QString& folder, const QString& message) {
    auto s = store::Store::open(folder, store_test::testModel());
    store_test::TLog log{0, message};
    s->box<store_test::TLog>().put(log);
    std::printf("%lld\n", static_cast<long long>(s->box<store_test::TLog>().count()));
    std::fflush(stdout);
    return 0;
}

// Holds a write transaction open until its input is closed, as a long sync would.
int childStoreHoldWrite(const QString& folder) {
    auto s = store::Store::open(folder, store_test::testModel());
    store_test::TLog before{0, QStringLiteral("before")};
    s->box<store_test::TLog>().put(before);
    s->runInTransaction([&] {
        store_test::TLog held{0, QStringLiteral("held")};
        s->box<store_test::TLog>().put(held);
        std::printf("holding\n");
        std::fflush(stdout);
        char buffer[64];
        while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) {
        }
    });
    return 0;
}

int childPrefsWriter(const QString& file, int start) {
    PreferencesStore prefs(file);
    prefs.load();
    for (int n = start; n < start + 100000; ++n) {
        prefs.setValue(QStringLiteral("counter"), Json(n));
        std::printf("%d\n", n);
        std::fflush(stdout);
    }
    return 0;
}

// Replaces the catalogue over and over, alternating between two catalogues: the whole fixture
// and its first half.
int childCatalogueReplacer(const QString& folder, int productCount) {
    auto s = store::Store::open(folder, store::getStoreModel());
    ProductLocalImpl local(std::make_shared<AppDatabase>(s));
    const std::vector<Product> whole =
        catalogue_fixture::makeCatalogue({.productCount = productCount}).products;
    const std::vector<Product> half(whole.begin(), whole.begin() + productCount / 2);
    for (int n = 0; n < 100000; ++n) {
        std::vector<Product> products = n % 2 == 0 ? whole : half;
        local.replaceProducts(products);
        std::printf("%d\n", n);
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace

// Saves 200-line orders through the order store until killed; each number printed is an order
// whose save returned.
int childOrderSaver(const QString& folder, const QString& prefix) {
    auto database = std::make_shared<AppDatabase>(
        store::Store::open(folder, store::getStoreModel()), [] { return true; });
    OrderLocalImpl local(database, [] { return nullptr; });
    for (int n = 0; n < 100000; ++n) {
        local.saveOrder(order_fixture::makeOrder(prefix + QString::number(n), 200, 1));
        std::printf("%d\n", n);
        std::fflush(stdout);
    }
    return 0;
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args[1] == QStringLiteral("store-writer")) {
        return childStoreWriter(args[2], args[3]);
    }
    if (args.size() >= 4 && args[1] == QStringLiteral("store-put")) {
        return childStorePut(args[2], args[3]);
    }
    if (args.size() >= 3 && args[1] == QStringLiteral("store-hold-write")) {
        return childStoreHoldWrite(args[2]);
    }
    if (args.size() >= 4 && args[1] == QStringLiteral("prefs-writer")) {
        return childPrefsWriter(args[2], args[3].toInt());
    }
    if (args.size() >= 4 && args[1] == QStringLiteral("catalogue-replacer")) {
        return childCatalogueReplacer(args[2], args[3].toInt());
    }
    if (args.size() >= 4 && args[1] == QStringLiteral("order-saver")) {
        return childOrderSaver(args[2], args[3]);
    }
    std::fprintf(stderr,
                 "usage: data_test_child store-writer|store-put|store-hold-write|prefs-writer|"
                 "catalogue-replacer|order-saver "
                 "...\n");
    return 2;
}
