/*
 * Defines a tree of exception types rooted at Exception, in which the base of each type decides
 * which broader handlers also catch it. The types differ only in name and place in the tree: each
 * carries just a message. A macro stamps out all of them except the root and is undefined at the
 * end.
 */
#pragma once

#include <stdexcept>
#include <string>

namespace System {

// The error kinds the game's code raises and catches by kind. Every one is a std::runtime_error,
// so code that only cares that something failed catches that.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    // Returns a copy, so the text stays valid after the exception is gone.
    std::string Message() const { return what(); }
};

// The base must already be declared, so a parent's line has to come before its children's. The
// semicolon after each use ends the class definition.
#define BRISEVALE_EXCEPTION(Name, Base)                                                                      \
    class Name : public Base {                                                                               \
    public:                                                                                                  \
        explicit Name(const std::string& message) : Base(message) {}                                         \
    }

BRISEVALE_EXCEPTION(SystemException, Exception);
BRISEVALE_EXCEPTION(ArgumentException, SystemException);
BRISEVALE_EXCEPTION(ArgumentNullException, ArgumentException);
BRISEVALE_EXCEPTION(ArgumentOutOfRangeException, ArgumentException);
BRISEVALE_EXCEPTION(InvalidOperationException, SystemException);
// A handler for InvalidOperationException also catches this one, so a handler meant for disposed
// objects alone must come first.
BRISEVALE_EXCEPTION(ObjectDisposedException, InvalidOperationException);
BRISEVALE_EXCEPTION(NotSupportedException, SystemException);
BRISEVALE_EXCEPTION(NotImplementedException, SystemException);
BRISEVALE_EXCEPTION(InvalidCastException, SystemException);
BRISEVALE_EXCEPTION(KeyNotFoundException, SystemException);
BRISEVALE_EXCEPTION(FormatException, SystemException);
BRISEVALE_EXCEPTION(ArithmeticException, SystemException);
BRISEVALE_EXCEPTION(OverflowException, ArithmeticException);
BRISEVALE_EXCEPTION(DivideByZeroException, ArithmeticException);
BRISEVALE_EXCEPTION(NullReferenceException, SystemException);
BRISEVALE_EXCEPTION(IndexOutOfRangeException, SystemException);
BRISEVALE_EXCEPTION(TimeoutException, SystemException);
BRISEVALE_EXCEPTION(OperationCanceledException, SystemException);
BRISEVALE_EXCEPTION(IOException, SystemException);
BRISEVALE_EXCEPTION(FileNotFoundException, IOException);
BRISEVALE_EXCEPTION(DirectoryNotFoundException, IOException);
BRISEVALE_EXCEPTION(UnauthorizedAccessException, SystemException);

#undef BRISEVALE_EXCEPTION

} // namespace System
