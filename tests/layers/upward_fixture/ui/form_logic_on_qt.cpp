// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window logic reaching down into a platform layer and its toolkit: check_layers.sh must
// refuse both.
#include <QLabel>

#include "ui/form1.h"
#include "ui/qt/t_label.h"
