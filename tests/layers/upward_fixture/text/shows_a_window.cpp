// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A text source that includes the toolkit: check_layers.sh must refuse it.
#include <QWidget>

#include "core/extended.h"
