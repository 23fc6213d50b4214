#pragma once

#include <functional>

namespace QCoro {
template <typename T>
class Task;
}

namespace store {

class Store;

// Runs `write` on a worker thread over a connection of its own to the store's database
// (Store::openConnection), so a write that takes long (a catalogue of tens of thousands of
// products) never holds up the UI thread; readers on the UI thread see the old rows until the
// write commits. `write` gets that connection and must use nothing else of the store; whatever
// it captures is used on the worker only. An exception it throws comes back to the awaiting
// caller. After the write the UI thread's store looks for the commit at once, so its watchers
// hear of it without waiting for their poll.
QCoro::Task<void> writeInBackground(Store& store, std::function<void(Store&)> write);

}  // namespace store
