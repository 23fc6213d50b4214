#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>

#include <QCoro/QCoroTask>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/bloc/bloc.h"
#include "common/bloc/bloc_event_tracker_mixin.h"
#include "common/bloc/bloc_provider.h"
#include "common/completer.h"

namespace {

struct Work {
    int n;
};
struct Other {
    int n;
};
struct Set {
    int value;
};
struct Fail {
    bool afterAwait;
};

// The processingChanged values a state machine sent.
struct ProcessingLog {
    explicit ProcessingLog(BlocBase& bloc) {
        QObject::connect(&bloc, &BlocBase::processingChanged,
                         [this](bool processing) { values.push_back(processing); });
    }
    std::vector<bool> values;
};

void drainBlocEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each Work{n} handler logs its start, waits for gate n, emits n and logs its end.
class GatedBloc : public Bloc<int> {
public:
    explicit GatedBloc(std::optional<EventTransformer> transformer) : Bloc<int>(0) {
        on<Work>(
            [this](const Work& work, Emitter<int>& emitter) -> QCoro::Task<void> {
                log.push_back("start " + std::to_string(work.n));
                co_await gates[work.n].future();
                emitter(work.n);
                log.push_back("end " + std::to_string(work.n));
            },
            transformer);
        on<Other>([this](const Other& other, Emitter<int>& emitter) -> QCoro::Task<void> {
            log.push_back("start other " + std::to_string(other.n));
            co_await gates[other.n].future();
            emitter(other.n);
            log.push_back("end other " + std::to_string(other.n));
        });
        on<Set>(&GatedBloc::onSet);
        on<Fail>([this](const Fail& fail, Emitter<int>&) -> QCoro::Task<void> {
            if (fail.afterAwait) co_await gates[99].future();
            throw std::runtime_error("handler failed");
        });
        listen(this, [this](int state) { states.push_back(state); });
    }

    void release(int n) { gates[n].tryComplete(); }
    void onSet(const Set& set, Emitter<int>& emitter) { emitter(set.value); }

    std::vector<std::string> log;
    std::vector<int> states;
    std::vector<std::string> errors;
    std::map<int, Completer<void>> gates;

protected:
    void onError(std::exception_ptr error) override {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            errors.push_back(e.what());
        }
    }
};

struct TransformerCase {
    const char* name;
    std::optional<EventTransformer> transformer;
    std::vector<std::string> log;
    std::vector<int> states;
};
void PrintTo(const TransformerCase& c, std::ostream* os) {
    *os << c.name;
}

class BlocTransformerTest : public ::testing::TestWithParam<TransformerCase> {};

// Three events arrive while the first is still running; the gates then open last to first.
TEST_P(BlocTransformerTest, HandlesThreeOverlappingEventsAsItsTransformerSays) {
    const TransformerCase& c = GetParam();
    GatedBloc bloc(c.transformer);
    bloc.add(Work{1});
    bloc.add(Work{2});
    bloc.add(Work{3});
    drainBlocEvents();
    for (int n : {3, 2, 1}) {
        bloc.release(n);
        drainBlocEvents();
    }
    EXPECT_EQ(bloc.log, c.log);
    EXPECT_EQ(bloc.states, c.states);
    EXPECT_EQ(bloc.activeCount(), 0);
    EXPECT_FALSE(bloc.isProcessing());
}

INSTANTIATE_TEST_SUITE_P(
    Transformers, BlocTransformerTest,
    ::testing::Values(TransformerCase{"inOrderByDefault",
                                      std::nullopt,
                                      {"start 1", "end 1", "start 2", "end 2", "start 3", "end 3"},
                                      {1, 2, 3}},
                      TransformerCase{"sequential",
                                      BlocConcurrency::sequential(),
                                      {"start 1", "end 1", "start 2", "end 2", "start 3", "end 3"},
                                      {1, 2, 3}},
                      TransformerCase{"concurrent",
                                      BlocConcurrency::concurrent(),
                                      {"start 1", "start 2", "start 3", "end 3", "end 2", "end 1"},
                                      {3, 2, 1}},
                      // Events that arrive while the first runs are dropped: one run.
                      TransformerCase{
                          "droppable", BlocConcurrency::droppable(), {"start 1", "end 1"}, {1}},
                      // Every new event cancels the running one: the cancelled handlers still
                      // finish, but what they emit is gone.
                      TransformerCase{"restartable",
                                      BlocConcurrency::restartable(),
                                      {"start 1", "start 2", "start 3", "end 3", "end 2", "end 1"},
                                      {3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Bloc, DroppableRunsAgainOnceTheRunningHandlerFinished) {
    GatedBloc bloc(BlocConcurrency::droppable());
    bloc.add(Work{1});
    bloc.add(Work{2});
    drainBlocEvents();
    bloc.release(1);
    bloc.add(Work{3});
    drainBlocEvents();
    bloc.release(3);
    EXPECT_EQ(bloc.log, (std::vector<std::string>{"start 1", "end 1", "start 3", "end 3"}));
    EXPECT_EQ(bloc.states, (std::vector<int>{1, 3}));
}

TEST(Bloc, DefaultRegistrationsShareOneQueueAcrossEventTypes) {
    GatedBloc bloc(std::nullopt);
    bloc.add(Other{7});
    bloc.add(Work{1});
    drainBlocEvents();
    bloc.release(1);  // Work{1} must still wait for Other{7}
    drainBlocEvents();
    EXPECT_EQ(bloc.log, (std::vector<std::string>{"start other 7"}));
    bloc.release(7);
    EXPECT_EQ(bloc.log,
              (std::vector<std::string>{"start other 7", "end other 7", "start 1", "end 1"}));
    EXPECT_EQ(bloc.states, (std::vector<int>{7, 1}));
}

TEST(Bloc, NothingIsEmittedOrStartedAfterClose) {
    GatedBloc bloc(std::nullopt);
    ProcessingLog processing(bloc);
    bloc.add(Work{1});
    bloc.add(Work{2});
    drainBlocEvents();
    ASSERT_EQ(bloc.activeCount(), 1);

    bloc.close();
    EXPECT_TRUE(bloc.isClosed());
    EXPECT_EQ(bloc.activeCount(), 0);
    EXPECT_EQ(processing.values, (std::vector<bool>{true, false}));

    bloc.release(1);  // the late result of the running handler
    bloc.release(2);
    bloc.add(Work{3});
    bloc.release(3);
    drainBlocEvents();
    EXPECT_EQ(bloc.log, (std::vector<std::string>{"start 1", "end 1"}));
    EXPECT_TRUE(bloc.states.empty());
    EXPECT_EQ(processing.values.size(), 2u);  // the late end changes nothing
}

TEST(Bloc, TracksEventsInProgressAndReportsProcessingOncePerBusyPeriod) {
    GatedBloc bloc(BlocConcurrency::concurrent());
    ProcessingLog processing(bloc);
    bloc.add(Work{1});
    bloc.add(Work{2});
    drainBlocEvents();
    EXPECT_EQ(bloc.activeCount(), 2);
    EXPECT_EQ(bloc.activeCountOf<Work>(), 2);
    bloc.release(1);
    EXPECT_EQ(bloc.activeCount(), 1);
    bloc.release(2);
    EXPECT_EQ(bloc.activeCount(), 0);
    EXPECT_EQ(bloc.activeCountOf<Work>(), 0);
    EXPECT_EQ(processing.values, (std::vector<bool>{true, false}));
}

// A tracked machine's registrations without a transformer run side by side: the second event
// starts while the first still waits, and processing is reported once for the busy period.
TEST(Bloc, ATrackedMachineHandlesUnnamedRegistrationsConcurrently) {
    class TrackedBloc : public BlocEventTrackerMixin<int> {
    public:
        TrackedBloc() : BlocEventTrackerMixin<int>(0) {
            on<Work>([this](const Work& work, Emitter<int>& emitter) -> QCoro::Task<void> {
                log.push_back("start " + std::to_string(work.n));
                co_await gates[work.n].future();
                emitter(work.n);
                log.push_back("end " + std::to_string(work.n));
            });
        }
        std::vector<std::string> log;
        std::map<int, Completer<void>> gates;
    };
    TrackedBloc bloc;
    ProcessingLog processing(bloc);
    bloc.add(Work{1});
    bloc.add(Work{2});
    drainBlocEvents();
    EXPECT_EQ(bloc.log, (std::vector<std::string>{"start 1", "start 2"}));
    EXPECT_EQ(bloc.activeCount(), 2);
    bloc.gates[2].tryComplete();
    bloc.gates[1].tryComplete();
    EXPECT_EQ(bloc.log, (std::vector<std::string>{"start 1", "start 2", "end 2", "end 1"}));
    EXPECT_EQ(bloc.state(), 1);
    EXPECT_EQ(processing.values, (std::vector<bool>{true, false}));
}

TEST(Bloc, AFailingHandlerIsReportedAndUncounted) {
    for (const bool afterAwait : {false, true}) {
        SCOPED_TRACE(afterAwait ? "fails after a wait" : "fails at once");
        GatedBloc bloc(std::nullopt);
        ProcessingLog processing(bloc);
        bloc.add(Fail{afterAwait});
        bloc.add(Set{5});
        drainBlocEvents();
        bloc.release(99);
        drainBlocEvents();
        EXPECT_EQ(bloc.errors, (std::vector<std::string>{"handler failed"}));
        EXPECT_EQ(bloc.activeCount(), 0);
        EXPECT_EQ(bloc.states, (std::vector<int>{5}));  // the queue goes on after the failure
        EXPECT_EQ(processing.values, (std::vector<bool>{true, false, true, false}));
    }
}

TEST(Bloc, AnEqualStateIsNotEmittedAgain) {
    GatedBloc bloc(std::nullopt);
    for (int value : {4, 4, 5, 5, 4}) bloc.add(Set{value});
    drainBlocEvents();
    EXPECT_EQ(bloc.states, (std::vector<int>{4, 5, 4}));
    EXPECT_EQ(bloc.state(), 4);
}

TEST(Bloc, CloseAndDeleteLaterWaitsForTheRunningHandler) {
    QPointer<GatedBloc> bloc = new GatedBloc(std::nullopt);
    bloc->add(Work{1});
    drainBlocEvents();
    bloc->closeAndDeleteLater();
    drainBlocEvents();
    ASSERT_FALSE(bloc.isNull());  // its handler still runs inside it
    bloc->release(1);
    drainBlocEvents();
    EXPECT_TRUE(bloc.isNull());
}

// A provided state machine is found from below the subtree that provides it, the nearest one
// first, and nowhere else; the subtree closes one it owns when it goes and leaves a borrowed one.
TEST(BlocProvider, ReadsTheNearestProvidedMachineAndClosesOnlyAnOwnedOne) {
    auto* owned = new GatedBloc(std::nullopt);
    GatedBloc borrowed(std::nullopt);
    QPointer<GatedBloc> ownedAlive(owned);
    {
        QObject page;
        auto* panel = new QObject(&page);
        auto* view = new QObject(panel);
        QObject elsewhere;
        BlocUtils::provider(&page, &borrowed, false);
        BlocUtils::provider(panel, owned, true);
        EXPECT_EQ(readOrNull<GatedBloc>(view), owned);
        EXPECT_EQ(readOrNull<GatedBloc>(&page), &borrowed);
        EXPECT_EQ(readOrNull<BlocBase>(view), owned);
        EXPECT_EQ(readOrNull<GatedBloc>(&elsewhere), nullptr);
        EXPECT_EQ(readOrNull<GatedBloc>(nullptr), nullptr);
    }
    drainBlocEvents();
    EXPECT_TRUE(ownedAlive.isNull());
    EXPECT_FALSE(borrowed.isClosed());
}

}  // namespace
