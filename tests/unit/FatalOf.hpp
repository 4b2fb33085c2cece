#pragma once
#include <string>

#include "core/ModFatal.hpp"

// The message of the fatal error that f raises, or "" when it raises none.
template <class F>
std::string fatalOf(F f) {
  try {
    f();
  } catch (const ModFatal::Fatal& e) {
    return e.message;
  }
  return "";
}
