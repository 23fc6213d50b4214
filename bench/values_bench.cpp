// Money formatting and the tolerant JSON readers sit on every screen's hot path: a receipt or
// an order list formats hundreds of amounts, and a sync reads thousands of loosely typed rows.
#include <benchmark/benchmark.h>

#include <QString>
#include <string>

#include "common/json.h"
#include "common/models/num_config.h"
#include "common/models/paged_list.h"
#include "common/utils/number_format_utils.h"
#include "common/utils/parse_utils.h"

namespace {

const double kValuesBenchAmounts[] = {0,       12.5,  1234.567,   -98765.4321,
                                      1500000, 2.499, 1234567890, 0.125};

void BM_FormatMoney(benchmark::State& state) {
    NumConfig config;
    config.displayCurrencyUnit = 1;
    config.displayReducePrice = int(state.range(0));
    NumConfig::setCurrent(config);
    for (auto _ : state) {
        for (double v : kValuesBenchAmounts) benchmark::DoNotOptimize(NumberFormatUtils::format(v));
    }
    state.SetItemsProcessed(state.iterations() * std::size(kValuesBenchAmounts));
    NumConfig::setCurrent(NumConfig());
}
BENCHMARK(BM_FormatMoney)->Arg(0)->Arg(1)->ArgNames({"shortened"});

void BM_ParseTypedAmount(benchmark::State& state) {
    NumConfig::setCurrent(NumConfig());
    const QString typed[] = {"1,234.5đ", "1.5K", "98,765,432", "0.125", "2.9M"};
    for (auto _ : state) {
        for (const QString& t : typed) benchmark::DoNotOptimize(NumberFormatUtils::parseDouble(t));
    }
    state.SetItemsProcessed(state.iterations() * std::size(typed));
}
BENCHMARK(BM_ParseTypedAmount);

// A large page answer in the loose shapes the server sends: numbers as texts, flags as 0/1,
// a nested object as a JSON text.
std::string valuesBenchAnswer(int rows) {
    Json list = Json::array();
    for (int i = 0; i < rows; ++i) {
        list.push_back(Json{{"id", std::to_string(100000 + i)},
                            {"code", "HD" + std::to_string(i)},
                            {"total", i % 3 ? Json(i * 1000.5) : Json(std::to_string(i * 1000))},
                            {"paid", i % 2},
                            {"note", nullptr},
                            {"extra", R"({"table":"A1","guests":"4"})"}});
    }
    return Json{{"list_items", list},
                {"current_page", "1"},
                {"total_page", 3},
                {"total_item", rows},
                {"item_per_page", rows}}
        .dump();
}

struct ValuesBenchRow {
    std::int64_t id;
    QString code;
    double total;
    bool paid;
    std::optional<QString> note;
    std::optional<Json> extra;
};

ValuesBenchRow valuesBenchRead(const Json& j) {
    return {ParseUtils::getInt(j["id"]).value_or(0),
            ParseUtils::getString(j["code"]).value_or(QString()),
            ParseUtils::getDouble(j["total"]).value_or(0),
            ParseUtils::getBool(j["paid"]).value_or(false),
            ParseUtils::getString(j["note"]),
            ParseUtils::getMap(j["extra"])};
}

void BM_ParseUtilsLargeAnswer(benchmark::State& state) {
    const std::string text = valuesBenchAnswer(int(state.range(0)));
    for (auto _ : state) {
        const Json answer = Json::parse(text);
        const auto page = PagedList<ValuesBenchRow>::fromJson(answer, valuesBenchRead);
        benchmark::DoNotOptimize(page.items.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * std::int64_t(text.size()));
}
BENCHMARK(BM_ParseUtilsLargeAnswer)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
