// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/web/web_window.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "core/exceptions.h"
#include "core/texts.h"
#include "os/system.h"
#include "text/number_settings.h"
#include "ui/application_title.h"
#include "ui/error_box_layout.h"
#include "ui/failure_display.h"
#include "ui/layout_rules.h"
#include "ui/message_form.h"
#include "ui/screen_placement.h"
#include "ui/window_keys.h"

// The page's side (dom_library.js). Texts are UTF-8; ids are the rows of the layout table.
extern "C" {
void velmor_dom_measure(int pixels, int bold, const char* text, int* size);
// `maxWidth` -1: only the text's own line breaks end a line. `breakWords`: a word too long
// for a line is broken, else it makes the text wider.
void velmor_dom_measure_wrapped(int pixels, const char* text, int maxWidth, int breakWords, int* size);
int velmor_dom_scroll_bar_width();
void velmor_dom_viewport(int* size);
int velmor_dom_window(const char* title, int left, int top, int width, int height, int border, int caption,
                       int fontPixels);
void velmor_dom_create(int id, int kind, const char* name, const char* text, int left, int top, int width,
                       int height, int fontPixels, int bold, const char* accessibleName,
                       const char* accessibleDescription, int selectable);
void velmor_dom_set_text(int id, const char* text, int width, int height);
char* velmor_dom_value(int id);
void velmor_dom_set_value(int id, const char* text);
void velmor_dom_label_for(int label, int field);
void velmor_dom_show_window();
void velmor_dom_focus(int id);
void velmor_dom_announce(const char* text);
// Shows a box and returns when it is closed; `kind` 0: hint box, 1: error box, 2: last
// resort. `geometry`: as ShowBox gives it (18 ints).
void velmor_dom_box(int kind, const char* caption, const char* text, const int* geometry, int border, int bar,
                    int fontPixels);
void velmor_dom_end(int exitCode);
}

namespace velmor::web {

// ---- Measuring ----------------------------------------------------------------------------

Size WebMeasuring::TextExtent(const FontSpec& font, std::string_view text) const {
  int size[2] = {0, 0};
  velmor_dom_measure(font.pixelHeight, font.bold, std::string(text).c_str(), size);
  return Size{size[0], size[1]};
}

int WebMeasuring::LineHeight(const FontSpec& font) const { return TextExtent(font, "0").height; }

Size WebBoxMeasuring::TextExtent(std::string_view text) const {
  int size[2] = {0, 0};
  velmor_dom_measure(kBoxFontPixels, 0, std::string(text).c_str(), size);
  return Size{size[0], size[1]};
}

Size WebBoxMeasuring::WrappedTextExtent(std::string_view text, int maxWidth) const {
  int size[2] = {0, 0};
  velmor_dom_measure_wrapped(kBoxFontPixels, std::string(text).c_str(), maxWidth, 0, size);
  return Size{size[0], size[1]};
}

namespace {

// The system's lower-case mapping of the page: the engine's own.
EM_JS(void, LowerCaseUtf16, (char16_t* text, int length), {
  var lower = UTF16ToString(text, 2 * length).toLowerCase();
  if (lower.length === length) stringToUTF16(lower, text, 2 * length + 2);
});

std::u16string LowerCase(std::u16string_view text) {
  std::u16string lower(text);
  LowerCaseUtf16(lower.data(), static_cast<int>(lower.size()));
  return lower;
}

Size Viewport() {
  int size[2] = {0, 0};
  velmor_dom_viewport(size);
  return Size{size[0], size[1]};
}

}  // namespace

// ---- Controls -----------------------------------------------------------------------------

namespace {

class WebLabel : public platform::Label, public WebControl {
 public:
  WebLabel(int id, const platform::ControlSpec& planned, const platform::Measuring& measuring)
      : WebControl(id, form1_layout::ControlKind::Label),
        caption_(planned.row->text),
        font_(planned.font),
        measuring_(measuring),
        result_(planned.row->selectable) {}
  std::string Caption() const override { return caption_; }
  void SetCaption(std::string_view caption) override {
    if (caption == caption_) return;
    caption_ = caption;
    const Size extent = LabelExtent(measuring_, font_, caption_);
    velmor_dom_set_text(Id(), caption_.c_str(), extent.width, extent.height);
    changed_ = true;
  }
  bool IsResult() const { return result_; }
  // Whether the text changed since the last call.
  bool TakeChanged() { return std::exchange(changed_, false); }

 private:
  std::string caption_;
  FontSpec font_;
  const platform::Measuring& measuring_;
  bool result_;
  bool changed_ = false;
};

class WebEdit : public platform::Edit, public WebControl {
 public:
  explicit WebEdit(int id) : WebControl(id, form1_layout::ControlKind::Edit) {}
  std::string Text() const override {
    char* value = velmor_dom_value(Id());
    std::string text = value ? value : "";
    std::free(value);
    return text;
  }
  void SetText(std::string_view text) override { velmor_dom_set_value(Id(), std::string(text).c_str()); }
};

class WebButton : public platform::Button, public WebControl {
 public:
  WebButton(int id, std::function<void()> click)
      : WebControl(id, form1_layout::ControlKind::Button), click_(std::move(click)) {}
  void SetCaption(std::string_view caption) override { velmor_dom_set_text(Id(), std::string(caption).c_str(), -1, -1); }
  void Click() { click_(); }

 private:
  std::function<void()> click_;
};

int IdOf(const platform::Control& control) { return dynamic_cast<const WebControl&>(control).Id(); }

int RowId(const platform::ControlSpec& planned) {
  return static_cast<int>(planned.row - form1_layout::kControls.data());
}

void CreateElement(int id, const platform::ControlSpec& planned) {
  const form1_layout::ControlRow& row = *planned.row;
  velmor_dom_create(id, static_cast<int>(row.kind), std::string(row.name).c_str(), std::string(row.text).c_str(),
                    planned.bounds.left, planned.bounds.top, planned.bounds.width, planned.bounds.height,
                    planned.font.pixelHeight, planned.font.bold, std::string(row.accessibleName).c_str(),
                    std::string(row.accessibleDescription).c_str(), row.selectable);
}

}  // namespace

// ---- The form -----------------------------------------------------------------------------

WebForm::~WebForm() = default;

void WebForm::SetTitle(std::string_view title) {
  // Without its place in the page the window cannot be built, as a layout that is missing.
  if (!velmor_dom_window(std::string(title).c_str(), -1, -1, -1, -1, kWindowBorder, kWindowCaption, -1))
    throw Exception(ComposeMessage(messages::kResourceNotFound, "TForm1"));
}

void WebForm::SetOuterBounds(const Rect& bounds) {
  outer_ = bounds;
  Place();
}

void WebForm::Place() {
  const Size viewport = Viewport();
  const Point corner = KeepInside(outer_, Rect{0, 0, viewport.width, viewport.height});
  velmor_dom_window(nullptr, corner.x, corner.y, outer_.width, outer_.height, kWindowBorder, kWindowCaption, -1);
}

void WebForm::SetFont(const FontSpec& font) {
  velmor_dom_window(nullptr, -1, -1, -1, -1, kWindowBorder, kWindowCaption, font.pixelHeight);
}

WebControl* WebForm::ControlAt(int id) const {
  return id >= 0 && static_cast<std::size_t>(id) < controls_.size() ? controls_[static_cast<std::size_t>(id)].get()
                                                                   : nullptr;
}

namespace {
template <typename T>
T& Keep(std::vector<std::unique_ptr<WebControl>>& controls, int id, std::unique_ptr<T> control) {
  if (controls.size() <= static_cast<std::size_t>(id)) controls.resize(static_cast<std::size_t>(id) + 1);
  T& made = *control;
  controls[static_cast<std::size_t>(id)] = std::move(control);
  return made;
}
}  // namespace

platform::Label& WebForm::CreateLabel(const platform::ControlSpec& planned) {
  const int id = RowId(planned);
  CreateElement(id, planned);
  return Keep(controls_, id, std::make_unique<WebLabel>(id, planned, measuring_));
}

platform::Edit& WebForm::CreateEdit(const platform::ControlSpec& planned) {
  const int id = RowId(planned);
  CreateElement(id, planned);
  return Keep(controls_, id, std::make_unique<WebEdit>(id));
}

platform::Button& WebForm::CreateButton(const platform::ControlSpec& planned, std::function<void()> click) {
  const int id = RowId(planned);
  CreateElement(id, planned);
  return Keep(controls_, id, std::make_unique<WebButton>(id, std::move(click)));
}

void WebForm::SetLabelFor(platform::Label& label, platform::Control& field) {
  velmor_dom_label_for(IdOf(label), IdOf(field));
}

void WebForm::SetTabOrder(const std::vector<platform::Control*>& order) {
  tabOrder_.clear();
  for (const platform::Control* control : order) tabOrder_.push_back(IdOf(*control));
}

void WebForm::Show() {
  velmor_dom_show_window();
  // The first activation puts the focus into the first control in tab order.
  if (!tabOrder_.empty()) velmor_dom_focus(tabOrder_.front());
}

bool WebForm::Click(int id) {
  auto* button = dynamic_cast<WebButton*>(ControlAt(id));
  if (!button) return false;
  button->Click();
  return true;
}

void WebForm::AnnounceChangedResults() {
  bool changed = false;
  std::string announcement;
  for (const auto& control : controls_) {
    auto* label = dynamic_cast<WebLabel*>(control.get());
    if (!label || !label->IsResult()) continue;
    changed = label->TakeChanged() || changed;
    if (label->Caption().empty()) continue;
    // "Diskriminante = 0,2500; x1 = 2,0000; …", as the desktop says it: semicolons, which a
    // decimal comma cannot be mistaken for.
    if (!announcement.empty()) announcement += "; ";
    announcement += form1_layout::kControls[static_cast<std::size_t>(label->Id())].accessibleName;
    announcement += " = ";
    announcement += label->Caption();
  }
  if (changed && !announcement.empty()) velmor_dom_announce(announcement.c_str());
}

// ---- The boxes ----------------------------------------------------------------------------

namespace {

class BoxOpen {
 public:
  explicit BoxOpen(int& count) : count_(count) { ++count_; }
  ~BoxOpen() { --count_; }
  BoxOpen(const BoxOpen&) = delete;
  BoxOpen& operator=(const BoxOpen&) = delete;

 private:
  int& count_;
};

std::string BoxCaption() {
  // Before the application object exists the boxes carry the program's name all the same.
  return TitleOfRunningProgram(LowerCase);
}

// The box's parts for the page: outer left and top, client width and height, then the
// rectangles of text, button and icon, the text's wrapping width and whether it scrolls.
void ShowBox(int kind, std::string_view caption, std::string_view text, Point outer, Size client, const Rect& label,
             const Rect& button, const Rect& icon, int wrapWidth, bool scrolls) {
  const int geometry[18] = {outer.x,     outer.y,      client.width, client.height, label.left,  label.top,
                            label.width, label.height, button.left,  button.top,    button.width, button.height,
                            icon.left,   icon.top,     icon.width,   icon.height,   wrapWidth,   scrolls};
  velmor_dom_box(kind, std::string(caption).c_str(), std::string(text).c_str(), geometry, kBoxBorder, kBoxCaption,
                 kBoxFontPixels);
}

// The error box's text as the page lays it out: wrapped at spaces, and inside a word too
// long for a line.
class ErrorText : public ErrorTextMeasuring {
 public:
  explicit ErrorText(std::string_view text) : text_(text) {}
  int NaturalWidth() const override { return Measure(-1).width; }
  int HeightAt(int width) const override { return Measure(width).height; }

 private:
  Size Measure(int width) const {
    int size[2] = {0, 0};
    velmor_dom_measure_wrapped(kBoxFontPixels, text_.c_str(), width, 1, size);
    return Size{size[0], size[1]};
  }
  std::string text_;
};

// The error box and the last-resort box: the platform's standard box, laid out by the window
// logic's error box rules, centred in the viewport.
void ShowStandardBox(int kind, std::string_view caption, std::string_view text) {
  const WebBoxMeasuring measuring;
  const Size run = measuring.TextExtent(kAverageRun);
  ErrorBoxMeasures measures;
  measures.averageCharWidth = run.width / static_cast<int>(kAverageRun.size());
  measures.averageCharHeight = run.height;
  measures.icon = kErrorIconSize;
  const Size viewport = Viewport();
  ErrorTextRoom room;
  room.available = Rect{0, 0, viewport.width, viewport.height};
  room.frame = kBoxFrame;
  room.chrome = ErrorBoxChrome(measures);
  room.lineHeight = run.height;
  room.scrollBarWidth = velmor_dom_scroll_bar_width();
  const ErrorTextFit fit = FitErrorText(ErrorText(text), room);
  const ErrorBoxGeometry g = LayOutErrorBox(measures, fit.area);
  const Point corner = CentredIn(Size{g.client.width + kBoxFrame.width, g.client.height + kBoxFrame.height},
                                 room.available);
  ShowBox(kind, caption, text, corner, g.client, g.text, g.button, g.icon, fit.wrapWidth, fit.scrolls);
}

}  // namespace

void WebBoxes::ShowMessage(std::string_view text) {
  const BoxOpen open(boxesUp_);
  const MessageFormMeasures measures = MeasureMessageForm(WebBoxMeasuring(), text, Viewport(), kBoxFrame);
  const MessageFormGeometry g = LayOutMessageForm(measures);
  ShowBox(0, BoxCaption(), text, g.outerTopLeft, g.client, g.label, g.button, Rect{}, g.label.width, false);
}

void WebBoxes::ShowErrorBox(std::string_view caption, std::string_view text) {
  const BoxOpen open(boxesUp_);
  ShowStandardBox(1, caption, text);
}

void WebBoxes::ShowLastResortBox(std::string_view text) {
  const BoxOpen open(boxesUp_);
  ShowStandardBox(2, box_texts::kLastResortCaption, text);
}

// ---- Keys -------------------------------------------------------------------------------

FocusTarget TargetOf(const WebControl* control) {
  if (!control) return FocusTarget::Other;
  switch (control->Kind()) {
    case form1_layout::ControlKind::Edit: return FocusTarget::Field;
    case form1_layout::ControlKind::Button: return FocusTarget::Button;
    default: return FocusTarget::Other;
  }
}

int KeyAction(const WebForm& form, int id, int key, bool shift, bool control, bool alt, bool meta) {
  // The page's names of keys (KeyName in dom_library.js).
  constexpr WindowKey kKeys[] = {WindowKey::Other, WindowKey::Tab,  WindowKey::Enter, WindowKey::Escape,
                                 WindowKey::Left,  WindowKey::Right, WindowKey::Up,   WindowKey::Down,
                                 WindowKey::KeypadDecimal, WindowKey::Character};
  const WindowKey windowKey = key >= 0 && key < static_cast<int>(std::size(kKeys)) ? kKeys[key] : WindowKey::Other;
  const WebControl* focused = form.ControlAt(id);
  const WindowAction action =
      DecideWindowAction(WindowEvent::KeyPress(TargetOf(focused), windowKey, KeyModifiers{shift, control, alt, meta}));
  const std::vector<int>& order = form.TabOrder();
  const auto step = [&](bool back) {
    if (order.empty()) return -2;
    const auto at = std::find(order.begin(), order.end(), id);
    const std::size_t here = at == order.end() ? 0 : static_cast<std::size_t>(at - order.begin());
    const std::size_t next = back ? (here + order.size() - 1) % order.size() : (here + 1) % order.size();
    return kFocus << 8 | order[next];
  };
  switch (action) {
    case WindowAction::Default:
    case WindowAction::SelectAll:
      return -1;
    case WindowAction::Nothing:
    case WindowAction::NotTyped:
      return -2;
    case WindowAction::Click:
      return kClick << 8 | id;
    case WindowAction::FocusNext:
      return step(false);
    case WindowAction::FocusPrevious:
      return step(true);
    case WindowAction::TypeDecimalSymbol:
      return kInsert << 8 | static_cast<unsigned char>(DecimalSeparator);
    case WindowAction::CaretBackward:
      return kCaret << 8 | 0;
    case WindowAction::CaretForward:
      return kCaret << 8 | 1;
    case WindowAction::ExtendBackward:
      return kCaret << 8 | 2;
    case WindowAction::ExtendForward:
      return kCaret << 8 | 3;
  }
  return -1;
}

// ---- Program and application --------------------------------------------------------------

void WebProgram::EndProcess(int exitCode) {
  ended_ = true;
  velmor_dom_end(exitCode);
  // Nothing after the end runs: the rest of the handler's stack is dropped, and the page's
  // events find the program ended.
  emscripten_exit_with_live_runtime();
}

void WebApplication::CreateForm() {
  title_ = BoxCaption();
  form_ = std::make_unique<WebForm>(measuring_);
  logic_ = std::make_unique<Form1Logic>(program_);
  logic_->LoadLayout(*form_, measuring_);
}

void WebApplication::Run() {
  form_->Show();
  // The page's event loop is the message loop from here on.
  emscripten_exit_with_live_runtime();
}

WebProgram& Program() {
  static WebProgram program;
  return program;
}

namespace {
WebApplication* application = nullptr;
}  // namespace

WebApplication& StartApplication() {
  static WebApplication app(Program());
  application = &app;
  return app;
}

}  // namespace velmor::web

// ---- Events from the page -----------------------------------------------------------------

using velmor::web::application;

extern "C" {

// A click on a button (by mouse, Space or the keyboard rules); may show a box, which it
// waits for. Inside the message guard, as every command: a failure is shown, and the
// window goes on working.
EMSCRIPTEN_KEEPALIVE void velmor_click(int id) {
  velmor::web::WebProgram& program = velmor::web::Program();
  if (!application || !application->Form() || program.Ended() || program.Boxes().BoxUp()) return;
  try {
    application->Form()->Click(id);
  } catch (...) {
    velmor::HandleException(program.GetBoxes(), application->Title());
  }
  application->Form()->AnnounceChangedResults();
}

// The browser's languages changed: the decimal symbol is read again, as on a change of the
// desktop's settings.
EMSCRIPTEN_KEEPALIVE void velmor_settings_changed() { velmor::ReadNumberSettings(); }

// The viewport changed: the window is kept inside it.
EMSCRIPTEN_KEEPALIVE void velmor_viewport_changed() {
  if (application && application->Form()) application->Form()->Place();
}

// Whether a key in a box presses its OK (Enter and Esc, without Shift, Ctrl and Alt); `key`
// 1 is Enter, 2 Esc.
EMSCRIPTEN_KEEPALIVE int velmor_box_key(int key, int shift, int control, int alt) {
  const velmor::BoxKey boxKey = key == 1 ? velmor::BoxKey::Enter : key == 2 ? velmor::BoxKey::Escape : velmor::BoxKey::Other;
  return velmor::PressesOk(boxKey, shift, control, alt);
}

// A key pressed on the control `id`, before the browser acts on it; `key` as KeyName in
// dom_library.js. Returns -1: let the browser do what it does; -2: nothing happens; else
// what the page is to do (KeyAction).
EMSCRIPTEN_KEEPALIVE int velmor_key(int id, int key, int shift, int control, int alt, int meta) {
  if (!application || !application->Form()) return -2;
  return velmor::web::KeyAction(*application->Form(), id, key, shift, control, alt, meta);
}

// Whether a control that just took the focus selects its whole text; `entry` 0: by keyboard,
// 1: the window (or the page) activated, 2: by a click, 3: otherwise.
EMSCRIPTEN_KEEPALIVE int velmor_focus_entered(int id, int entry, int leftButtonDown) {
  if (!application || !application->Form()) return 0;
  constexpr velmor::FocusEntry kEntries[] = {velmor::FocusEntry::Keyboard, velmor::FocusEntry::WindowActivated,
                                             velmor::FocusEntry::Mouse, velmor::FocusEntry::Other};
  const velmor::FocusEntry how = entry >= 0 && entry < 4 ? kEntries[entry] : velmor::FocusEntry::Other;
  const velmor::web::WebControl* control = application->Form()->ControlAt(id);
  return velmor::DecideWindowAction(velmor::WindowEvent::FocusEntered(velmor::web::TargetOf(control), how,
                                                                      leftButtonDown)) ==
         velmor::WindowAction::SelectAll;
}

}  // extern "C"
