#include "shifts/select_shift_inventory_bloc.h"
#include "shifts/shift_setting_bloc.h"

#include "data/catalogue/product_read_params.h"
#include "data/entities/catalogue/unit_product.h"
#include "shifts_cloud_rig.h"

#include <gtest/gtest.h>

namespace {

namespace SettingEvent = ShiftSettingEvents;

Asset settingAsset(std::int64_t id, const char* name, std::optional<std::int64_t> type) {
    Asset asset;
    asset.assetId = id;
    asset.name = QString::fromUtf8(name);
    asset.type = type;
    return asset;
}

// The settings state machine over recorded calls: the loaded record and funds are given, saves
// are kept.
class ShiftSettingBlocTest : public ::testing::Test {
protected:
    void SetUp() override { S::load(AppLocale{QStringLiteral("vi"), std::nullopt}); }

    std::unique_ptr<ShiftSettingBloc> loaded(const ShopOptions& options, bool load = true) {
        ShiftSettingEnvironment env;
        env.getAllAssets = [this](std::int64_t) -> QCoro::Task<QList<Asset>> { co_return assets_; };
        env.getShopOptions = [options, this](std::int64_t) -> QCoro::Task<ShopOptions> {
            if (failLoad_) throw std::runtime_error("offline");
            co_return options;
        };
        env.updateShopOptions = [this](Json map) -> QCoro::Task<void> {
            saved_.push_back(map);
            co_return;
        };
        env.ui = shiftsLoggingUi(log_);
        ShopBranch branch;
        branch.shopId = 1001;
        auto bloc = std::make_unique<ShiftSettingBloc>(env, branch);
        if (load) bloc->add(SettingEvent::OnInit{});
        EXPECT_TRUE(shiftsSettle(*bloc));
        return bloc;
    }

    QList<Asset> assets_{settingAsset(1, "Tiền mặt", 0), settingAsset(2, "Ngân hàng", 1),
                         settingAsset(3, "Ví", std::nullopt), settingAsset(4, "Két phụ", 0)};
    bool failLoad_ = false;
    std::vector<Json> saved_;
    ShiftsUiLog log_;
};

TEST_F(ShiftSettingBlocTest, TheStoredRecordReadsIntoSwitchesAndSavesBackUnchanged) {
    struct Case {
        const char* name;
        QString showOptions;
        std::int64_t method;
        MethodCheckMaterial shown;
        std::string savedOptions;
        std::int64_t savedMethod;
    };
    const Case cases[] = {
        {"no breakdowns stored", QStringLiteral("{}"), 1, MethodCheckMaterial::byMaterial, "{}", 1},
        {"an unreadable breakdown text", QStringLiteral("oops"), 0, MethodCheckMaterial::byShift,
         R"({"by_unit":0,"by_product":1,"by_product_group":0})", 0},
        // A method this page does not know shows as the recipe method, which is how the close
        // judges it, and is saved back as it was.
        {"an unknown method", QStringLiteral(R"({"by_unit":1})"), 5, MethodCheckMaterial::byMaterial,
         R"({"by_unit":1})", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopOptions options;
        options.shiftShowOptionsFlag = c.showOptions;
        options.inventoryMethod = c.method;
        saved_.clear();
        auto bloc = loaded(options);
        EXPECT_FALSE(bloc->state().isLoading);
        EXPECT_EQ(bloc->state().methodCheckMaterialUsed, c.shown);
        bloc->add(SettingEvent::OnSave{});
        ASSERT_TRUE(shiftsSettle(*bloc));
        ASSERT_EQ(saved_.size(), 1u);
        EXPECT_EQ(saved_[0]["shift_show_options_flag"], c.savedOptions);
        EXPECT_EQ(saved_[0]["inventory_method"], c.savedMethod);
    }
}

TEST_F(ShiftSettingBlocTest, ThePageSaveSendsItsKeysInOrderWithTheEdits) {
    ShopOptions options;
    options.shiftVerifyAssets = QStringLiteral(R"([{"id":2,"name":"Ngân hàng"},{"id":2,"name":"Ngân hàng"}])");
    options.inventoryMethod = 5;
    auto bloc = loaded(options);
    // Cash funds go to the safe picker; every other fund, typeless ones too, to the balance switches.
    QList<std::int64_t> money, other;
    for (const Asset& a : bloc->state().listAssetMoney) money << a.assetId;
    for (const Asset& a : bloc->state().listAssetNonMoney) other << a.assetId;
    EXPECT_EQ(money, (QList<std::int64_t>{1, 4}));
    EXPECT_EQ(other, (QList<std::int64_t>{2, 3}));

    bloc->add(SettingEvent::OnChangeAsset{settingAsset(2, "Ngân hàng", 1), false});
    bloc->add(SettingEvent::OnChangeAsset{settingAsset(3, "Ví", std::nullopt), true});
    bloc->add(SettingEvent::OnChangeShiftShowOptions{Json{{"by_unit", 1}}});
    bloc->add(SettingEvent::OnChangeMethodCheckMaterial{MethodCheckMaterial::byShift});
    bloc->add(SettingEvent::OnSave{});
    ASSERT_TRUE(shiftsSettle(*bloc));
    ASSERT_EQ(saved_.size(), 1u);
    std::vector<std::string> keys;
    for (auto it = saved_[0].begin(); it != saved_[0].end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"shift_verify_assets", "shift_show_inventory_flag",
                                              "shift_compare_product_flag", "shift_show_options_flag",
                                              "inventory_method", "shop_id"}));
    EXPECT_EQ(saved_[0]["shift_verify_assets"], R"([{"id":3,"name":"Ví"}])");
    EXPECT_EQ(saved_[0]["shift_show_options_flag"], R"({"by_unit":1})");
    EXPECT_EQ(saved_[0]["inventory_method"], 0);
    EXPECT_EQ(saved_[0]["shop_id"], 1001);
    EXPECT_EQ(log_.successes, QStringList{S::current().saveSettingsSuccess()});
}

TEST_F(ShiftSettingBlocTest, NothingIsSavedBeforeTheSettingsHaveLoaded) {
    failLoad_ = true;
    auto bloc = loaded(ShopOptions{});
    EXPECT_TRUE(bloc->state().isLoading);
    EXPECT_EQ(log_.reported, 1);
    bloc->add(SettingEvent::OnSave{});
    bloc->add(SettingEvent::OnSaveFundsSetup{});
    ASSERT_TRUE(shiftsSettle(*bloc));
    EXPECT_TRUE(saved_.empty());
}

TEST_F(ShiftSettingBlocTest, TheSafePickerSavesOnlyItsKeyAndABackRestoresTheList) {
    ShopOptions options;
    options.fundsSetup = QStringLiteral(R"([{"id":1,"name":"Tiền mặt"}])");
    auto bloc = loaded(options);
    const QList<FundsDto> restore = bloc->state().fundsSetup;
    bloc->add(SettingEvent::OnChangeFundsSetup{settingAsset(4, "Két phụ", 0), true, std::nullopt});
    ASSERT_TRUE(shiftsSettle(*bloc));
    EXPECT_EQ(bloc->state().fundsSetup.size(), 2);
    bloc->add(SettingEvent::OnChangeFundsSetup{std::nullopt, false, restore});
    ASSERT_TRUE(shiftsSettle(*bloc));
    EXPECT_EQ(bloc->state().fundsSetup, restore);

    int closed = 0;
    bloc->add(SettingEvent::OnChangeFundsSetup{settingAsset(4, "Két phụ", 0), true, std::nullopt});
    bloc->add(SettingEvent::OnSaveFundsSetup{[&] { ++closed; }});
    ASSERT_TRUE(shiftsSettle(*bloc));
    ASSERT_EQ(saved_.size(), 1u);
    EXPECT_EQ(saved_[0], (Json{{"funds_setup", R"([{"id":1,"name":"Tiền mặt"},{"id":4,"name":"Két phụ"}])"},
                               {"shop_id", 1001}}));
    EXPECT_EQ(closed, 1);
}

TEST(MethodCheckMaterial, EachMethodExplainsItselfAndTheRecipeMethodComesFirst) {
    S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
    const S s = S::current();
    EXPECT_EQ(MethodCheckMaterials::all(),
              (QList<MethodCheckMaterial>{MethodCheckMaterial::byMaterial, MethodCheckMaterial::byShift}));
    // The recipe method is the one where the system works out what was used.
    EXPECT_EQ(MethodCheckMaterials::infor(MethodCheckMaterial::byMaterial), s.byShiftToCheckInfor());
    EXPECT_EQ(MethodCheckMaterials::infor(MethodCheckMaterial::byShift), s.byProfileMaterialInfor());
    EXPECT_EQ(MethodCheckMaterials::fromKey(0), MethodCheckMaterial::byShift);
    EXPECT_EQ(MethodCheckMaterials::fromKey(1), MethodCheckMaterial::byMaterial);
}

Product inventoryProduct(std::int64_t id, const char* name, int units, const char* unit = "Hộp") {
    Product product;
    product.productId = id;
    product.productName = QString::fromUtf8(name);
    product.unitId = 7;
    product.unitName = QString::fromUtf8(unit);
    std::vector<UnitProduct> list(std::size_t(units), UnitProduct{});
    product.units.set(std::move(list));
    return product;
}

// The stock-check selection over pages of products the test decides.
class SelectShiftInventoryBlocTest : public ::testing::Test {
protected:
    void SetUp() override { S::load(AppLocale{QStringLiteral("vi"), std::nullopt}); }

    std::unique_ptr<SelectShiftInventoryBloc> started(QList<ShiftInventoryDto> stored) {
        SelectShiftInventoryEnvironment env;
        env.getProducts = [this](const GetProductsParam& param) -> QCoro::Task<PagedList<Product>> {
            asked_.push_back(param.toMap());
            PagedList<Product> page;
            const QString search = param.productName.value_or(QString());
            page.items = search.isEmpty() ? catalogue_ : QList<Product>{};
            for (const Product& product : catalogue_) {
                if (!search.isEmpty() && product.productName->contains(search)) page.items << product;
            }
            page.currentPage = 1;
            page.totalPage = 1;
            co_return page;
        };
        env.updateShopOptions = [this](Json map) -> QCoro::Task<void> {
            saved_.push_back(map);
            co_return;
        };
        env.ui = shiftsLoggingUi(log_);
        ShopBranch branch;
        branch.shopId = 1001;
        auto bloc = std::make_unique<SelectShiftInventoryBloc>(env, branch, std::move(stored));
        bloc->add(SelectShiftInventoryEvents::OnInit{});
        EXPECT_TRUE(shiftsSettle(*bloc));
        return bloc;
    }

    static QList<std::int64_t> ids(const QList<ShiftInventoryDto>& lines) {
        QList<std::int64_t> out;
        for (const ShiftInventoryDto& line : lines) out << line.productId.value_or(0);
        return out;
    }

    QList<Product> catalogue_{inventoryProduct(10, "Sữa tươi", 2), inventoryProduct(11, "Đường", 1),
                              inventoryProduct(12, "Sữa đặc", 1)};
    std::vector<Json> asked_;
    std::vector<Json> saved_;
    ShiftsUiLog log_;
};

TEST_F(SelectShiftInventoryBlocTest, SelectAllAddsAndRemovesOnlyWhatIsListed) {
    ShiftInventoryDto earlier;
    earlier.productId = 99;
    earlier.productName = QStringLiteral("Trà");
    auto bloc = started({earlier});
    ASSERT_EQ(bloc->state().listProduct.data.size(), 3);
    EXPECT_FALSE(bloc->state().listProduct.isLoading);
    const Json& asked = asked_.front();
    EXPECT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked["product_name"], "");
    EXPECT_EQ(asked["inventory_management_flg"], 1);
    EXPECT_EQ(asked["page"], 1);
    EXPECT_EQ(asked["shop_id"], 1001);
    // A product in several units is named with its unit.
    EXPECT_EQ(bloc->state().listProduct.data[0].productName, QStringLiteral("Sữa tươi (Hộp)"));
    EXPECT_EQ(bloc->state().listProduct.data[1].productName, QStringLiteral("Đường"));

    bloc->add(SelectShiftInventoryEvents::OnRefresh{QStringLiteral("Sữa")});
    ASSERT_TRUE(shiftsSettle(*bloc));
    EXPECT_EQ(ids(bloc->state().listProduct.data), (QList<std::int64_t>{10, 12}));
    bloc->add(SelectShiftInventoryEvents::OnSelectAll{true});
    ASSERT_TRUE(shiftsSettle(*bloc));
    EXPECT_EQ(ids(bloc->state().listSelected), (QList<std::int64_t>{99, 10, 12}));

    bloc->add(SelectShiftInventoryEvents::OnRefresh{QString()});
    ASSERT_TRUE(shiftsSettle(*bloc));
    bloc->add(SelectShiftInventoryEvents::OnSelectInventory{bloc->state().listProduct.data[1], true});
    ASSERT_TRUE(shiftsSettle(*bloc));
    bloc->add(SelectShiftInventoryEvents::OnRefresh{QStringLiteral("Sữa")});
    ASSERT_TRUE(shiftsSettle(*bloc));
    bloc->add(SelectShiftInventoryEvents::OnSelectAll{false});
    ASSERT_TRUE(shiftsSettle(*bloc));
    // Choices made under other searches stay.
    EXPECT_EQ(ids(bloc->state().listSelected), (QList<std::int64_t>{99, 11}));
    EXPECT_FALSE(bloc->state().selectAll);
}

TEST_F(SelectShiftInventoryBlocTest, TheSaveStoresTheChoiceInItsSavedFormAndHandsItBack) {
    auto bloc = started({});
    QList<ShiftInventoryDto> returned{ShiftInventoryDto{}};
    bloc->add(SelectShiftInventoryEvents::OnSave{[&](QList<ShiftInventoryDto> lines) { returned = lines; }});
    ASSERT_TRUE(shiftsSettle(*bloc));
    ASSERT_EQ(saved_.size(), 1u);
    EXPECT_EQ(saved_[0], (Json{{"inventory_setup", "[]"}, {"shop_id", 1001}}));
    EXPECT_TRUE(returned.isEmpty());

    bloc->add(SelectShiftInventoryEvents::OnSelectInventory{bloc->state().listProduct.data[0], true});
    bloc->add(SelectShiftInventoryEvents::OnSelectInventory{bloc->state().listProduct.data[0], true});
    bloc->add(SelectShiftInventoryEvents::OnSave{[&](QList<ShiftInventoryDto> lines) { returned = lines; }});
    ASSERT_TRUE(shiftsSettle(*bloc));
    EXPECT_EQ(saved_[1]["inventory_setup"],
              R"x([{"id":10,"name":"Sữa tươi (Hộp)","inventoryUnitId":7,"listProductMasterUnit":[]}])x");
    EXPECT_EQ(ids(returned), QList<std::int64_t>{10});
}

}  // namespace
