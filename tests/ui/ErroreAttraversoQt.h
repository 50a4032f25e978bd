#pragma once

// Qt's Widgets library is built without exception tables: an error thrown from a button's
// handler up to the application's dispatch skips the destructors of Qt's own frames, and the
// few bytes they held (the event's points, a guard pointer's count) stay allocated. The
// program accepts that on the path of a database error. Under the leak checker a test marks
// the action that throws with this, so that only what that action allocates is let go; the
// guard pointers' counts are let go by the suppression in tests/support/main.cpp.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
using ErroreAttraversoQt = __lsan::ScopedDisabler;
#else
struct ErroreAttraversoQt {
    ErroreAttraversoQt() {} // a user-provided constructor: no "unused variable" warning
};
#endif
