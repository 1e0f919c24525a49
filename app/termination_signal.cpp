// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/termination_signal.h"

#include <QSocketNotifier>

#include "os/system.h"
#include "ui/qt/halt.h"

namespace velmor {
namespace {

// What becomes readable when the request arrives (os/system.h).
os::File terminationRequest = os::kNoFile;

}  // namespace

void InstallTerminationSignal() { terminationRequest = os::WatchTerminationRequest(); }

void ConnectTerminationSignal(QObject* owner) {
  if (terminationRequest == os::kNoFile) return;
  auto* notifier = new QSocketNotifier(static_cast<qintptr>(terminationRequest), QSocketNotifier::Read, owner);
  QObject::connect(notifier, &QSocketNotifier::activated, owner, [] { Halt(0); });
}

}  // namespace velmor
