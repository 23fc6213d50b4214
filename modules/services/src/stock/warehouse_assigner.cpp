#include "services/stock/warehouse_assigner.h"

#include <QCoro/QCoroTask>

#include <cmath>
#include <limits>
#include <set>

#include "common/utils/local_ids.h"
#include "common/utils/number_format_utils.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_item_attributes.h"
#include "resources/s.h"

namespace {

using Lines = std::vector<OrderItem>;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

bool whHasCode(const OrderItem& line) { return line.partnerWarehouseCode.has_value(); }
bool whIsParent(const OrderItem& line) { return OrderItemAttributeExt::isParent(line); }
bool whIsCombo(const OrderItem& line) { return line.productType == 5; }
double whUnit(const OrderItem& line) { return line.primaryUnitConvert.value_or(1); }
double whNeed(const ProductOptionItem& option) {
    return option.quantity * option.quantitative.value_or(1) * option.unitExchange.value_or(1);
}

std::optional<double> whRemainStock(std::int64_t productId, const QString& code, const Lines& lines,
                                    const StockMap& stock) {
    const auto records = stock.find(productId);
    if (records == stock.end()) return std::nullopt;
    const ProductStock* record = nullptr;
    for (const ProductStock& candidate : records->second) {
        if (candidate.partnerWarehouseCode == code) {
            record = &candidate;
            break;
        }
    }
    if (!record) return std::nullopt;
    if (record->allowOverselling) return kInfinity;
    double remain = record->availableQuantity();
    for (const OrderItem& line : lines) {
        if (line.partnerWarehouseCode != code) continue;
        if (whIsParent(line) && line.productId == productId) remain -= line.number * whUnit(line);
        for (const ProductOptionItem& option : line.options) {
            if (option.productId == productId) remain -= line.number * whNeed(option);
        }
    }
    return remain;
}

double whMaxOfChildren(const std::vector<ProductOptionItem>& options, const QString& code,
                       const Lines& lines, const StockMap& stock, double limit) {
    std::vector<ProductOptionItem> merged;
    for (const ProductOptionItem& option : options) {
        auto first = std::find_if(merged.begin(), merged.end(),
                                  [&](const ProductOptionItem& m) { return m.productId == option.productId; });
        if (first == merged.end()) {
            merged.push_back(option);
        } else {
            first->quantity += whNeed(option) / (first->quantitative.value_or(1) * first->unitExchange.value_or(1));
        }
    }
    for (const ProductOptionItem& option : merged) {
        const auto remain = whRemainStock(option.productId, code, lines, stock);
        if (!remain) return 0;
        if (std::isinf(*remain)) continue;
        const double need = whNeed(option);
        if (need == 0) continue;
        limit = std::min(limit, *remain / need);
    }
    return limit;
}

std::vector<ProductOptionItem> whOptions(const OrderItem& line) {
    return std::vector<ProductOptionItem>(line.options.begin(), line.options.end());
}

void whCreateNewParent(Lines& lines, std::size_t index, double q, const QString& code) {
    OrderItem& line = lines[index];
    OrderItem copy = line.clone(std::nullopt, CommonFunc::randomId());
    copy.originalLocalId = line.orderProductLocalId;
    line.originalLocalId = line.orderProductLocalId;
    copy.number = q;
    copy.partnerWarehouseCode = code;
    line.number -= q;
    if (line.number != 0) {
        lines.push_back(std::move(copy));
    } else {
        lines[index] = std::move(copy);
    }
}

void whFilterByWarehouse(Lines& lines, const StockMap& stock, const QString& code, bool reverse) {
    const std::size_t count = lines.size();
    for (std::size_t step = 0; step < count; ++step) {
        const std::size_t index = reverse ? count - 1 - step : step;
        if (whHasCode(lines[index])) continue;
        const OrderItem line = lines[index];
        const std::vector<ProductOptionItem> options = whOptions(line);
        if (whIsCombo(line)) {
            const double c = line.number;
            double limit = whMaxOfChildren(options, code, lines, stock, c);
            for (const ProductOptionItem& option : options) {
                const auto remain = whRemainStock(option.productId, code, lines, stock);
                if (!remain) {
                    limit = 0;
                    break;
                }
                if (std::isinf(*remain)) continue;
                const double need = whNeed(option);
                if (need == 0) return;  // nothing more for this warehouse
                limit = std::min(limit, *remain / need);
            }
            const double q = std::floor(limit);
            if (q <= 0) continue;
            whCreateNewParent(lines, index, q, code);
            const std::size_t present = lines.size();
            for (std::size_t j = 0; j < present; ++j) {
                OrderItem& child = lines[j];
                if (child.orderProductParentId != line.orderProductLocalId || whHasCode(child)) continue;
                OrderItem copy = child;
                copy.partnerWarehouseCode = code;
                copy.number = child.number * q / c;
                child.number -= copy.number;
                if (child.number != 0) {
                    lines.push_back(std::move(copy));
                } else {
                    child = std::move(copy);
                }
            }
        } else if (!options.empty()) {
            double limit = line.number;
            const auto own = whRemainStock(line.productId, code, lines, stock);
            if (!own) return;
            if (!std::isinf(*own)) limit = std::min(limit, *own / whUnit(line));
            const double q = std::floor(whMaxOfChildren(options, code, lines, stock, limit));
            if (q > 0) whCreateNewParent(lines, index, q, code);
        } else if (whIsParent(line)) {
            double limit = line.number;
            const auto own = whRemainStock(line.productId, code, lines, stock);
            if (!own) return;
            if (!std::isinf(*own)) limit = std::min(limit, *own / whUnit(line));
            if (limit > 0) whCreateNewParent(lines, index, limit, code);
        }
    }
}

std::vector<OutOfStockProduct> whOutOfStock(const Lines& lines, const StockMap& stock,
                                            const QStringList& codes) {
    std::vector<std::pair<std::int64_t, double>> needs;
    auto add = [&needs](std::int64_t productId, double amount) {
        for (auto& [id, need] : needs) {
            if (id == productId) {
                need += amount;
                return;
            }
        }
        needs.emplace_back(productId, amount);
    };
    for (const OrderItem& line : lines) {
        if (!whIsParent(line) || whHasCode(line)) continue;
        if (!whIsCombo(line)) add(line.productId, line.number * whUnit(line));
        for (const ProductOptionItem& option : line.options) add(option.productId, line.number * whNeed(option));
    }
    std::vector<OutOfStockProduct> out;
    for (const auto& [productId, need] : needs) {
        double available = 0;
        if (const auto records = stock.find(productId); records != stock.end()) {
            for (const ProductStock& record : records->second) {
                if (record.allowOverselling) {
                    available = kInfinity;
                    break;
                }
                if (record.partnerWarehouseCode && codes.contains(*record.partnerWarehouseCode)) {
                    available += record.availableQuantity();
                }
            }
        }
        if (need > available) out.push_back(OutOfStockProduct{productId, need, available});
    }
    return out;
}

std::optional<QString> whOnlyPossibleWarehouse(const Lines& received, const QStringList& codes,
                                               const StockMap& stock) {
    for (const OrderItem& line : received) {
        if (whHasCode(line)) continue;
        const std::vector<ProductOptionItem> options = whOptions(line);
        QStringList candidates;
        for (const QString& code : codes) {
            double amount = 0;
            if (whIsCombo(line)) {
                bool blocked = false;
                for (const ProductOptionItem& option : options) {
                    const auto remain = whRemainStock(option.productId, code, received, stock);
                    blocked = blocked || !remain || *remain == 0;
                }
                amount = blocked ? 0 : std::floor(whMaxOfChildren(options, code, received, stock, line.number));
            } else if (!options.empty()) {
                const auto own = whRemainStock(line.productId, code, received, stock);
                const double start = own ? std::min(line.number, *own / whUnit(line)) : 0;
                amount = std::floor(whMaxOfChildren(options, code, received, stock, start));
            } else if (whIsParent(line)) {
                const auto own = whRemainStock(line.productId, code, received, stock);
                amount = own ? std::min(line.number, *own / whUnit(line)) : 0;
            } else {
                amount = line.number;
            }
            if (amount > 0) candidates << code;
        }
        if (candidates.size() == 1) return candidates.first();
    }
    return std::nullopt;
}

std::pair<int, int> whScore(const Lines& trial) {
    std::set<QString> seen;
    int full = 0;
    int partial = 0;
    for (std::size_t i = 0; i < trial.size(); ++i) {
        const OrderItem& line = trial[i];
        if (!whHasCode(line) || !line.originalLocalId || seen.count(*line.originalLocalId)) continue;
        seen.insert(*line.originalLocalId);
        if (!whIsParent(line)) continue;
        bool restLeft = false;
        for (std::size_t j = i + 1; j < trial.size() && !restLeft; ++j) {
            restLeft = trial[j].originalLocalId == line.originalLocalId && !whHasCode(trial[j]);
        }
        ++(restLeft ? partial : full);
    }
    return {full, partial};
}

QString whQuoted(const QStringList& codes) {
    QStringList quoted;
    for (const QString& code : codes) quoted << QLatin1Char('"') + code + QLatin1Char('"');
    return QLatin1Char('[') + quoted.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString whNumber(double value) { return QString::number(value, 'g', 15); }

}  // namespace

WarehouseAssignerResult WarehouseAssignerAlgo::assignWarehouses(const std::vector<OrderItem>& lines,
                                                                const StockMap& stock,
                                                                bool reverseTraverseFlg,
                                                                QString* trace) {
    QStringList log;
    auto finish = [&](WarehouseAssignerResult result) {
        if (trace) *trace = log.join(QLatin1Char('\n'));
        return result;
    };
    QStringList codes;
    auto collect = [&](std::int64_t productId) {
        const auto records = stock.find(productId);
        if (records == stock.end()) return;
        for (const ProductStock& record : records->second) {
            if (record.partnerWarehouseCode && !codes.contains(*record.partnerWarehouseCode)) {
                codes << *record.partnerWarehouseCode;
            }
        }
    };
    for (const OrderItem& line : lines) {
        collect(line.productId);
        for (const ProductOptionItem& option : line.options) collect(option.productId);
    }
    log << QStringLiteral("All warehouseCodes: ") + whQuoted(codes);
    const qsizetype total = codes.size();
    Lines working;
    working.reserve(lines.size());
    for (const OrderItem& line : lines) working.push_back(line.clone());

    for (int iteration = 1; iteration <= kMaxIterations; ++iteration) {
        log << QStringLiteral("LOOP %1 =================================").arg(iteration);
        QStringList unassigned;
        for (std::size_t i = 0; i < working.size(); ++i) {
            if (!whHasCode(working[i])) unassigned << QString::number(i);
        }
        if (unassigned.isEmpty()) break;
        log << QStringLiteral("Unassigned indexes: [") + unassigned.join(QStringLiteral(", ")) + QLatin1Char(']');
        if (total - codes.size() >= kMaxWarehouses) {
            log << QStringLiteral("Max warehouses reached");
            WarehouseAssignerResult result;
            result.tooManyWarehouses = true;
            return finish(result);
        }
        const std::vector<OutOfStockProduct> missing = whOutOfStock(working, stock, codes);
        if (!missing.empty()) {
            QStringList ids;
            for (const OutOfStockProduct& product : missing) ids << QString::number(product.productId);
            log << QStringLiteral("Out of stock: ") + ids.join(QStringLiteral(", "));
            WarehouseAssignerResult result;
            result.outOfStockProducts = missing;
            return finish(result);
        }
        if (const auto only = whOnlyPossibleWarehouse(lines, codes, stock)) {
            log << QStringLiteral("Only possible warehouse: ") + *only;
            Lines next = working;
            whFilterByWarehouse(next, stock, *only, reverseTraverseFlg);
            working = std::move(next);
            codes.removeOne(*only);
            continue;
        }
        std::optional<QString> bestCode;
        Lines bestTrial;
        std::pair<int, int> best{0, 0};
        for (const QString& code : codes) {
            Lines trial = working;
            whFilterByWarehouse(trial, stock, code, reverseTraverseFlg);
            log << QStringLiteral("-- Attempt \"%1\" --------------------").arg(code);
            for (const OrderItem& line : trial) {
                if (line.partnerWarehouseCode && codes.contains(*line.partnerWarehouseCode)) continue;
                log << QStringLiteral("   - ") + line.productName + QStringLiteral(" x") + whNumber(line.number) +
                           QStringLiteral(" => Kho ") + line.partnerWarehouseCode.value_or(QStringLiteral("null"));
                for (const ProductOptionItem& option : line.options) {
                    log << QStringLiteral("     + ") + option.name + QStringLiteral(" x") + whNumber(option.quantity);
                }
            }
            const auto score = whScore(trial);
            if (score.first > best.first || (score.first == best.first && score.second > best.second)) {
                best = score;
                bestCode = code;
                bestTrial = std::move(trial);
            }
        }
        log << QStringLiteral("=> Best code: ") + bestCode.value_or(QStringLiteral("null"));
        if (!bestCode) {
            WarehouseAssignerResult result;
            std::vector<OrderItem> left;
            for (const OrderItem& line : working) {
                if (whIsParent(line) && !whHasCode(line)) left.push_back(line);
            }
            result.unplaceableLines = std::move(left);
            return finish(result);
        }
        working = std::move(bestTrial);
        codes.removeOne(*bestCode);
    }
    WarehouseAssignerResult result;
    result.success = true;
    result.assignedLines = std::move(working);
    return finish(result);
}

QCoro::Task<bool> WarehouseAssignerHelper::assignWarehousesForOrder(Order& order) {
    std::vector<std::int64_t> ids;
    auto add = [&ids](std::int64_t id) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    };
    std::vector<OrderItem> lines(order.orderItems.begin(), order.orderItems.end());
    for (const OrderItem& line : lines) {
        if (!whIsParent(line)) continue;
        if (!whIsCombo(line)) add(line.productId);
        for (const ProductOptionItem& option : line.options) add(option.productId);
    }
    const StockMap stock = env_.loadStock ? env_.loadStock(ids) : StockMap{};
    QString trace;
    WarehouseAssignerResult result = WarehouseAssignerAlgo::assignWarehouses(lines, stock, false, &trace);
    if (env_.logConsole) env_.logConsole(trace);
    if (!result.success) {
        result = WarehouseAssignerAlgo::assignWarehouses(lines, stock, true, &trace);
        if (env_.logConsole) env_.logConsole(trace);
    }
    if (!result.success) {
        co_await handleFailure(std::move(result));
        co_return false;
    }
    const std::vector<OrderItem> assigned = result.assignedLines.value_or(std::vector<OrderItem>{});
    handleSuccess(assigned);
    order.orderItems.clear();
    for (const OrderItem& line : assigned) order.orderItems.add(line);
    co_return true;
}

void WarehouseAssignerHelper::handleSuccess(const std::vector<OrderItem>& lines) {
    if (!env_.logConsole) return;
    QStringList text;
    for (const OrderItem& line : lines) {
        if (!whIsParent(line)) continue;
        text << QStringLiteral("x") + whNumber(line.number) + QLatin1Char(' ') + line.productName +
                    QStringLiteral(" => Kho ") + line.partnerWarehouseCode.value_or(QString());
        for (const ProductOptionItem& option : line.options) {
            text << QStringLiteral("   + x") + whNumber(option.quantity) + QLatin1Char(' ') + option.name;
        }
    }
    env_.logConsole(text.join(QLatin1Char('\n')));
}

QCoro::Task<void> WarehouseAssignerHelper::handleFailure(WarehouseAssignerResult result) {
    const S texts = S::current();
    if (result.tooManyWarehouses) {
        if (env_.showToastError) env_.showToastError(texts.notEnoughProductStock());
        co_return;
    }
    if (!env_.showDialog) co_return;
    const std::vector<OutOfStockProduct> missing = result.outOfStockProducts.value_or(std::vector<OutOfStockProduct>{});
    if (missing.empty()) {
        const std::vector<OrderItem> left = result.unplaceableLines.value_or(std::vector<OrderItem>{});
        if (left.empty()) co_return;
        std::vector<DialogLine> dialog;
        for (const OrderItem& line : left) {
            if (whIsParent(line)) dialog.push_back(DialogLine{QStringLiteral("- ") + line.productName, {}});
        }
        co_await env_.showDialog(texts.itemOutOfStock(), std::move(dialog));
        co_return;
    }
    std::vector<std::int64_t> ids;
    for (const OutOfStockProduct& product : missing) {
        if (std::find(ids.begin(), ids.end(), product.productId) == ids.end()) ids.push_back(product.productId);
    }
    std::vector<DialogLine> dialog;
    const std::vector<Product> products = env_.loadProducts ? env_.loadProducts(ids) : std::vector<Product>{};
    NumberFormatOptions plain;
    plain.isCurrency = false;
    for (const Product& product : products) {
        auto it = std::find_if(missing.begin(), missing.end(),
                               [&](const OutOfStockProduct& m) { return product.productId == m.productId; });
        if (it == missing.end()) continue;
        dialog.push_back(DialogLine{QStringLiteral("- ") + product.translatedName(),
                                    QStringLiteral("(") +
                                        texts.missing(NumberFormatUtils::format(it->required - it->available, plain)) +
                                        QStringLiteral(")")});
    }
    co_await env_.showDialog(texts.productOutOfStock(), std::move(dialog));
}
