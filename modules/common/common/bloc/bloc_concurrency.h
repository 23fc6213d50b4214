#pragma once

// What a state machine does with an event that arrives while earlier events are still being
// handled. Each handler registration carries one.
//
// - inOrder (what a registration gets when it names none): every such registration of the state
//   machine shares one queue, so its events are handled one at a time, in arrival order, whatever
//   their type.
// - sequential: the same, but the queue belongs to this registration alone.
// - concurrent: every event starts at once; their handlers run side by side.
// - droppable: an event that arrives while this registration's handler is still running is
//   dropped.
// - restartable: a new event cancels the running handler of this registration (what it emits
//   afterwards is dropped) and starts at once.
class EventTransformer {
public:
    enum class Kind { inOrder, sequential, concurrent, droppable, restartable };

    constexpr EventTransformer() = default;
    constexpr explicit EventTransformer(Kind kind) : kind_(kind) {}
    constexpr Kind kind() const { return kind_; }
    constexpr bool operator==(const EventTransformer&) const = default;

private:
    Kind kind_ = Kind::inOrder;
};

// The transformers the pages' state machines name.
class BlocConcurrency {
public:
    static constexpr EventTransformer restartable() {
        return EventTransformer(EventTransformer::Kind::restartable);
    }
    static constexpr EventTransformer droppable() {
        return EventTransformer(EventTransformer::Kind::droppable);
    }
    static constexpr EventTransformer sequential() {
        return EventTransformer(EventTransformer::Kind::sequential);
    }
    static constexpr EventTransformer concurrent() {
        return EventTransformer(EventTransformer::Kind::concurrent);
    }
};
