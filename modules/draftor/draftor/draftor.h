#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

#include "draftor/draft_box.h"

// Asked of the drafts box before Draftor::init opened it.
class DraftorError : public std::runtime_error {
public:
    DraftorError()
        : std::runtime_error(
              "Draftor box is not open, please call `Draftor.instance.init()` first.") {}
};

// The owner of the drafts box, one for the whole run. The start-up opens the box before any page
// state machine with drafts is made; other code asks whether a page left drafts and deletes them.
class Draftor {
public:
    // Reads the draft stored under a short key of one type, or none.
    using DraftReader = std::function<std::optional<Json>(const QString& key)>;
    using Validator = std::function<bool(const DraftReader&)>;

    static Draftor& instance();

    // Opens the box in `directory`, by default the user's application-support folder (made with
    // its parents when missing). A second call with the box open does nothing.
    void init(const QString& directory = {});
    // Closes the box (tests, and the end of the run).
    void close() { box_.close(); }
    bool isOpen() const { return box_.isOpen(); }
    DraftBox& box() { return box_; }

    // Deletes every draft of `prefix` at once. Throws DraftorError when the box is closed.
    void clearDraft(const QString& prefix);
    // Whether `prefix` has drafts and, with a validator, whether it finds them worth restoring.
    // Throws DraftorError when the box is closed.
    bool checkDraftExists(const QString& prefix, const Validator& validator = {});
    // The short keys of `prefix` with their values (empty when the box is closed).
    std::map<QString, Json> readDrafts(const QString& prefix);

private:
    DraftBox box_;
};
