#pragma once

#include <gtest/gtest.h>

// The WebAssembly build runs single-threaded (a page needs no cross-origin isolation that
// way), so a test that starts a thread is skipped there; every other build runs it.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define PLECTARO_SKIP_WITHOUT_THREADS() GTEST_SKIP() << "this build has no threads"
#else
#define PLECTARO_SKIP_WITHOUT_THREADS() static_cast<void>(0)
#endif
