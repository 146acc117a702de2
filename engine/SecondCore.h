// Whether work split over two threads can run at once here: the platform has threads (a page
// built without them has none) and more than one core.
#pragma once

#include <thread>

inline bool SecondCoreHelps() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return false;
#else
  return std::thread::hardware_concurrency() > 1;
#endif
}
