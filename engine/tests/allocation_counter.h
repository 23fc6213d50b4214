#pragma once

#include <cstddef>

// The bytes this test program has asked of operator new so far. Reserving memory costs only
// address space until it is touched, so a runaway reservation shows here and nowhere else.
size_t engineTestBytesRequested();
