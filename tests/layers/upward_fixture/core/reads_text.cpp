// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A core source that reaches up into text/: check_layers.sh must refuse it.
#include "core/extended.h"
#include "text/format_float.h"
