#pragma once

#include <stdexcept>
#include <string>

namespace store {

// Any failure of the object store: the database cannot be opened, its model does not match the
// program's, a statement fails, or an operation is given an object it cannot store.
class StoreException : public std::runtime_error {
public:
    explicit StoreException(const std::string& message) : std::runtime_error(message) {}
};

// The database was made with a model that does not fit the program's (another uid under the same
// id, or ids the program does not know). Opening is refused so that no data is misread.
class ModelMismatchException : public StoreException {
public:
    using StoreException::StoreException;
};

}  // namespace store
