#include "network/models/rule_event_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<RuleEventExceptionTableResponse>&
ruleEventExceptionTableResponseTable() {
    using M = RuleEventExceptionTableResponse;
    static const auto table = model_kit::ModelTable<M>("RuleEventExceptionTableResponse")
                                  .integer("id", &M::id)
                                  .integer("area_id", &M::areaId)
                                  .text("area_name", &M::areaName)
                                  .text("name", &M::name);
    return table;
}

const model_kit::ModelTable<RuleEventExceptionResponse>& ruleEventExceptionResponseTable() {
    using M = RuleEventExceptionResponse;
    static const auto table = model_kit::ModelTable<M>("RuleEventExceptionResponse")
                                  .integer("id", &M::id)
                                  .text("dtstart", &M::dtstart)
                                  .text("dtend", &M::dtend)
                                  .text("original_dtstart", &M::originalDtstart)
                                  .list<RuleEventExceptionTableResponse>("tables", &M::tables);
    return table;
}

const model_kit::ModelTable<RuleEventCancellationResponse>& ruleEventCancellationResponseTable() {
    using M = RuleEventCancellationResponse;
    static const auto table = model_kit::ModelTable<M>("RuleEventCancellationResponse")
                                  .text("original_dtstart", &M::originalDtstart);
    return table;
}

const model_kit::ModelTable<RuleEventResponse>& ruleEventResponseTable() {
    using M = RuleEventResponse;
    static const auto table =
        model_kit::ModelTable<M>("RuleEventResponse")
            .text("dtstart", &M::dtstart)
            .text("dtend", &M::dtend)
            .text("rrule_freq", &M::rruleFreq)
            .text("rrule_until", &M::rruleUntil)
            .integer("rrule_count", &M::rruleCount)
            .integer("rrule_interval", &M::rruleInterval)
            .text("rrule_byday", &M::rruleByday)
            .text("rrule_bymonthday", &M::rruleBymonthday)
            .list<RuleEventExceptionResponse>("exceptions", &M::exceptions)
            .list<RuleEventCancellationResponse>("cancellations", &M::cancellations);
    return table;
}

}  // namespace

RuleEventExceptionTableResponse RuleEventExceptionTableResponse::fromJson(const Json& json) {
    return ruleEventExceptionTableResponseTable().read(json);
}

RuleEventExceptionResponse RuleEventExceptionResponse::fromJson(const Json& json) {
    return ruleEventExceptionResponseTable().read(json);
}

RuleEventCancellationResponse RuleEventCancellationResponse::fromJson(const Json& json) {
    return ruleEventCancellationResponseTable().read(json);
}

RuleEventResponse RuleEventResponse::fromJson(const Json& json) {
    return ruleEventResponseTable().read(json);
}
