// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the boxes and of the program's start and end, without a toolkit: the hint
// box's geometry from its font's measures, which failure goes to which box with which text,
// the entry sequence, and the title from the executable's path.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "core/exceptions.h"
#include "core/texts.h"
#include "fake_platform.h"
#include "ui/application_title.h"
#include "ui/entry_sequence.h"
#include "ui/failure_display.h"
#include "ui/message_form.h"
#include "ui/scaling.h"

namespace velmor {
namespace {

using test::FakeProgram;
using test::ProgramEnded;
using test::ShownBox;

TEST(MulDiv, RoundsHalvesAwayFromZero) {
  struct Case {
    int number, numerator, denominator, expected;
  };
  const Case cases[] = {
      {8, 6, 4, 12},
      {8, 13, 8, 13},
      {10, 13, 8, 16},  // 16.25
      {50, 6, 4, 75},
      {14, 13, 8, 23},  // 22.75
      {3, 1, 2, 2},     // half up
      {-3, 1, 2, -2},   // negative half away from zero
      {3, 1, -2, -2},   // negative denominator
      {5, 1, 3, 2},     // odd denominator
      {2000000000, 3, 4, 1500000000},  // no overflow in between
      {1, 1, 0, -1},    // zero denominator
  };
  for (const Case& c : cases)
    EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
        << c.number << "*" << c.numerator << "/" << c.denominator;
}

TEST(ScaleBounds, ScalesEachEdgeOnItsOwn) {
  // Width and height follow from the rounded edges.
  EXPECT_EQ(ScaleBounds(Rect{72, 16, 336, 16}, 13, 13), (Rect{72, 16, 336, 16}));
  EXPECT_EQ(ScaleBounds(Rect{392, 112, 97, 25}, 16, 13), (Rect{482, 138, 120, 31}));
  EXPECT_EQ(ScaleBounds(Rect{160, 128, 3, 13}, 15, 13), (Rect{185, 148, 3, 15}));
}

MessageFormMeasures Measures(int avgW, int avgH, Size text, Size screen, Size frame = {}) {
  MessageFormMeasures m;
  m.averageCharWidth = avgW;
  m.averageCharHeight = avgH;
  m.text = text;
  m.screen = screen;
  m.frame = frame;
  return m;
}

TEST(HintBoxGeometry, FollowsTheFormulasOfTheAverageCharacter) {
  // Average character 6 x 13: margins 12 and 13, spacing 16, button 75 x 23.
  const MessageFormGeometry g = LayOutMessageForm(Measures(6, 13, Size{101, 13}, Size{800, 600}));
  EXPECT_EQ(g.client, (Size{101 + 24, 13 + 23 + 16 + 26}));
  EXPECT_EQ(g.label, (Rect{12, 13, 101, 13}));
  EXPECT_EQ(g.button, (Rect{(125 - 75) / 2, 13 + 13 + 16, 75, 23}));
  EXPECT_EQ(g.outerTopLeft, (Point{400 - 62, 300 - 39}));

  // A text narrower than the button: the button decides the width. The frame counts when
  // the box is centred, every halving dropping the remainder.
  const MessageFormGeometry narrow =
      LayOutMessageForm(Measures(6, 13, Size{20, 13}, Size{1281, 1025}, Size{9, 31}));
  EXPECT_EQ(narrow.client.width, 75 + 24);
  EXPECT_EQ(narrow.button.left, 12);
  EXPECT_EQ(narrow.outerTopLeft, (Point{640 - (99 + 9) / 2, 512 - (78 + 31) / 2}));

  // A larger message font (avg 8 x 16): margins 16 and 16, spacing 20, button 100 x 28.
  const MessageFormGeometry large = LayOutMessageForm(Measures(8, 16, Size{300, 48}, Size{1920, 1080}));
  EXPECT_EQ(large.label, (Rect{16, 16, 300, 48}));
  EXPECT_EQ(large.button, (Rect{(332 - 100) / 2, 48 + 16 + 20, 100, 28}));
  EXPECT_EQ(large.client, (Size{332, 48 + 28 + 20 + 32}));
}

// Measures a run as 7 pixels a character (6 for the last one) and 15 high; a wrapped text
// as wide as the limit it was given.
class RecordingBoxMeasuring : public platform::BoxMeasuring {
 public:
  Size TextExtent(std::string_view text) const override {
    return Size{static_cast<int>(text.size()) * 7 - 1, 15};
  }
  Size WrappedTextExtent(std::string_view text, int maxWidth) const override {
    wrappedText = std::string(text);
    limit = maxWidth;
    return Size{maxWidth, 45};
  }
  mutable std::string wrappedText;
  mutable int limit = 0;
};

TEST(HintBoxGeometry, IsMeasuredWithTheAverageOfTheAlphabetAndHalfTheScreen) {
  const RecordingBoxMeasuring measuring;
  const MessageFormMeasures m = MeasureMessageForm(measuring, "a muss ungleich Null sein!", Size{1281, 1024}, Size{8, 30});
  // 52 letters of 7 pixels less one: 363 / 52 = 6.98, the remainder dropped.
  EXPECT_EQ(m.averageCharWidth, 6);
  EXPECT_EQ(m.averageCharHeight, 15);
  EXPECT_EQ(measuring.limit, 640);
  EXPECT_EQ(measuring.wrappedText, "a muss ungleich Null sein!");
  EXPECT_EQ(m.text, (Size{640, 45}));
  EXPECT_EQ(m.screen, (Size{1281, 1024}));
  EXPECT_EQ(m.frame, (Size{8, 30}));
}

TEST(HintBoxKeys, EnterAndEscPressOkOnlyWithoutShiftCtrlAndAlt) {
  for (BoxKey key : {BoxKey::Enter, BoxKey::Escape}) {
    EXPECT_TRUE(PressesOk(key, false, false, false));
    EXPECT_FALSE(PressesOk(key, true, false, false));
    EXPECT_FALSE(PressesOk(key, false, true, false));
    EXPECT_FALSE(PressesOk(key, false, false, true));
  }
  EXPECT_FALSE(PressesOk(BoxKey::Other, false, false, false));
}

// ---- Failures that escape a handler ----

// Raises `failure` and hands it to HandleException as a message guard does.
template <typename Failure>
std::vector<ShownBox> Handled(const Failure& failure) {
  FakeProgram program;
  try {
    throw failure;
  } catch (...) {
    HandleException(program.GetBoxes(), "velmor");
  }
  return program.boxes.shown;
}

TEST(HandleException, ShowsEachKindOfFailureInItsBox) {
  using Boxes = std::vector<ShownBox>;
  EXPECT_EQ(Handled(EAbort()), Boxes{});
  EXPECT_EQ(Handled(EConvertError(ComposeMessage(messages::kInvalidFloat, "abc"))),
            (Boxes{{ShownBox::Error, "velmor", "'abc' ist kein gültiger Fließkommawert."}}));
  EXPECT_EQ(Handled(EOverflow()), (Boxes{{ShownBox::Error, "velmor", "Überlauf bei Fließkommaoperation."}}));
  // The full-stop rule: nothing after "!" or ")" or ".", a full stop after "?".
  EXPECT_EQ(Handled(Exception("Halt!")), (Boxes{{ShownBox::Error, "velmor", "Halt!"}}));
  EXPECT_EQ(Handled(Exception("(so)")), (Boxes{{ShownBox::Error, "velmor", "(so)"}}));
  EXPECT_EQ(Handled(Exception("wie?")), (Boxes{{ShownBox::Error, "velmor", "wie?."}}));
  EXPECT_EQ(Handled(Exception("")), (Boxes{{ShownBox::Error, "velmor", ""}}));
  // Memory exhausted in the C++ run time is the failure of memory exhausted.
  EXPECT_EQ(Handled(std::bad_alloc()), (Boxes{{ShownBox::Error, "velmor", "Speicher reicht nicht aus."}}));
}

TEST(HandleException, ShowsAFailureOfNoOwnClassInTheLastResortBoxWithoutEndingTheProgram) {
  const std::vector<ShownBox> shown = Handled(std::runtime_error("kaputt"));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, ShownBox::LastResort);
  EXPECT_EQ(shown[0].text.rfind("Exception std::runtime_error im Modul ", 0), 0u) << shown[0].text;
  EXPECT_TRUE(shown[0].text.ends_with(".\nkaputt.")) << shown[0].text;
}

// ---- The entry sequence ----

class RecordingApplication : public platform::Application {
 public:
  std::string Title() const override { return "velmor"; }
  void Initialize() override { steps.push_back("Initialize"); }
  void CreateForm() override {
    steps.push_back("CreateForm");
    if (formFails) throw Exception(ComposeMessage(messages::kResourceNotFound, "TForm1"));
  }
  void Run() override { steps.push_back("Run"); }
  std::vector<std::string> steps;
  bool formFails = false;
};

int ExitCodeOf(FakeProgram& program, const std::function<platform::Application&()>& start) {
  try {
    RunProgram(program, start);
  } catch (const ProgramEnded& end) {
    return end.exitCode;
  }
  ADD_FAILURE() << "RunProgram returned";
  return -1;
}

TEST(EntrySequence, RunsInitializeCreateFormAndRunThenEndsWithZero) {
  FakeProgram program;
  RecordingApplication application;
  EXPECT_EQ(ExitCodeOf(program, [&]() -> platform::Application& { return application; }), 0);
  EXPECT_EQ(application.steps, (std::vector<std::string>{"Initialize", "CreateForm", "Run"}));
  EXPECT_TRUE(program.boxes.shown.empty());
}

TEST(EntrySequence, AFailureBeforeTheLoopEndsInTheLastResortBoxWithOne) {
  FakeProgram program;
  RecordingApplication application;
  application.formFails = true;
  EXPECT_EQ(ExitCodeOf(program, [&]() -> platform::Application& { return application; }), 1);
  EXPECT_EQ(application.steps, (std::vector<std::string>{"Initialize", "CreateForm"}));
  ASSERT_EQ(program.boxes.shown.size(), 1u);
  EXPECT_EQ(program.boxes.shown[0].kind, ShownBox::LastResort);
  EXPECT_TRUE(program.boxes.shown[0].text.starts_with("Exception Exception im Modul ")) << program.boxes.shown[0].text;
  EXPECT_TRUE(program.boxes.shown[0].text.ends_with(".\nRessource TForm1 nicht gefunden.")) << program.boxes.shown[0].text;

  // A start-up that fails before the application object exists ends the same way.
  FakeProgram early;
  EXPECT_EQ(ExitCodeOf(early, []() -> platform::Application& { throw EOutOfMemory(); }), 1);
  ASSERT_EQ(early.boxes.shown.size(), 1u);
  EXPECT_TRUE(early.boxes.shown[0].text.ends_with(".\nSpeicher reicht nicht aus.")) << early.boxes.shown[0].text;
}

// ---- The title ----

std::u16string AsciiLower(std::u16string_view text) {
  std::u16string lower(text);
  for (char16_t& c : lower)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return lower;
}

TEST(ApplicationTitle, IsTheFileNameCutAtItsFirstDotInLowerCaseAfterTheFirstCharacter) {
  struct Case {
    std::u16string_view path, separators, title;
  };
  const Case cases[] = {
      {u"/opt/VELMOR.EXE", u"/", u"Velmor"},
      {u"/usr/bin/velmor", u"/", u"velmor"},
      {u"velmor.old.exe", u"/", u"velmor"},
      {u"C:\\Programme\\Velmor\\VELMOR.EXE", u"\\/", u"Velmor"},
      {u"C:/Programme/vELMOR.exe", u"\\/", u"velmor"},
      {u"/opt/.hidden", u"/", u""},
      {u"/opt/", u"/", u""},
      // A character outside the BMP (two code units) is the first character whole.
      {u"/opt/\U0001D54DELMOR", u"/", u"\U0001D54Delmor"},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(ApplicationTitleFromPath(c.path, c.separators, AsciiLower) == c.title);

  // Only the first 255 code units of the path count.
  const std::u16string longPath = u"/" + std::u16string(250, u'd') + u"/VELMOR.EXE";
  EXPECT_TRUE(ApplicationTitleFromPath(longPath, u"/", AsciiLower) == u"Vel");
}

}  // namespace
}  // namespace velmor
