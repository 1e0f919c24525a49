// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window logic on a fake platform: the window it builds from the layout table, on the
// design screen and on a denser one, and the commands of its buttons with their state rules.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/exceptions.h"
#include "core/real6.h"
#include "core/texts.h"
#include "fake_platform.h"
#include "text/number_settings.h"
#include "ui/form1.h"
#include "ui/form1_layout.h"
#include "ui/layout_rules.h"
#include "ui/scaling.h"

namespace velmor {
namespace {

using form1_layout::ControlKind;
using form1_layout::kControls;
using test::FakeButton;
using test::FakeControl;
using test::FakeEdit;
using test::FakeForm;
using test::FakeLabel;
using test::FakeMeasuring;
using test::FakeProgram;
using test::ProgramEnded;
using test::ShownBox;

class Form1LogicTest : public ::testing::Test {
 protected:
  explicit Form1LogicTest(int pixelsPerInch = 96) : measuring(pixelsPerInch), form(measuring), logic(program) {}
  void SetUp() override {
    savedSeparator = DecimalSeparator;
    DecimalSeparator = '.';
    logic.LoadLayout(form, measuring);
  }
  void TearDown() override { DecimalSeparator = savedSeparator; }

  FakeControl& Control(std::string_view name) {
    FakeControl* control = form.Find(name);
    EXPECT_NE(control, nullptr) << name;
    return *control;
  }
  std::string& Text(std::string_view name) { return Control(name).text; }
  void Click(std::string_view button) { form.Find<FakeButton>(button)->click(); }
  void Solve(std::string_view a, std::string_view b, std::string_view c) {
    Text("Edit1") = a;
    Text("Edit2") = b;
    Text("Edit3") = c;
    Click("Button1");
  }
  std::vector<std::string> Results() {
    return {Text("Label12"), Text("Label13"), Text("Label14"), Text("Label15")};
  }

  char savedSeparator = '.';
  FakeMeasuring measuring;
  FakeForm form;
  FakeProgram program;
  Form1Logic logic;
};

TEST_F(Form1LogicTest, BuildsEveryRowOfTheTableInItsOrderAsAControlOfItsKind) {
  ASSERT_EQ(form.controls.size(), kControls.size());
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    const form1_layout::ControlRow& row = kControls[i];
    auto* made = dynamic_cast<FakeControl*>(form.controls[i].get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->planned.row, &row);
    switch (row.kind) {
      case ControlKind::Label:
        EXPECT_NE(dynamic_cast<FakeLabel*>(made), nullptr) << row.name;
        break;
      case ControlKind::Edit:
        EXPECT_NE(dynamic_cast<FakeEdit*>(made), nullptr) << row.name;
        break;
      case ControlKind::Button:
        EXPECT_NE(dynamic_cast<FakeButton*>(made), nullptr) << row.name;
        break;
    }
    EXPECT_EQ(made->text, row.text) << row.name;
  }
  EXPECT_EQ(form.title, window_texts::kTitle);
  EXPECT_EQ(form.outerBounds, (Rect{200, 108, 544, 375}));
  // The commands' controls are the ones of those names.
  EXPECT_EQ(logic.Edit1, static_cast<platform::Edit*>(form.Find<FakeEdit>("Edit1")));
  EXPECT_EQ(logic.Edit3, static_cast<platform::Edit*>(form.Find<FakeEdit>("Edit3")));
  EXPECT_EQ(logic.Label12, static_cast<platform::Label*>(form.Find<FakeLabel>("Label12")));
  EXPECT_EQ(logic.Label15, static_cast<platform::Label*>(form.Find<FakeLabel>("Label15")));
}

TEST_F(Form1LogicTest, OnTheDesignScreenControlsLieWhereTheTableSays) {
  EXPECT_EQ(form.font, (FontSpec{kLayoutFontFace, 11, false}));
  for (const form1_layout::ControlRow& row : kControls) {
    const FakeControl& made = Control(row.name);
    EXPECT_EQ(made.bounds.TopLeft(), (Point{row.left, row.top})) << row.name;
    switch (row.kind) {
      case ControlKind::Button:
        EXPECT_EQ(made.bounds, row.Bounds()) << row.name;
        break;
      case ControlKind::Edit:
        // The font's line height (13) plus 8.
        EXPECT_EQ(made.bounds.Extent(), (Size{row.width, 21})) << row.name;
        break;
      case ControlKind::Label: {
        // Sized to the text; an empty result to one space, 6 × 13 in the fake font.
        const std::string_view measured = row.text.empty() ? " " : row.text;
        EXPECT_EQ(made.bounds.Extent(), measuring.TextExtent(made.planned.font, measured)) << row.name;
        break;
      }
    }
  }
  EXPECT_EQ(Control("Label1").planned.font, (FontSpec{kLayoutFontFace, 13, true}));
  EXPECT_EQ(Control("Label8").planned.font, (FontSpec{kLayoutFontFace, 11, true}));
  EXPECT_TRUE(Control("Label8").planned.ownFont);
  EXPECT_EQ(Control("Label12").planned.font, form.font);
  EXPECT_FALSE(Control("Label12").planned.ownFont);
  EXPECT_EQ(Control("Button1").planned.font, form.font);
}

TEST_F(Form1LogicTest, TabOrderCaptionsAndClickHandlersFollowTheTable) {
  EXPECT_EQ(form.tabOrder, (std::vector<std::string>{"Edit1", "Edit2", "Edit3", "Button1", "Button2", "Button3"}));
  EXPECT_EQ(form.labelFor, (std::vector<std::pair<std::string, std::string>>{
                               {"Label2", "Edit1"}, {"Label4", "Edit2"}, {"Label6", "Edit3"}}));
  // Every button's handler name is one the window knows; labels and edits have none.
  for (const form1_layout::ControlRow& row : kControls) {
    const bool known = std::any_of(Form1Logic::kClickHandlers.begin(), Form1Logic::kClickHandlers.end(),
                                   [&](const auto& h) { return h.name == row.clickHandler; });
    EXPECT_EQ(known, row.kind == ControlKind::Button) << row.name;
  }
}

// On a screen of 144 pixels per inch the window font is 17 pixels, its text height 19 in the
// fake font instead of 13: every edge is scaled by 19/13 on its own, own fonts by the same
// ratio, and edits take their height from their font.
class Form1LogicDenseScreenTest : public Form1LogicTest {
 protected:
  Form1LogicDenseScreenTest() : Form1LogicTest(144) {}
};

TEST_F(Form1LogicDenseScreenTest, ScalesEveryControlByTheTextHeightOfTheWindowFont) {
  EXPECT_EQ(form.font.pixelHeight, 17);
  for (const form1_layout::ControlRow& row : kControls) {
    const FakeControl& made = Control(row.name);
    const Rect scaled = ScaleBounds(row.Bounds(), 19, 13);
    EXPECT_EQ(made.bounds.TopLeft(), scaled.TopLeft()) << row.name;
    if (row.kind == ControlKind::Button) {
      EXPECT_EQ(made.bounds, scaled) << row.name;
    } else if (row.kind == ControlKind::Edit) {
      EXPECT_EQ(made.bounds.Extent(), (Size{scaled.width, 19 + 8})) << row.name;
    }
  }
  EXPECT_EQ(Control("Button1").bounds, (Rect{573, 164, 142, 36}));  // 392 × 19/13 = 572.9…
  EXPECT_EQ(Control("Label1").planned.font.pixelHeight, 19);           // 13 × 19/13
  EXPECT_EQ(Control("Label2").planned.font.pixelHeight, 16);           // 11 × 19/13 = 16.08
  EXPECT_EQ(Control("Label12").planned.font.pixelHeight, 17);          // the window font
}

// A window grown whole with the screen's density: position and size by pixels per inch / 96,
// each rounded to the nearest pixel, halves away from zero; the window font's text height
// plays no part (at 96 pixels per inch nothing moves, whatever the font measures).
TEST(ScaleOuterBounds, GrowsWithTheDensityAlone) {
  struct Case {
    int pixelsPerInch;
    Rect outer;
  };
  for (const Case& c : {Case{96, form1_layout::kOuterBounds}, Case{120, {250, 135, 680, 469}},
                        Case{144, {300, 162, 816, 563}}, Case{168, {350, 189, 952, 656}},
                        Case{192, {400, 216, 1088, 750}}, Case{72, {150, 81, 408, 281}}})
    EXPECT_EQ(ScaleOuterBounds(form1_layout::kOuterBounds, c.pixelsPerInch), c.outer) << c.pixelsPerInch;
}

TEST(LayoutTable, IsConsistentWithItself) {
  std::vector<int> tabOrders;
  std::vector<Rect> all;
  for (const form1_layout::ControlRow& row : kControls) {
    EXPECT_EQ(form1_layout::FindRow(row.name), &row);
    if (row.tabOrder != form1_layout::kNoTabStop) tabOrders.push_back(row.tabOrder);
    // Only fields and buttons take the focus; only results are selectable.
    EXPECT_EQ(row.tabOrder != form1_layout::kNoTabStop, row.kind != ControlKind::Label) << row.name;
    EXPECT_EQ(row.selectable, !row.accessibleDescription.empty()) << row.name;
    all.push_back(row.Bounds());
  }
  std::sort(tabOrders.begin(), tabOrders.end());
  EXPECT_EQ(tabOrders, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  for (const form1_layout::CaptionOf& caption : form1_layout::kCaptions) {
    ASSERT_NE(form1_layout::FindRow(caption.label), nullptr);
    ASSERT_NE(form1_layout::FindRow(caption.field), nullptr);
    EXPECT_EQ(form1_layout::FindRow(caption.label)->text, form1_layout::FindRow(caption.field)->accessibleName);
  }
  EXPECT_EQ(form1_layout::FindRow("Label16"), nullptr);
  // The scroll range at start: the buttons' right edge and Button3's bottom.
  EXPECT_EQ(ScrollRange(all), (Size{489, 217}));
}

// ---- The commands ----

TEST_F(Form1LogicTest, SolveWritesTheResultsOfEveryKind) {
  struct Case {
    const char *a, *b, *c;
    std::vector<std::string> results;  // Label12 (D), Label13, Label14, Label15
  };
  const Case cases[] = {
      {"1", "-3", "2", {"0.2500", "2.0000", "1.0000", std::string(command_texts::kTwoRoots)}},
      {"1", "2", "1", {"0.0000", "-1.0000", "-1.0000", std::string(command_texts::kDoubleRoot)}},
      // The roots of the equation before do not stay beside the verdict.
      {"1", "0", "1", {"-1.0000", "", "", std::string(command_texts::kNoRealRoot)}},
  };
  for (const Case& c : cases) {
    Solve(c.a, c.b, c.c);
    EXPECT_EQ(Results(), c.results) << c.a << " " << c.b << " " << c.c;
    EXPECT_EQ(Text("Edit1"), c.a);  // the fields keep what was typed
  }
  EXPECT_TRUE(program.boxes.shown.empty());
}

TEST_F(Form1LogicTest, ResultLabelsSizeThemselvesToTheirNewText) {
  Solve("1", "-3", "2");
  EXPECT_EQ(Control("Label13").bounds, (Rect{160, 152, 6 * 6, 13}));  // "2.0000"
  Click("Button2");
  EXPECT_EQ(Control("Label13").bounds, (Rect{160, 152, 6, 13}));
}

TEST_F(Form1LogicTest, AZeroAIsRefusedWithAHintAndMarkedInItsField) {
  struct Case {
    const char *a, *b, *c;
    std::string_view hint;
  };
  const Case cases[] = {
      {"0", "", "", command_texts::kZeroAText},       // refused before any conversion
      {"00", "1", "1", command_texts::kZeroAStored},  // reads as zero
      {"1e-40", "1", "1", command_texts::kZeroAStored},  // narrows to zero when stored
  };
  for (const Case& c : cases) {
    Solve("1", "-3", "2");
    const std::vector<std::string> before = Results();
    program.boxes.shown.clear();
    // While the hint is up, Edit1 still holds its text: "Fehler" comes when the box is closed.
    std::string duringHint;
    program.boxes.whileHintIsUp = [&] { duringHint = Text("Edit1"); };
    Solve(c.a, c.b, c.c);
    EXPECT_EQ(program.boxes.shown, (std::vector<ShownBox>{{ShownBox::Hint, "", std::string(c.hint)}})) << c.a;
    EXPECT_EQ(duringHint, c.a);
    EXPECT_EQ(Text("Edit1"), command_texts::kErrorMark);
    EXPECT_EQ(Results(), before) << c.a;
    program.boxes.whileHintIsUp = nullptr;
  }
}

TEST_F(Form1LogicTest, FailuresLeaveTheCommandAndKeepEveryText) {
  Solve("1", "-3", "2");
  const std::vector<std::string> before = Results();
  struct Case {
    const char *a, *b, *c;
    std::string message;
  };
  const Case cases[] = {
      {"00", "", "", "'' ist kein gültiger Fließkommawert"},
      {"1e39", "abc", "1", std::string(messages::kOverflow)},  // a is stored before b is read
      {"1", "27000000000000000000", "0", std::string(messages::kOverflow)},  // D too large
      {"Fehler", "1", "1", "'Fehler' ist kein gültiger Fließkommawert"},
  };
  for (const Case& c : cases) {
    Text("Edit1") = c.a;
    Text("Edit2") = c.b;
    Text("Edit3") = c.c;
    try {
      Click("Button1");
      ADD_FAILURE() << "no failure for " << c.a << " " << c.b;
    } catch (const Exception& failure) {
      EXPECT_EQ(failure.Message(), c.message);
    }
    EXPECT_EQ(Results(), before) << c.a << " " << c.b;
    EXPECT_EQ(Text("Edit1"), c.a);
  }
  EXPECT_TRUE(program.boxes.shown.empty());
}

TEST_F(Form1LogicTest, PressingSolveAgainAfterARefusalFailsOnTheMark) {
  Solve("0", "1", "1");
  EXPECT_THROW(Click("Button1"), EConvertError);
  EXPECT_EQ(Text("Edit1"), command_texts::kErrorMark);
}

TEST_F(Form1LogicTest, NewCalculationEmptiesEverythingAndResetsTheStoredValues) {
  Solve("1", "-3", "2");
  ASSERT_NE(logic.Values().D, Real6{});
  Click("Button2");
  for (const char* name : {"Edit1", "Edit2", "Edit3", "Label12", "Label13", "Label14", "Label15"})
    EXPECT_EQ(Text(name), "") << name;
  // x1 and x2 are left as they are: nothing shows them.
  for (const Real6* value : {&logic.Values().a, &logic.Values().b, &logic.Values().c, &logic.Values().p,
                             &logic.Values().q, &logic.Values().D})
    EXPECT_EQ(*value, Real6{});
  // All fields empty: the conversion failure of the empty text of Edit1.
  EXPECT_THROW(Click("Button1"), EConvertError);
}

TEST_F(Form1LogicTest, EndEndsTheProgramAtOnceWithExitCodeZero) {
  Text("Edit1") = "1";
  try {
    Click("Button3");
    FAIL() << "Ende returned";
  } catch (const ProgramEnded& end) {
    EXPECT_EQ(end.exitCode, 0);
  }
  EXPECT_TRUE(program.boxes.shown.empty());
  EXPECT_EQ(Text("Edit1"), "1");
}

}  // namespace
}  // namespace velmor
