// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop sessions played on the window logic over the fake platform, with "." and with
// "," as the decimal symbol: the same table the Qt window, the AT-SPI player and the Win32
// driver are held to. A failure of a click goes through the failure display as a platform's
// message guard sends it. How a box is closed and the buttons pressed past it are the
// platform's (the logic has no modal loop): here a box is closed as soon as it is shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/exceptions.h"
#include "core/texts.h"
#include "fake_platform.h"
#include "sessions_table.h"
#include "tests/support/sessions.h"
#include "text/number_settings.h"
#include "ui/failure_display.h"
#include "ui/form1.h"
#include "ui/form1_layout.h"

namespace velmor {
namespace {

using test::FakeButton;
using test::FakeControl;
using test::FakeEdit;
using test::FakeForm;
using test::FakeLabel;
using test::FakeMeasuring;
using test::FakeProgram;
using test::ProgramEnded;
using test::Session;
using test::SessionStep;
using test::ShownBox;

// The title the platform would give the error box's caption.
constexpr std::string_view kTitle = "velmor";

class SessionPlayer {
 public:
  SessionPlayer() : form(measuring), logic(program) { logic.LoadLayout(form, measuring); }

  // Plays every step; returns whether the session ended the program.
  bool Play(const Session& session) {
    for (const SessionStep& step : session.steps) {
      SCOPED_TRACE("sessions.tsv:" + std::to_string(step.line) + " " + step.kind);
      if (Step(step)) return true;
      if (::testing::Test::HasFatalFailure()) return false;
    }
    return false;
  }

 private:
  std::string& Text(std::string_view name) {
    FakeControl* control = form.Find(name);
    if (!control) throw std::runtime_error("no control " + std::string(name));
    return control->text;
  }
  std::vector<std::string> Fields() { return {Text("Edit1"), Text("Edit2"), Text("Edit3")}; }
  std::vector<std::string> Results() { return {Text("Label12"), Text("Label13"), Text("Label14"), Text("Label15")}; }

  // Clicks `button` inside the message guard; returns the boxes the click showed.
  std::vector<ShownBox> Click(std::string_view button) {
    program.boxes.shown.clear();
    try {
      form.Find<FakeButton>(button)->click();
    } catch (const ProgramEnded&) {
      throw;
    } catch (...) {
      HandleException(program.boxes, kTitle);
    }
    return program.boxes.shown;
  }

  // Returns whether the step ended the program.
  bool Step(const SessionStep& step) {
    const std::vector<std::string>& f = step.fields;
    if (step.kind == "type") {
      const char* edits[] = {"Edit1", "Edit2", "Edit3"};
      for (int i = 0; i < 3; ++i)
        if (f[i] != test::kFieldKept) Text(edits[i]) = f[i];
    } else if (step.kind == "solve") {
      EXPECT_EQ(Click("Button1"), std::vector<ShownBox>{});
      EXPECT_EQ(Results(), (std::vector<std::string>{f[0], f[1], f[2], f[3]}));
    } else if (step.kind == "screen") {
      EXPECT_EQ(Fields(), (std::vector<std::string>{f[0], f[1], f[2]}));
      EXPECT_EQ(Results(), (std::vector<std::string>{f[3], f[4], f[5], f[6]}));
    } else if (step.kind == "hint") {
      // While the hint is up field a still holds what was typed: "Fehler" comes after it.
      const std::string typed = Text("Edit1");
      std::string duringHint;
      program.boxes.whileHintIsUp = [&] { duringHint = Text("Edit1"); };
      const std::vector<ShownBox> shown = Click("Button1");
      program.boxes.whileHintIsUp = nullptr;
      EXPECT_EQ(shown, (std::vector<ShownBox>{{ShownBox::Hint, "", f[0]}}));
      EXPECT_EQ(duringHint, typed);
      EXPECT_EQ(Text("Edit1"), command_texts::kErrorMark);
    } else if (step.kind == "error") {
      const std::vector<std::string> before = Fields();
      EXPECT_EQ(Click("Button1"), (std::vector<ShownBox>{{ShownBox::Error, std::string(kTitle), f[0]}}));
      EXPECT_EQ(Fields(), before);
    } else if (step.kind == "tree") {
      // Every row of the layout is a control of its kind.
      for (const form1_layout::ControlRow& row : form1_layout::kControls) {
        const bool ofItsKind = row.kind == form1_layout::ControlKind::Label  ? form.Find<FakeLabel>(row.name) != nullptr
                               : row.kind == form1_layout::ControlKind::Edit ? form.Find<FakeEdit>(row.name) != nullptr
                                                                             : form.Find<FakeButton>(row.name) != nullptr;
        EXPECT_TRUE(ofItsKind) << row.name;
      }
    } else if (step.kind == "new") {
      EXPECT_EQ(Click("Button2"), std::vector<ShownBox>{});
      EXPECT_EQ(Fields(), (std::vector<std::string>{"", "", ""}));
      EXPECT_EQ(Results(), (std::vector<std::string>{"", "", "", ""}));
    } else if (step.kind == "end") {
      try {
        form.Find<FakeButton>("Button3")->click();
        ADD_FAILURE() << "Ende returned";
      } catch (const ProgramEnded& end) {
        EXPECT_EQ(end.exitCode, 0);
      }
      return true;
    }
    return false;
  }

  FakeMeasuring measuring;
  FakeProgram program;
  FakeForm form;
  Form1Logic logic;
};

class Sessions : public ::testing::TestWithParam<char> {
 protected:
  void SetUp() override {
    saved = DecimalSeparator;
    DecimalSeparator = GetParam();
  }
  void TearDown() override { DecimalSeparator = saved; }
  char saved = '.';
};

TEST_P(Sessions, EverySessionOfTheTablePlaysThrough) {
  const std::vector<Session> sessions = test::ParseSessions(test::kSessionTable, GetParam());
  for (const Session& session : sessions) {
    SCOPED_TRACE("session: " + session.name);
    SessionPlayer player;
    EXPECT_TRUE(player.Play(session)) << "the session does not end the program";
  }
}

INSTANTIATE_TEST_SUITE_P(DecimalSymbols, Sessions, ::testing::Values('.', ','),
                         [](const ::testing::TestParamInfo<char>& info) {
                           return std::string(info.param == '.' ? "FullStop" : "Comma");
                         });

// The reader refuses a table it cannot follow, naming the line, rather than play less.
TEST(SessionTable, ABadLineFailsWithItsNumber) {
  struct Case {
    std::string_view table;
    std::string_view message;
  };
  const Case cases[] = {
      {"session\tx\nsolve\t1\t2\t3\n", "sessions.tsv:2: no step 'solve' with 3 fields"},
      {"session\tx\nwait\n", "sessions.tsv:2: no step 'wait' with 0 fields"},
      {"# head\nend\n", "sessions.tsv:2: a step before the first session"},
      {"session\tx\nhint\t{texts::kNothing}\tOK\t\n", "sessions.tsv:2: no text texts::kNothing in core/texts.h"},
      {"session\tx\nerror\t{command_texts::kTwoRoots|a}\tOK\t\n",
       "sessions.tsv:2: the text command_texts::kTwoRoots takes no argument"},
      {"# only a head\n", "sessions.tsv holds no session"},
  };
  for (const Case& c : cases) {
    try {
      test::ParseSessions(c.table, '.');
      ADD_FAILURE() << "read: " << c.table;
    } catch (const std::runtime_error& failure) {
      EXPECT_EQ(failure.what(), c.message);
    }
  }
}

TEST(SessionTable, PutsInTheDecimalSymbolsAndNamedTextsInnermostFirst) {
  const std::vector<Session> sessions = test::ParseSessions(
      "session\t{other} here\r\n"
      "type\t~\t1{.}5\t{other}\n"
      "error\t{messages::kInvalidFloat|{command_texts::kErrorMark}}.\tbutton\t{window_texts::kSolve},{window_texts::kEnd}\n",
      ',');
  ASSERT_EQ(sessions.size(), 1u);
  EXPECT_EQ(sessions[0].name, ". here");
  ASSERT_EQ(sessions[0].steps.size(), 2u);
  EXPECT_EQ(sessions[0].steps[0].fields, (std::vector<std::string>{"~", "1,5", "."}));
  EXPECT_EQ(sessions[0].steps[1].fields,
            (std::vector<std::string>{ComposeMessage(messages::kInvalidFloat, command_texts::kErrorMark) + ".", "button"}));
  EXPECT_EQ(sessions[0].steps[1].behind,
            (std::vector<std::string>{std::string(window_texts::kSolve), std::string(window_texts::kEnd)}));
  EXPECT_EQ(sessions[0].steps[1].line, 3);
}

}  // namespace
}  // namespace velmor
