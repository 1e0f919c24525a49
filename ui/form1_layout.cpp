// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form1_layout.h"

namespace velmor::form1_layout {

// Compares names exactly, case included: "Edit3" gives the row at index 7, "edit3" gives nullptr.
// The pointer leads into kControls itself and not to a copy, so it stays valid as long as the
// table does, and RowIndex in ui/form1.cpp can turn it into an index.
const ControlRow* FindRow(std::string_view name) {
  // The row must be taken by reference: the address of a copy would dangle as soon as the function
  // returned. The search stops at the first match, so of two rows with one name the later could
  // not be found; names in the table have to stay distinct.
  for (const ControlRow& row : kControls)
    if (row.name == name) return &row;
  // An unknown name is no failure here; the caller decides. RowIndex turns it into the exception
  // that stops LoadLayout.
  return nullptr;
}

}  // namespace velmor::form1_layout
