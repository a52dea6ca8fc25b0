#pragma once
// The engine's small family of raised errors. "Raises an error" in a description
// means throwing one of these with the exact message; data errors are logged instead.

#include <stdexcept>
#include <string>

namespace engine {

// Base of every error the engine and the library raise on purpose.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The operation is not valid for the object's current state or for its type.
class InvalidOperation : public Error {
public:
    using Error::Error;
};

// An empty (or destroyed) reference was used where an object is required.
class NullReference : public Error {
public:
    using Error::Error;
};

// An index lies outside the bounds of a collection.
class IndexOutOfRange : public Error {
public:
    using Error::Error;
};

// A key was looked up that the collection does not hold.
class KeyNotFound : public Error {
public:
    using Error::Error;
};

// A value was read or stored as a type it does not have.
class InvalidCast : public Error {
public:
    using Error::Error;
};

}  // namespace engine
