// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One platform layer using another's control: check_layers.sh must refuse it; the toolkit
// include is its own.
#include <QLabel>

#include "ui/form1.h"
#include "ui/win32/label.h"
