// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// SIGTERM (log-off, shutdown, the session manager's end, kill) and SIGHUP (the terminal
// closing) end the program silently through Halt with exit code 0.
//
// The signal handler (os/system.h) only writes one byte into a pipe; the message loop reads
// it through a socket notifier and ends the program there, on the program's one thread.
#pragma once

#include <QObject>

namespace velmor {

// Installs the handler. Called before the application object exists, so that a signal that
// arrives during start-up is kept until the loop runs.
void InstallTerminationSignal();

// Lets the message loop act on the signal; `owner` is an object of the loop's thread.
void ConnectTerminationSignal(QObject* owner);

}  // namespace velmor
