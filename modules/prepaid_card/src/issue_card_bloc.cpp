#include "prepaid_card/issue_card_bloc.h"

#include <QCoro/QCoroTask>

#include <set>

#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/session/permission_ext.h"
#include "common/utils/number_format_utils.h"
#include "domain/asset_use_case.h"
#include "domain/customer_use_case.h"
#include "data/catalogue/product_remote.h"
#include "domain/product_use_case.h"
#include "prepaid_card_support.h"
#include "resources/s.h"

namespace {

std::int64_t issueWhole(const QString& text) {
    return static_cast<std::int64_t>(NumberFormatUtils::parseDouble(text).value_or(0));
}

}  // namespace

IssueCardEnvironment IssueCardEnvironment::standard() {
    IssueCardEnvironment env;
    env.getCardProducts = []() -> QCoro::Task<QList<Product>> {
        GetProductsV2Param param;
        param.productType = std::vector<std::int64_t>{3};
        param.limit = 100;
        param.sort = QStringLiteral("-regdate");
        param.topupFlg = 0;
        param.cardType = 1;
        const ProductPageV2 page = co_await ServiceLocator::instance().get<ProductUseCase>()->getProductsV2(param);
        co_return QList<Product>(page.items.begin(), page.items.end());
    };
    env.getAllAssets = [] { return ServiceLocator::instance().get<AssetUseCase>()->getAllAssets(); };
    env.generate = [](CardGenerationParam param) {
        return ServiceLocator::instance().get<CustomerUseCase>()->generateCustomerCard(std::move(param));
    };
    env.isGranted = [](Permission p) { return PermissionExt::isGranted(p); };
    prepaid_card_support::bindUi(env);
    env.report = [](std::exception_ptr error) { LogUtils::error(error); };
    return env;
}

IssueCardBloc::IssueCardBloc(std::optional<IssueCardEnvironment> env, QObject* parent)
    : Bloc<IssueCardState>(IssueCardState{}, parent), env_(env ? std::move(*env) : IssueCardEnvironment::standard()) {
    on<Event::Init>([this](const Event::Init&, Emit& emitter) { return onInit(emitter); });
    on<Event::ChangeAsset>([this](const Event::ChangeAsset& e, Emit& emitter) {
        change(emitter, [&](IssueCardState& s) { s.currentAsset = e.asset; });
    });
    on<Event::ChangeProduct>([this](const Event::ChangeProduct& e, Emit& emitter) {
        change(emitter, [&](IssueCardState& s) { s.currentProduct = e.product; });
    });
    on<Event::ChangeIssuanceMethod>([this](const Event::ChangeIssuanceMethod& e, Emit& emitter) {
        change(emitter, [&](IssueCardState& s) { s.issuanceMethod = e.method; });
    });
    on<Event::ChangeAutoGenerateLoginCode>([this](const Event::ChangeAutoGenerateLoginCode& e, Emit& emitter) {
        change(emitter, [&](IssueCardState& s) { s.autoGenerateLoginCode = e.on; });
    });
    on<Event::ChangeAutoGenerateCardCode>([this](const Event::ChangeAutoGenerateCardCode& e, Emit& emitter) {
        change(emitter, [&](IssueCardState& s) { s.autoGenerateCardCode = e.on; });
    });
    on<Event::ChangeGenerateRevenue>([this](const Event::ChangeGenerateRevenue& e, Emit& emitter) {
        change(emitter, [&](IssueCardState& s) { s.generateRevenue = e.on; });
    });
    on<Event::ChangeTexts>([this](const Event::ChangeTexts& e, Emit& emitter) {
        change(emitter, [&](IssueCardState& s) {
            s.prefix = e.prefix;
            s.randomCount = e.randomCount;
            s.quantity = e.quantity;
        });
    });
    on<Event::SelectCustomers>([this](const Event::SelectCustomers& e, Emit& emitter) {
        change(emitter, [&](IssueCardState& s) {
            QList<Customer> merged = s.customers;
            for (Customer c : e.customers) {
                // A newly chosen receiver starts without codes, whatever its record holds.
                c.cardId.reset();
                c.scanCardId.reset();
                merged.push_back(c);
            }
            std::set<QString> seen;
            QList<Customer> unique;
            for (const Customer& c : merged) {
                const QString key = c.id ? QString::number(*c.id) : QString();
                if (seen.insert(key).second) unique.push_back(c);
            }
            s.customers = unique;
        });
    });
    on<Event::RemoveCustomer>([this](const Event::RemoveCustomer& e, Emit& emitter) {
        change(emitter, [&](IssueCardState& s) {
            s.customers.removeIf([&](const Customer& c) { return c.id == e.customer.id; });
        });
    });
    on<Event::ChangeCustomersList>([this](const Event::ChangeCustomersList& e, Emit& emitter) {
        change(emitter, [&](IssueCardState& s) { s.customers = e.customers; });
    });
    on<Event::IssueCard>([this](const Event::IssueCard& e, Emit& emitter) { return onIssue(e, emitter); },
                         BlocConcurrency::droppable());
}

IssueCardBloc::~IssueCardBloc() = default;

QCoro::Task<void> IssueCardBloc::onInit(Emit& emitter) {
    try {
        auto productsTask = env_.getCardProducts();
        auto assetsTask = env_.getAllAssets();
        const QList<Product> products = co_await std::move(productsTask);
        const QList<Asset> assets = co_await std::move(assetsTask);
        change(emitter, [&](IssueCardState& s) {
            s.isInit = false;
            s.products = products.mid(0, 100);
            s.assets = prepaid_card_support::offeredFunds(assets);
        });
    } catch (...) {
        change(emitter, [](IssueCardState& s) { s.isInit = false; });
        env_.report(std::current_exception());
    }
}

QString IssueCardBloc::validate() const {
    const S s = S::current();
    const IssueCardState& st = state();
    if (st.issuanceMethod == IssuanceMethod::autoCreateCustomer) {
        const std::int64_t quantity = issueWhole(st.quantity);
        if (quantity == 0) return s.cardQuantityNotEmpty();
        if (quantity > 1000) return s.cardQuantityMax();
    }
    if (st.autoGenerateLoginCode) {
        if (st.prefix.isEmpty()) return s.loginCodePrefixNotEmpty();
        const std::int64_t random = issueWhole(st.randomCount);
        if (random == 0) return s.randomCharacterQuantityNotEmpty();
        if (random < 3 || random > 10) return s.randomCharacterQuantityMinMax();
    }
    if (!st.currentProduct) return s.pleaseSelectCardType();
    if (st.issuanceMethod == IssuanceMethod::customer && st.customers.isEmpty()) return s.pleaseSelectCustomer();
    if (st.generateRevenue && !st.currentAsset) return s.pleaseSelectAsset();
    return {};
}

CardGenerationParam IssueCardBloc::buildParam() const {
    const IssueCardState& st = state();
    CardGenerationParam param;
    param.productId = st.currentProduct ? st.currentProduct->productId.value_or(0) : 0;
    const bool create = st.issuanceMethod == IssuanceMethod::autoCreateCustomer;
    param.type = create ? CardGenerationParam::kCreateCustomers : CardGenerationParam::kChosenCustomers;
    param.generateCardNum = create ? issueWhole(st.quantity) : 0;
    param.autoGenerateCardId = st.autoGenerateLoginCode;
    if (st.autoGenerateLoginCode) {
        param.generateCardPrefix = st.prefix;
        param.generateCardRandomNum = issueWhole(st.randomCount);
    }
    param.autoGenerateScanCardId = st.autoGenerateCardCode;
    param.revenueFlg = st.generateRevenue;
    if (st.currentAsset) param.assetId = st.currentAsset->assetId;
    if (!create) param.targetDetails = st.customers;
    return param;
}

QCoro::Task<void> IssueCardBloc::onIssue(const Event::IssueCard& e, Emit& emitter) {
    if (!env_.isGranted(Permission::addEditCardIssuance)) {
        env_.showToastError(S::current().doNotHavePermission());
        co_return;
    }
    const QString message = validate();
    if (!message.isEmpty()) {
        env_.showToastError(message);
        co_return;
    }
    change(emitter, [](IssueCardState& s) { s.isIssuing = true; });
    env_.showLoading();
    try {
        co_await env_.generate(buildParam());
        env_.showToastSuccess(S::current().issueCardSuccess());
        if (e.onDone) e.onDone();
    } catch (...) {
        env_.report(std::current_exception());
    }
    change(emitter, [](IssueCardState& s) { s.isIssuing = false; });
    env_.closeLoading();
}
