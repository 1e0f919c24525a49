// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form1.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "command/solve_command.h"
#include "core/exceptions.h"
#include "core/texts.h"
#include "ui/layout_rules.h"

namespace velmor {

// Builds the main window from the layout table and carries out its three button commands. Loading
// creates one control per table row, ties each button to its handler through this name table, and
// then looks up by name the controls that the commands use. The commands reach the window only
// through those pointers, so loading has to finish before a click can be handled. Solving and
// clearing share the stored solver values.
const std::array<Form1Logic::NamedHandler, 3> Form1Logic::kClickHandlers = {{
    {"Button1Click", &Form1Logic::Button1Click},
    {"Button2Click", &Form1Logic::Button2Click},
    {"Button3Click", &Form1Logic::Button3Click},
}};

namespace {

// The layout does not fit the class: the stored layout cannot be loaded.
[[noreturn]] void LayoutDoesNotFit() { throw Exception(ComposeMessage(messages::kResourceNotFound, "TForm1")); }

// Turns a control's name into its place in controls_, which is filled in the table's order. The
// subtraction relies on FindRow pointing into kControls itself. An unknown name ends the loading
// with the layout failure.
std::size_t RowIndex(std::string_view name) {
  const form1_layout::ControlRow* row = form1_layout::FindRow(name);
  if (!row) LayoutDoesNotFit();
  return static_cast<std::size_t>(row - form1_layout::kControls.data());
}

}  // namespace

Form1Logic::Form1Logic(platform::Program& program) : program_(program) {}

void Form1Logic::LoadLayout(platform::Form& form, const platform::Measuring& measuring) {
  form.SetTitle(form1_layout::kTitle);
  form.SetOuterBounds(form1_layout::kOuterBounds);
  // The window font follows the screen's density; where its text height then differs from
  // the design's 13 pixels, every control is scaled by the same ratio.
  const LayoutScale scale = ScaleForScreen(measuring);
  form.SetFont(scale.windowFont);

  // Tab stops are collected as pairs of order number and control, because the table's rows need
  // not stand in tab order.
  std::vector<std::pair<int, platform::Control*>> tabStops;
  for (std::size_t i = 0; i < form1_layout::kControls.size(); ++i) {
    const form1_layout::ControlRow& row = form1_layout::kControls[i];
    const platform::ControlSpec planned = PlaceControl(row, scale, measuring);
    platform::Control* control = nullptr;
    switch (row.kind) {
      case form1_layout::ControlKind::Label:
        control = &form.CreateLabel(planned);
        break;
      case form1_layout::ControlKind::Edit:
        control = &form.CreateEdit(planned);
        break;
      case form1_layout::ControlKind::Button: {
        // The names are compared exactly. An unmatched one throws while the window is only partly
        // built, before the pointers used by the commands are set.
        const auto named = std::find_if(kClickHandlers.begin(), kClickHandlers.end(),
                                        [&](const NamedHandler& h) { return h.name == row.clickHandler; });
        if (named == kClickHandlers.end()) LayoutDoesNotFit();
        const ClickHandler handler = named->handler;
        // The callback keeps a pointer to this object, so the object must outlive the form's
        // buttons and stay at its address; the class cannot be copied.
        control = &form.CreateButton(planned, [this, handler] { (this->*handler)(); });
        break;
      }
    }
    controls_[i] = control;
    if (row.tabOrder != form1_layout::kNoTabStop) tabStops.emplace_back(row.tabOrder, control);
  }

  // These casts are unchecked: each name must belong to a row of the matching kind, so changing a
  // row's kind in the table means changing the cast here too.
  Edit1 = static_cast<platform::Edit*>(controls_[RowIndex("Edit1")]);
  Edit2 = static_cast<platform::Edit*>(controls_[RowIndex("Edit2")]);
  Edit3 = static_cast<platform::Edit*>(controls_[RowIndex("Edit3")]);
  Label12 = static_cast<platform::Label*>(controls_[RowIndex("Label12")]);
  Label13 = static_cast<platform::Label*>(controls_[RowIndex("Label13")]);
  Label14 = static_cast<platform::Label*>(controls_[RowIndex("Label14")]);
  Label15 = static_cast<platform::Label*>(controls_[RowIndex("Label15")]);

  for (const form1_layout::CaptionOf& caption : form1_layout::kCaptions) {
    // The checked cast gives null for a row that is no label, and that pair is then skipped,
    // whereas a name missing from the table still throws in RowIndex.
    auto* label = dynamic_cast<platform::Label*>(controls_[RowIndex(caption.label)]);
    platform::Control* field = controls_[RowIndex(caption.field)];
    if (label && field) form.SetLabelFor(*label, *field);
  }

  // Sorts by order number alone; with stops numbered 2, 0, 1 the controls are handed over as 0, 1,
  // 2.
  std::sort(tabStops.begin(), tabStops.end(),
            [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<platform::Control*> order;
  for (const auto& stop : tabStops) order.push_back(stop.second);
  form.SetTabOrder(order);
}

void Form1Logic::Button1Click() {
  // The labels are written only after this call returns, so a failure thrown from it leaves the
  // results on screen as they were.
  const SolveCommandResult result = RunSolveCommand(Edit1->Text(), Edit2->Text(), Edit3->Text(), values_);
  if (result.kind == SolveCommandResult::Kind::Hint) {
    program_.GetBoxes().ShowMessage(result.hint);
    Edit1->SetText(command_texts::kErrorMark);
    return;
  }
  // For NoRealRoot both roots are empty: no roots of an earlier equation stay on screen.
  Label13->SetCaption(result.x1);
  Label14->SetCaption(result.x2);
  Label15->SetCaption(result.verdict);
  Label12->SetCaption(result.discriminant);
}

void Form1Logic::Button2Click() {
  Edit1->SetText("");
  Edit2->SetText("");
  Edit3->SetText("");
  // The stored values are cleared along with the fields, since the next solve is handed the same
  // record.
  ResetSolverValues(values_);
  Label12->SetCaption("");
  Label13->SetCaption("");
  Label14->SetCaption("");
  Label15->SetCaption("");
}

void Form1Logic::Button3Click() { program_.Halt(0); }

}  // namespace velmor
