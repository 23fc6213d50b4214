#pragma once

#include <QString>
#include <stdexcept>

// An order, order line or one of their records could not be built from the data given: a
// required key is missing or unreadable, the text is no JSON object, or the payload is deeper or
// larger than any real order. The data is refused whole; nothing half-read is kept.
class EntityFormatError : public std::runtime_error {
public:
    explicit EntityFormatError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
};

// A writer was asked to change a JSON record kept in a text field whose current text cannot be
// read. Overwriting it would silently drop what it holds, so the text is left as it is.
//
// Where it is caught: the order writers are called only inside the order use cases (domain), in
// the step that reads, changes and stores the order. The use case's boundary catches every
// exception of that step and turns it into a `Failure` through `ErrorHandler::handle` (logged,
// the default failure text), so the order screens and checkout get a Failure to show and the
// stored order stays as it was. No page, bloc or slot calls a writer directly; the
// "Uncaught exception" guard of slots and coroutine roots is only the last resort.
class EmbeddedRecordError : public std::runtime_error {
public:
    explicit EmbeddedRecordError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
};

// Bounds on what the order readers accept from handhelds, the server and stored drafts. They are
// far above any real order and only keep a hostile or broken payload from exhausting memory or
// the stack.
namespace OrderDataLimits {
inline constexpr qsizetype kMaxJsonTextBytes = 16 * 1024 * 1024;
inline constexpr int kMaxJsonDepth = 64;
inline constexpr int kMaxLinesPerOrder = 10000;
inline constexpr int kMaxComboDepth = 8;
inline constexpr int kMaxNestedOptionDepth = 8;
}  // namespace OrderDataLimits
