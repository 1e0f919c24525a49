// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/failure_display.h"

#include <new>

#include "core/exceptions.h"
#include "ui/last_resort.h"

namespace velmor {

void HandleException(platform::Boxes& boxes, std::string_view title) {
  try {
    throw;
  } catch (const EAbort&) {
    // A silent failure: never shown.
  } catch (const Exception& failure) {
    ShowException(boxes, title, failure);
  } catch (const std::bad_alloc&) {
    // Memory exhausted reaches us as the C++ run time's failure.
    ShowException(boxes, title, EOutOfMemory());
  } catch (...) {
    // Not one of our failure objects: the last-resort box, and the program goes on.
    boxes.ShowLastResortBox(LastResortTextForCurrentFailure());
  }
}

void ShowException(platform::Boxes& boxes, std::string_view title, const Exception& failure) {
  boxes.ShowErrorBox(title, ApplyFullStopRule(failure.Message()));
}

}  // namespace velmor
