#include "shifts/reason_setting_bloc.h"

#include "shifts_cloud_rig.h"

#include <gtest/gtest.h>

namespace {

using namespace ReasonSettingEvents;

class ReasonSettingBlocTest : public ::testing::Test {
protected:
    std::unique_ptr<ReasonSettingBloc> make(QList<Json> reasons) {
        ShopBranch branch;
        branch.shopId = 77;
        return std::make_unique<ReasonSettingBloc>(
            branch, std::move(reasons),
            [this](Json changes) -> QCoro::Task<void> {
                saves_.push_back(changes);
                if (fail_) throw std::runtime_error("refused");
                co_return;
            },
            shiftsLoggingUi(log_));
    }

    std::vector<Json> saves_;
    bool fail_ = false;
    ShiftsUiLog log_;
};

TEST_F(ReasonSettingBlocTest, EditsStayInOrderAndTheSaveSendsOnlyTheReasons) {
    const Json stored = {{"name", "Đổ vỡ"}, {"have_quantity", false}, {"local_id", "r1"},
                         {"is_selected", true}, {"extra", 1}};
    auto bloc = make({stored, Json{{"name", "Khác"}, {"local_id", "r2"}}});

    bloc->add(OnChangeReason{ReasonSettingBloc::editedReason(Json::object(), "Tặng khách", true), -1});
    bloc->add(OnChangeReason{ReasonSettingBloc::editedReason(stored, "Vỡ ly", true), 1});
    bloc->add(OnChangeReason{Json(), 2, true});
    ASSERT_TRUE(shiftsSettle(*bloc));
    const QList<Json>& list = bloc->state().listReason;
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0]["name"], "Tặng khách");
    EXPECT_EQ(list[0]["local_id"].get<std::string>().size(), 30u);
    EXPECT_TRUE(list[0]["is_selected"].is_null());
    EXPECT_EQ(list[1].dump(),
              R"({"name":"Vỡ ly","have_quantity":true,"local_id":"r1","is_selected":true})");

    QList<Json> answered;
    bool called = false;
    bloc->add(OnSave{[&](const QList<Json>& saved) {
        called = true;
        answered = saved;
    }});
    ASSERT_TRUE(shiftsSettle(*bloc));
    ASSERT_TRUE(called);
    EXPECT_EQ(answered, list);
    ASSERT_EQ(saves_.size(), 1u);
    EXPECT_EQ(saves_[0].size(), 2u);
    EXPECT_EQ(saves_[0]["shop_id"], 77);
    EXPECT_EQ(Json::parse(saves_[0]["reason"].get<std::string>()).size(), 2u);
}

TEST_F(ReasonSettingBlocTest, AFailedSaveIsShownAndAnswersNothing) {
    fail_ = true;
    auto bloc = make({});
    bool called = false;
    bloc->add(OnSave{[&](const QList<Json>&) { called = true; }});
    ASSERT_TRUE(shiftsSettle(*bloc));
    EXPECT_FALSE(called);
    EXPECT_EQ(log_.reported, 1);
    EXPECT_EQ(log_.loadingShown, log_.loadingClosed);
}

}  // namespace
