/*
 * Ends the process with an exit code, first destroying the application's components, then the
 * application object itself.
 */
#include "ui/halt.h"

#include <cstdio>
#include <cstdlib>

#include "ui/t_application.h"

namespace velmor {

void Halt(int exitCode) {
  if (Application) {
    Application->DestroyComponents();
    delete Application;
    Application = nullptr;
  }
  std::fflush(nullptr);
  std::exit(exitCode);
}

}  // namespace velmor
