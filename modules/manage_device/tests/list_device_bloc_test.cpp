#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include "device_test_support.h"
#include "manage_device/list_device_bloc.h"
#include "resources/s.h"

namespace {

namespace LE = ListDeviceEvents;

ShopDevice listDevice(std::int64_t id, const char* name) {
    ShopDevice device;
    device.id = id;
    device.name = QString::fromUtf8(name);
    device.deviceCode = QStringLiteral("dev%1").arg(id);
    return device;
}

class ListDeviceBlocTest : public ::testing::Test {
protected:
    void SetUp() override { S::load(AppLocale{QStringLiteral("vi"), std::nullopt}); }

    std::unique_ptr<ListDeviceBloc> bloc(bool selectMode = false, QList<Permission> denied = {}) {
        ListDeviceEnvironment env;
        env.getAllShopDevice = [this](Json filter) -> QCoro::Task<QList<ShopDevice>> {
            filters.push_back(filter);
            if (failLoad) throw std::runtime_error("offline");
            QList<ShopDevice> listed = server;
            co_return listed;
        };
        env.getSelectableDevices = [this]() -> QCoro::Task<QList<ShopDevice>> {
            QList<ShopDevice> selectable;
            selectable.append(server.first());
            co_return selectable;
        };
        env.removeDevice = [this](Json query, std::int64_t id) -> QCoro::Task<bool> {
            removed.push_back({query, id});
            if (failRemove) throw std::runtime_error("refused");
            co_return true;
        };
        env.ui = log.ui(denied);
        ShopBranch branch;
        branch.shopId = 1001;
        auto out = std::make_unique<ListDeviceBloc>(env, branch, selectMode);
        out->add(LE::OnInit{});
        EXPECT_TRUE(deviceSettle(*out));
        return out;
    }

    static QStringList names(const ListDeviceBloc& b) {
        QStringList out;
        for (const ShopDevice& d : b.state().devices) out << d.name;
        return out;
    }

    QList<ShopDevice> server{listDevice(1, "Thu ngân"), listDevice(2, "Bếp"), listDevice(3, "Order")};
    bool failLoad = false;
    bool failRemove = false;
    std::vector<Json> filters;
    std::vector<std::pair<Json, std::int64_t>> removed;
    DeviceUiLog log;
};

TEST_F(ListDeviceBlocTest, TheListIsLoadedEditedAndSearched) {
    auto list = bloc();
    EXPECT_FALSE(list->state().loading);
    EXPECT_EQ(filters[0], (Json{{"agency_id", 1001}, {"shop_id", 1001}, {"keyword", ""}}));
    ShopDevice edited = listDevice(1, "Thu ngân 1");
    list->add(LE::OnAddDevice{edited});
    list->add(LE::OnAddDevice{listDevice(4, "Mới")});
    ASSERT_TRUE(deviceSettle(*list));
    EXPECT_EQ(names(*list), (QStringList{"Bếp", "Order", "Thu ngân 1", "Mới"})) << "an edit moves to the end";

    failLoad = true;
    list->add(LE::OnSearchDevice{QStringLiteral("bếp")});
    ASSERT_TRUE(deviceSettle(*list));
    EXPECT_EQ(filters.back()["keyword"], "bếp");
    EXPECT_TRUE(list->state().devices.isEmpty());
    EXPECT_EQ(log.reported, 1);

    auto pick = bloc(true);
    EXPECT_EQ(names(*pick), QStringList{"Thu ngân"});
    EXPECT_EQ(filters.size(), 2u) << "pick mode asks for the selectable devices only";
}

TEST_F(ListDeviceBlocTest, DeletingRemovesTheDeviceOnlyWhenTheServerDid) {
    auto list = bloc();
    list->add(LE::OnChangeDevice{server[1]});
    bool done = false;
    list->add(LE::OnDeleteDevice{server[1], [&done] { done = true; }});
    ASSERT_TRUE(deviceSettle(*list));
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].second, 2);
    EXPECT_EQ(removed[0].first, (Json{{"shop_id", 1001}}));
    EXPECT_FALSE(list->state().shopDevice) << "the deleted selection clears the right pane";
    EXPECT_TRUE(done);
    EXPECT_EQ(log.successes, QStringList{S::current().deleteSuccess()});

    list->add(LE::OnAddDevice{listDevice(-1, "Chưa lưu")});
    list->add(LE::OnDeleteDevice{listDevice(-1, "Chưa lưu"), {}});
    ASSERT_TRUE(deviceSettle(*list));
    EXPECT_EQ(removed.size(), 1u) << "a device never saved needs no request";
    EXPECT_EQ(names(*list), (QStringList{"Thu ngân", "Order"}));

    failRemove = true;
    list->add(LE::OnDeleteDevice{server[0], {}});
    ASSERT_TRUE(deviceSettle(*list));
    EXPECT_EQ(names(*list), (QStringList{"Thu ngân", "Order"}));
    EXPECT_EQ(log.successes.size(), 2);
    EXPECT_EQ(log.loading, 0);

    auto refused = bloc(false, {Permission::deleteDevice});
    refused->add(LE::OnDeleteDevice{server[0], {}});
    ASSERT_TRUE(deviceSettle(*refused));
    EXPECT_EQ(removed.size(), 2u);
    EXPECT_EQ(log.refused, QList<Permission>{Permission::deleteDevice});
}

}  // namespace
