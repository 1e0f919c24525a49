// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The rules every platform's window follows, without a toolkit: the main window's keyboard,
// the error box's geometry from its text's measures, keeping a window on its screen, and the
// title from the program's path in UTF-8.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "core/utf8.h"
#include "ui/application_title.h"
#include "ui/error_box_layout.h"
#include "ui/screen_placement.h"
#include "ui/window_keys.h"

namespace velmor {
namespace {

// ---- The keyboard of the main window ----

const char* NameOf(WindowAction action) {
  switch (action) {
    case WindowAction::Default: return "Default";
    case WindowAction::Nothing: return "Nothing";
    case WindowAction::NotTyped: return "NotTyped";
    case WindowAction::SelectAll: return "SelectAll";
    case WindowAction::Click: return "Click";
    case WindowAction::FocusNext: return "FocusNext";
    case WindowAction::FocusPrevious: return "FocusPrevious";
    case WindowAction::TypeDecimalSymbol: return "TypeDecimalSymbol";
    case WindowAction::CaretBackward: return "CaretBackward";
    case WindowAction::CaretForward: return "CaretForward";
    case WindowAction::ExtendBackward: return "ExtendBackward";
    case WindowAction::ExtendForward: return "ExtendForward";
  }
  return "?";
}

constexpr KeyModifiers kNone{};
constexpr KeyModifiers kShift{true, false, false, false};
constexpr KeyModifiers kCtrl{false, true, false, false};
constexpr KeyModifiers kAlt{false, false, true, false};
constexpr KeyModifiers kMeta{false, false, false, true};
constexpr KeyModifiers kCtrlAlt{false, true, true, false};
constexpr KeyModifiers kAltShift{true, false, true, false};
constexpr KeyModifiers kCtrlShift{true, true, false, false};

constexpr FocusTarget kField = FocusTarget::Field;
constexpr FocusTarget kButton = FocusTarget::Button;
constexpr FocusTarget kOther = FocusTarget::Other;

TEST(WindowKeyboard, DecidesEachKeyAndEntryByTheTable) {
  using A = WindowAction;
  using K = WindowKey;
  struct Case {
    const char* what;
    WindowEvent event;
    WindowAction expected;
  };
  const auto key = WindowEvent::KeyPress;
  const auto entered = WindowEvent::FocusEntered;
  const Case cases[] = {
      // Entering a field selects its text only by keyboard or activation, mouse button up.
      {"Tab into a field", entered(kField, FocusEntry::Keyboard, false), A::SelectAll},
      {"window activated", entered(kField, FocusEntry::WindowActivated, false), A::SelectAll},
      {"by keyboard, left button down", entered(kField, FocusEntry::Keyboard, true), A::Default},
      {"activated, left button down", entered(kField, FocusEntry::WindowActivated, true), A::Default},
      {"clicked into", entered(kField, FocusEntry::Mouse, false), A::Default},
      {"back from a context menu", entered(kField, FocusEntry::Other, false), A::Default},
      {"Tab onto a button", entered(kButton, FocusEntry::Keyboard, false), A::Default},

      // Tab order from anywhere; Ctrl and Alt make Tab do nothing.
      {"Tab in a field", key(kField, K::Tab, kNone), A::FocusNext},
      {"Shift+Tab on a button", key(kButton, K::Tab, kShift), A::FocusPrevious},
      {"Tab with no control focused", key(kOther, K::Tab, kNone), A::FocusNext},
      {"Ctrl+Tab", key(kField, K::Tab, kCtrl), A::Nothing},
      {"Ctrl+Shift+Tab", key(kButton, K::Tab, kCtrlShift), A::Nothing},
      {"Alt+Tab", key(kField, K::Tab, kAlt), A::Nothing},

      // Buttons: plain Enter clicks, arrows move the focus whatever else is held.
      {"Enter on a button", key(kButton, K::Enter, kNone), A::Click},
      {"Shift+Enter on a button", key(kButton, K::Enter, kShift), A::Nothing},
      {"Ctrl+Enter on a button", key(kButton, K::Enter, kCtrl), A::Nothing},
      {"Alt+Enter on a button", key(kButton, K::Enter, kAlt), A::Nothing},
      {"Right on a button", key(kButton, K::Right, kNone), A::FocusNext},
      {"Down on a button", key(kButton, K::Down, kNone), A::FocusNext},
      {"Left on a button", key(kButton, K::Left, kNone), A::FocusPrevious},
      {"Up on a button", key(kButton, K::Up, kNone), A::FocusPrevious},
      {"Shift+Left on a button", key(kButton, K::Left, kShift), A::FocusPrevious},
      // Esc goes on to the button's window: the hint box closes with it.
      {"Esc on a button", key(kButton, K::Escape, kNone), A::Default},
      {"a letter on a button", key(kButton, K::Character, kNone), A::Default},
      {"Alt+letter on a button", key(kButton, K::Character, kAlt), A::Default},
      {"keypad decimal on a button", key(kButton, K::KeypadDecimal, kNone), A::Default},

      // Fields: Left and Right are the field's; Up and Down move the caret like them.
      {"Left in a field", key(kField, K::Left, kNone), A::Default},
      {"Shift+Right in a field", key(kField, K::Right, kShift), A::Default},
      {"Up in a field", key(kField, K::Up, kNone), A::CaretBackward},
      {"Down in a field", key(kField, K::Down, kNone), A::CaretForward},
      {"Shift+Up in a field", key(kField, K::Up, kShift), A::ExtendBackward},
      {"Shift+Down in a field", key(kField, K::Down, kShift), A::ExtendForward},
      {"Alt+Up in a field", key(kField, K::Up, kAlt), A::CaretBackward},
      {"Enter in a field", key(kField, K::Enter, kNone), A::Nothing},
      {"Shift+Enter in a field", key(kField, K::Enter, kShift), A::Nothing},
      {"Esc in a field", key(kField, K::Escape, kNone), A::Nothing},

      // The keypad's decimal key types the decimal symbol; with Ctrl, Alt or Meta it does not.
      {"keypad decimal", key(kField, K::KeypadDecimal, kNone), A::TypeDecimalSymbol},
      {"Shift+keypad decimal", key(kField, K::KeypadDecimal, kShift), A::TypeDecimalSymbol},
      {"Ctrl+keypad decimal", key(kField, K::KeypadDecimal, kCtrl), A::Default},
      {"Meta+keypad decimal", key(kField, K::KeypadDecimal, kMeta), A::Default},
      {"Alt+keypad decimal", key(kField, K::KeypadDecimal, kAlt), A::NotTyped},
      {"Ctrl+Alt+keypad decimal", key(kField, K::KeypadDecimal, kCtrlAlt), A::Default},

      // No access keys: Alt+character types nothing; Ctrl+Alt (AltGr) types.
      {"a letter in a field", key(kField, K::Character, kNone), A::Default},
      {"Alt+letter in a field", key(kField, K::Character, kAlt), A::NotTyped},
      {"Alt+Shift+letter in a field", key(kField, K::Character, kAltShift), A::NotTyped},
      {"AltGr character in a field", key(kField, K::Character, kCtrlAlt), A::Default},
      {"Ctrl+letter in a field", key(kField, K::Character, kCtrl), A::Default},
      {"another key in a field", key(kField, K::Other, kAlt), A::Default},

      // With no control focused Enter and Esc run nothing; the rest is the window's own.
      {"Enter, nothing focused", key(kOther, K::Enter, kNone), A::Nothing},
      {"Esc, nothing focused", key(kOther, K::Escape, kNone), A::Nothing},
      {"Down, nothing focused", key(kOther, K::Down, kNone), A::Default},
      {"keypad decimal, nothing focused", key(kOther, K::KeypadDecimal, kNone), A::Default},
  };
  for (const Case& c : cases) {
    const WindowAction got = DecideWindowAction(c.event);
    EXPECT_EQ(got, c.expected) << c.what << ": " << NameOf(got) << " instead of " << NameOf(c.expected);
  }
}

// ---- The error box ----

// A text of `characters` characters, each `advance` pixels wide, in lines `lineHeight` high,
// wrapped wherever a line is full (as inside a long word).
class FixedPitchText : public ErrorTextMeasuring {
 public:
  FixedPitchText(int characters, int advance = 10, int lineHeight = 15)
      : characters_(characters), advance_(advance), lineHeight_(lineHeight) {}
  int NaturalWidth() const override { return characters_ * advance_; }
  int HeightAt(int width) const override {
    ++calls;
    const int perLine = std::max(1, width / advance_);
    return std::max(1, (characters_ + perLine - 1) / perLine) * lineHeight_;
  }
  mutable int calls = 0;

 private:
  int characters_, advance_, lineHeight_;
};

// A 1280 x 1024 free area; with frame (8, 30) and chrome (68, 65) the text has at most
// 1204 x 929 pixels.
ErrorTextRoom Room(Rect available = {0, 0, 1280, 1024}) {
  ErrorTextRoom room;
  room.available = available;
  room.frame = Size{8, 30};
  room.chrome = Size{68, 65};
  room.lineHeight = 15;
  room.scrollBarWidth = 17;
  return room;
}

TEST(ErrorBoxFit, KeepsAShortTextOnOneLineAndWrapsALongOneAtTheWrapWidth) {
  const ErrorTextFit shortText = FitErrorText(FixedPitchText(20), Room());
  EXPECT_EQ(shortText.area, (Size{200, 15}));
  EXPECT_EQ(shortText.wrapWidth, 200);
  EXPECT_FALSE(shortText.scrolls);

  // 120 characters: 50 a line at 500 pixels, three lines.
  const ErrorTextFit longText = FitErrorText(FixedPitchText(120), Room());
  EXPECT_EQ(longText.area, (Size{kErrorBoxWrapWidth, 45}));
  EXPECT_EQ(longText.wrapWidth, kErrorBoxWrapWidth);
  EXPECT_EQ(longText.textHeight, 45);
  EXPECT_FALSE(longText.scrolls);

  // An empty text still has a width and one line.
  EXPECT_EQ(FitErrorText(FixedPitchText(0), Room()).area, (Size{1, 15}));

  // A room narrower than the wrap width: the room's width.
  const ErrorTextFit narrow = FitErrorText(FixedPitchText(120), Room(Rect{0, 0, 400, 600}));
  EXPECT_EQ(narrow.wrapWidth, 400 - 8 - 68);
  EXPECT_EQ(narrow.area, (Size{324, 4 * 15}));
}

TEST(ErrorBoxFit, WidensATooHighTextJustEnoughThenScrollsWithinTheRoom) {
  // 929 pixels hold 61 lines. 5000 characters need 82 a line: 820 pixels, not 819.
  const ErrorTextFit wider = FitErrorText(FixedPitchText(5000), Room());
  EXPECT_EQ(wider.wrapWidth, 820);
  EXPECT_EQ(wider.area, (Size{820, 61 * 15}));
  EXPECT_FALSE(wider.scrolls);

  // 80000 characters do not fit even 1204 pixels wide: the whole room, with a scroll bar, the
  // text wrapped at the room's width less the bar.
  const ErrorTextFit scrolled = FitErrorText(FixedPitchText(80000), Room());
  EXPECT_TRUE(scrolled.scrolls);
  EXPECT_EQ(scrolled.area, (Size{1204, 929}));
  EXPECT_EQ(scrolled.wrapWidth, 1204 - 17);
  EXPECT_EQ(scrolled.textHeight, FixedPitchText(80000).HeightAt(1187));

  // A room lower than one line still gives the text one line, and scrolls.
  const ErrorTextFit low = FitErrorText(FixedPitchText(2000), Room(Rect{0, 0, 1280, 100}));
  EXPECT_TRUE(low.scrolls);
  EXPECT_EQ(low.area.height, 15);
}

TEST(ErrorBoxFit, FindsTheNarrowestWidthThatFitsAsAPlainSearchDoes) {
  // Against a search that tries every width, for texts around the room's limits; the
  // bisection needs far fewer measurements.
  const ErrorTextRoom room = Room(Rect{0, 0, 1024, 400});
  const int widest = 1024 - 8 - 68, highest = 400 - 30 - 65;
  for (int characters = 1; characters <= 2000; characters += 7) {
    const FixedPitchText text(characters, 7, 13);
    int expected = std::min({std::max(1, text.NaturalWidth()), kErrorBoxWrapWidth, widest});
    while (expected < widest && text.HeightAt(expected) > highest) ++expected;
    text.calls = 0;
    const ErrorTextFit fit = FitErrorText(text, room);
    ASSERT_EQ(fit.area.width, expected) << characters << " characters";
    EXPECT_EQ(fit.scrolls, text.HeightAt(expected) > highest) << characters << " characters";
    EXPECT_LE(text.calls, 16) << characters << " characters";
  }
}

TEST(ErrorBoxPlacement, IsCentredInTheFreeAreaFrameIncluded) {
  struct Case {
    Size outer;
    Rect available;
    Point expected;
  };
  const Case cases[] = {
      {{101, 51}, {0, 0, 800, 600}, {349, 274}},        // the odd pixel goes right and below
      {{100, 50}, {0, 32, 800, 568}, {350, 291}},       // a panel at the top
      {{100, 50}, {1280, 0, 800, 600}, {1630, 275}},    // a second screen
      {{900, 700}, {0, 0, 800, 600}, {-50, -50}},       // larger: overhangs on both sides
      {{901, 701}, {10, 20, 800, 600}, {-40, -30}},
  };
  for (const Case& c : cases) EXPECT_EQ(CentredIn(c.outer, c.available), c.expected);
}

TEST(ErrorBoxGeometry, PlacesIconTextAndButtonByTheAverageCharacter) {
  ErrorBoxMeasures m;
  m.averageCharWidth = 6;
  m.averageCharHeight = 13;
  m.icon = Size{32, 32};
  // Margins 12 across and 13 down, spacing 16, button 75 x 23.
  EXPECT_EQ(ErrorBoxChrome(m), (Size{3 * 12 + 32, 2 * 13 + 16 + 23}));

  const ErrorBoxGeometry line = LayOutErrorBox(m, Size{200, 15});
  EXPECT_EQ(line.icon, (Rect{12, 13, 32, 32}));
  // A line lower than the icon is centred on its height: (32 - 15) / 2 = 8 below its top.
  EXPECT_EQ(line.text, (Rect{56, 13 + 8, 200, 15}));
  EXPECT_EQ(LayOutErrorBox(m, Size{200, 30}).text.top, 13 + 1);
  EXPECT_EQ(LayOutErrorBox(m, Size{200, 32}).text.top, 13);
  // The row is as high as the icon; the button is centred below it.
  EXPECT_EQ(line.client, (Size{268, 32 + 65}));
  EXPECT_EQ(line.button, (Rect{(268 - 75) / 2, 13 + 32 + 16, 75, 23}));

  // A text narrower than the button: the button and its margins decide the width.
  const ErrorBoxGeometry narrow = LayOutErrorBox(m, Size{10, 15});
  EXPECT_EQ(narrow.client.width, 75 + 24);
  EXPECT_EQ(narrow.button.left, 12);

  // A text higher than the icon: the button follows the text.
  const ErrorBoxGeometry tall = LayOutErrorBox(m, Size{300, 120});
  EXPECT_EQ(tall.text, (Rect{56, 13, 300, 120}));
  EXPECT_EQ(tall.client, (Size{368, 120 + 65}));
  EXPECT_EQ(tall.button.top, 13 + 120 + 16);

  // A larger message font (8 x 16), a 48-pixel icon: margins 16, spacing 20, button 100 x 28.
  m = ErrorBoxMeasures{8, 16, Size{48, 48}};
  const ErrorBoxGeometry large = LayOutErrorBox(m, Size{400, 64});
  EXPECT_EQ(large.text, (Rect{80, 16, 400, 64}));
  EXPECT_EQ(large.client, (Size{3 * 16 + 48 + 400, 64 + 2 * 16 + 20 + 28}));
  EXPECT_EQ(large.button, (Rect{(496 - 100) / 2, 16 + 64 + 20, 100, 28}));
}

// ---- A window kept on its screen ----

TEST(KeepInside, MovesAWindowJustFarEnoughNeverResizingIt) {
  struct Case {
    const char* what;
    Rect designed, available;
    Point expected;
  };
  const Rect window{200, 108, 544, 375};
  const Case cases[] = {
      {"fits: stays", window, {0, 0, 1280, 1024}, {200, 108}},
      {"fits exactly", window, {0, 0, 744, 483}, {200, 108}},
      {"one pixel too narrow", window, {0, 0, 743, 483}, {199, 108}},
      {"scale factor 2 on 1280 x 1024", window, {0, 0, 640, 512}, {96, 108}},
      {"too low", window, {0, 0, 800, 400}, {200, 25}},
      {"panel at the top", {200, 10, 544, 375}, {0, 32, 1280, 992}, {200, 32}},
      {"panel at the left", {20, 108, 544, 375}, {48, 0, 1232, 1024}, {48, 108}},
      {"second screen to the right", {1900, 108, 544, 375}, {1280, 0, 800, 600}, {1536, 108}},
      // Larger than the area: its top-left corner, so the title bar stays reachable.
      {"larger than the area", window, {0, 0, 400, 300}, {0, 0}},
      {"larger, area with offset", window, {10, 20, 400, 300}, {10, 20}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeepInside(c.designed, c.available), c.expected) << c.what;
}

// ---- The title from the program's path in UTF-8 ----

// ASCII and the Latin-1 capitals (as "Ä") to lower case.
std::u16string LatinLower(std::u16string_view text) {
  std::u16string lower(text);
  for (char16_t& c : lower)
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c = static_cast<char16_t>(c + 0x20);
  return lower;
}

TEST(ApplicationTitle, FromAUtf8PathCountsUtf16CodeUnits) {
  struct Case {
    std::string path, title;
  };
  std::string a250, math125;
  for (int i = 0; i < 250; ++i) a250 += "\xC3\xA4";           // "ä": two bytes, one code unit
  for (int i = 0; i < 125; ++i) math125 += "\xF0\x9D\x95\x8D";  // U+1D54D: four bytes, two units
  const Case cases[] = {
      {"/opt/VELMOR.EXE", "Velmor"},
      {"velmor", "velmor"},  // a program's name without a folder, as in the browser
      {"/x/\xC3\x84RGERLICH.bin", "\xC3\x84rgerlich"},
      {"/x/\xF0\x9D\x95\x8D" "ELMOR", "\xF0\x9D\x95\x8D" "elmor"},
      // Only the first 255 code units count: "/", 250 units, "/", then "ABC".
      {"/" + a250 + "/ABCDEFGH", "Abc"},
      {"/" + math125 + "/ABCDEFGH", "Abc"},
      // A byte that is not UTF-8 is a character U+FFFD of its own.
      {"/x/\xFFVELMOR", "\xEF\xBF\xBDvelmor"},
      {"/x/V\xC3" "ELMOR", "V\xEF\xBF\xBD" "elmor"},
  };
  for (const Case& c : cases) EXPECT_EQ(ApplicationTitleFromPath(c.path, u"/", LatinLower), c.title) << c.path;
}

TEST(ApplicationTitle, OfTheRunningProgramIsItsFileName) {
#if defined(__EMSCRIPTEN__)
  // The web build's program is "velmor" wherever it runs and whatever its file is called.
  EXPECT_EQ(TitleOfRunningProgram(LatinLower), "velmor");
#else
  // With the system's own folder separators ("\\" on Windows) and its ".exe" cut off.
  EXPECT_EQ(TitleOfRunningProgram(LatinLower), "window_logic_tests");
#endif
}

TEST(ApplicationTitle, Utf16RoundTripRepairsWhatSanitizeRepairs) {
  const std::string_view texts[] = {
      "plain",          "\xE2\x82\xAC",     "\xF0\x9D\x95\x8D",     "\xC0\xAF",  // overlong
      "\xED\xA0\x80",   // a surrogate
      "\xF4\x90\x80\x80",  // past U+10FFFF
      "\xE2\x82",       // cut short
      "a\x80" "b",      "\xF8\x88\x80\x80\x80", "\xEF\xBF\xBF\xF4\x8F\xBF\xBF",
  };
  for (std::string_view text : texts)
    EXPECT_EQ(Utf8FromUtf16(Utf16FromUtf8(text)), utf8::Sanitize(text)) << testing::PrintToString(std::string(text));
  EXPECT_TRUE(Utf16FromUtf8("\xF0\x9D\x95\x8D") == u"\U0001D54D");
  // A lone surrogate has no UTF-8 form.
  EXPECT_EQ(Utf8FromUtf16(std::u16string_view(u"\xD800x", 2)), "\xEF\xBF\xBDx");
  EXPECT_EQ(Utf8FromUtf16(std::u16string_view(u"x\xDC00", 2)), "x\xEF\xBF\xBD");
}

}  // namespace
}  // namespace velmor
