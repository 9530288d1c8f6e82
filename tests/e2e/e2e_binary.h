#pragma once
// The program under test: VQX_BINARY when set, else the one this build made.

#include <cstdlib>
#include <string>

namespace vqx::e2e {

inline std::string programPath() {
  const char* fromEnv = std::getenv("VQX_BINARY");
  return fromEnv != nullptr && *fromEnv != '\0' ? fromEnv : VQX_BINARY_PATH;
}

}  // namespace vqx::e2e
