#include "shifts/select_shift_inventory_bloc.h"

#include "common/di/service_locator.h"
#include "data/catalogue/product_read_params.h"
#include "domain/product_use_case.h"
#include "domain/setting_use_case.h"

#include <QCoro/QCoroTask>
#include <QSet>


namespace {

QSet<std::int64_t> inventoryIds(const QList<ShiftInventoryDto>& lines) {
    QSet<std::int64_t> ids;
    for (const ShiftInventoryDto& line : lines) ids.insert(line.productId.value_or(0));
    return ids;
}

}  // namespace

SelectShiftInventoryEnvironment SelectShiftInventoryEnvironment::standard() {
    auto& locator = ServiceLocator::instance();
    auto products = locator.get<ProductUseCase>();
    auto settings = locator.get<SettingUseCase>();
    SelectShiftInventoryEnvironment env;
    env.getProducts = [products](const GetProductsParam& param) { return products->getProducts(param); };
    env.updateShopOptions = [settings](Json map) { return settings->updateShopOptions(std::move(map)); };
    env.ui = ShiftUi::standard();
    return env;
}

ShiftInventoryDto SelectShiftInventoryBloc::lineOf(const Product& product) {
    ShiftInventoryDto line;
    line.productId = product.productId;
    QString name = product.productName.value_or(QString());
    if (product.units.size() >= 2) {
        name += QStringLiteral(" (") + product.unitName.value_or(QString()) + QStringLiteral(")");
    }
    line.productName = name;
    line.inventoryUnitId = product.unitId;
    return line;
}

QString SelectShiftInventoryBloc::inventorySetupText(const QList<ShiftInventoryDto>& lines) {
    Json list = Json::array();
    for (const ShiftInventoryDto& line : lines) {
        list.push_back(Json{{"id", line.productId ? Json(*line.productId) : Json()},
                            {"name", line.productName ? Json(line.productName->toStdString()) : Json()},
                            {"inventoryUnitId", line.inventoryUnitId ? Json(*line.inventoryUnitId) : Json()},
                            {"listProductMasterUnit", Json::array()}});
    }
    return QString::fromStdString(list.dump());
}

SelectShiftInventoryBloc::SelectShiftInventoryBloc(SelectShiftInventoryEnvironment environment,
                                                   ShopBranch branch,
                                                   QList<ShiftInventoryDto> inventorySetup,
                                                   QObject* parent)
    : Bloc<SelectShiftInventoryState>(
          [&] {
              SelectShiftInventoryState initial;
              initial.listSelected = std::move(inventorySetup);
              initial.branch = std::move(branch);
              initial.listProduct.isLoading = true;
              initial.listProduct.page = 0;
              return initial;
          }(),
          parent),
      env_(std::move(environment)) {
    on<SelectShiftInventoryEvents::OnInit>([this](const SelectShiftInventoryEvents::OnInit&, Emitter<SelectShiftInventoryState>& emitter) -> QCoro::Task<void> {
        pager_ = std::make_unique<Pager>([this](int page, QVariantList) { return loadPage(page); },
                                         [](const ShiftInventoryDto& line) { return line.productId.value_or(0); });
        co_await reload(emitter);
    });
    on<SelectShiftInventoryEvents::OnRefresh>([this](const SelectShiftInventoryEvents::OnRefresh& event, Emitter<SelectShiftInventoryState>& emitter) -> QCoro::Task<void> {
        if (!pager_) co_return;
        if (event.text) {
            search_ = *event.text;
            SelectShiftInventoryState loading = state();
            loading.listProduct.isLoading = true;
            emitter(std::move(loading));
        }
        co_await reload(emitter);
    });
    on<SelectShiftInventoryEvents::OnLoadMore>(
        [this](const SelectShiftInventoryEvents::OnLoadMore&, Emitter<SelectShiftInventoryState>& emitter) -> QCoro::Task<void> {
            if (!pager_ || pager_->isFull()) co_return;
            try {
                co_await pager_->loadMoreData();
                SelectShiftInventoryState next = state();
                next.listProduct = pager_->getCurrentState();
                emitter(std::move(next));
            } catch (...) {
                env_.ui.reportError(std::current_exception());
            }
        },
        BlocConcurrency::droppable());
    on<SelectShiftInventoryEvents::OnSelectAll>([this](const SelectShiftInventoryEvents::OnSelectAll& event, Emitter<SelectShiftInventoryState>& emitter) {
        SelectShiftInventoryState next = state();
        const QList<ShiftInventoryDto>& listed = next.listProduct.data;
        if (event.value) {
            QSet<std::int64_t> chosen = inventoryIds(next.listSelected);
            for (const ShiftInventoryDto& line : listed) {
                const std::int64_t id = line.productId.value_or(0);
                if (chosen.contains(id)) continue;
                chosen.insert(id);
                next.listSelected.push_back(line);
            }
        } else {
            const QSet<std::int64_t> shown = inventoryIds(listed);
            QList<ShiftInventoryDto> kept;
            for (const ShiftInventoryDto& line : next.listSelected) {
                if (!shown.contains(line.productId.value_or(0))) kept.push_back(line);
            }
            next.listSelected = kept;
        }
        next.selectAll = event.value;
        emitter(std::move(next));
    });
    on<SelectShiftInventoryEvents::OnSelectInventory>([this](const SelectShiftInventoryEvents::OnSelectInventory& event, Emitter<SelectShiftInventoryState>& emitter) {
        SelectShiftInventoryState next = state();
        const std::int64_t id = event.item.productId.value_or(0);
        if (event.value) {
            // A product is chosen once, however often its row is ticked.
            if (!inventoryIds(next.listSelected).contains(id)) next.listSelected.push_back(event.item);
        } else {
            QList<ShiftInventoryDto> kept;
            for (const ShiftInventoryDto& line : next.listSelected) {
                if (line.productId.value_or(0) != id) kept.push_back(line);
            }
            next.listSelected = kept;
        }
        emitter(std::move(next));
    });
    on<SelectShiftInventoryEvents::OnSave>([this](const SelectShiftInventoryEvents::OnSave& event, Emitter<SelectShiftInventoryState>&) -> QCoro::Task<void> {
        const auto onSaved = event.onSaved;
        const QList<ShiftInventoryDto> selected = state().listSelected;
        env_.ui.showLoading();
        try {
            Json map = Json::object();
            map["inventory_setup"] = inventorySetupText(selected).toStdString();
            map["shop_id"] = state().branch.shopId;
            co_await env_.updateShopOptions(std::move(map));
            env_.ui.closeLoading();
            if (onSaved) onSaved(selected);
        } catch (...) {
            env_.ui.closeLoading();
            env_.ui.reportError(std::current_exception());
        }
    });
}

SelectShiftInventoryBloc::~SelectShiftInventoryBloc() = default;

QCoro::Task<void> SelectShiftInventoryBloc::reload(Emitter<SelectShiftInventoryState>& emitter) {
    try {
        co_await pager_->refreshData();
        SelectShiftInventoryState next = state();
        next.listProduct = pager_->getCurrentState();
        emitter(std::move(next));
    } catch (...) {
        // The listing keeps what it had, no longer loading; a pull tries again.
        SelectShiftInventoryState next = state();
        next.listProduct.isLoading = false;
        emitter(std::move(next));
        env_.ui.reportError(std::current_exception());
    }
}

QCoro::Task<SelectShiftInventoryBloc::Pager::Page> SelectShiftInventoryBloc::loadPage(int page) {
    GetProductsParam param(state().branch.shopId);
    param.productName = search_;
    param.inventoryManagementFlg = 1;
    param.page = page;
    const PagedList<Product> answer = co_await env_.getProducts(param);
    QList<ShiftInventoryDto> lines;
    for (const Product& product : answer.items) lines.push_back(lineOf(product));
    co_return Pager::Page{lines, answer.isLastPage()};
}
