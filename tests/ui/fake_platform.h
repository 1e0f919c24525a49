// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A platform layer made of plain records, on which the window logic builds and runs the
// window in tests without a toolkit: every control keeps its text, bounds and font, the boxes
// keep what they were asked to show, and the end of the program is an exception.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/utf8.h"
#include "ui/platform.h"

namespace velmor::test {

// A font whose characters are 6 pixels wide (7 when bold) and whose text and line height is
// its pixel height plus 2: the window font of 11 pixels measures 13, as the design's.
class FakeMeasuring : public platform::Measuring {
 public:
  explicit FakeMeasuring(int pixelsPerInch = 96) : pixelsPerInch_(pixelsPerInch) {}
  int PixelsPerInch() const override { return pixelsPerInch_; }
  Size TextExtent(const FontSpec& font, std::string_view text) const override {
    const int characters = static_cast<int>(utf8::CountCharacters(text));
    return Size{characters * (font.bold ? 7 : 6), LineHeight(font)};
  }
  int LineHeight(const FontSpec& font) const override { return font.pixelHeight + 2; }

 private:
  int pixelsPerInch_;
};

struct FakeControl {
  virtual ~FakeControl() = default;
  platform::ControlSpec planned;
  Rect bounds;
  std::string text;
};

class FakeLabel : public platform::Label, public FakeControl {
 public:
  FakeLabel(const platform::ControlSpec& s, const platform::Measuring& measuring) : measuring_(measuring) {
    planned = s;
    bounds = s.bounds;
    text = std::string(s.row->text);
  }
  std::string Caption() const override { return text; }
  void SetCaption(std::string_view caption) override;
  int captionsSet = 0;

 private:
  const platform::Measuring& measuring_;
};

class FakeEdit : public platform::Edit, public FakeControl {
 public:
  explicit FakeEdit(const platform::ControlSpec& s) {
    planned = s;
    bounds = s.bounds;
    text = std::string(s.row->text);
  }
  std::string Text() const override { return text; }
  void SetText(std::string_view t) override { text = std::string(t); }
};

class FakeButton : public platform::Button, public FakeControl {
 public:
  FakeButton(const platform::ControlSpec& s, std::function<void()> onClick) : click(std::move(onClick)) {
    planned = s;
    bounds = s.bounds;
    text = std::string(s.row->text);
  }
  void SetCaption(std::string_view caption) override { text = std::string(caption); }
  std::function<void()> click;
};

class FakeForm : public platform::Form {
 public:
  explicit FakeForm(const platform::Measuring& measuring) : measuring_(measuring) {}

  void SetTitle(std::string_view t) override { title = std::string(t); }
  void SetOuterBounds(const Rect& bounds) override { outerBounds = bounds; }
  void SetFont(const FontSpec& f) override { font = f; }
  platform::Label& CreateLabel(const platform::ControlSpec& planned) override {
    return Keep(std::make_unique<FakeLabel>(planned, measuring_));
  }
  platform::Edit& CreateEdit(const platform::ControlSpec& planned) override {
    return Keep(std::make_unique<FakeEdit>(planned));
  }
  platform::Button& CreateButton(const platform::ControlSpec& planned, std::function<void()> click) override {
    return Keep(std::make_unique<FakeButton>(planned, std::move(click)));
  }
  void SetLabelFor(platform::Label& label, platform::Control& field) override {
    labelFor.emplace_back(Name(label), Name(field));
  }
  void SetTabOrder(const std::vector<platform::Control*>& order) override {
    tabOrder.clear();
    for (platform::Control* control : order) tabOrder.push_back(Name(*control));
  }

  // The control named `name` as made, or nullptr.
  template <typename T = FakeControl>
  T* Find(std::string_view name) const {
    for (const auto& control : controls)
      if (auto* fake = dynamic_cast<FakeControl*>(control.get()); fake && fake->planned.row->name == name)
        return dynamic_cast<T*>(control.get());
    return nullptr;
  }
  static std::string Name(platform::Control& control) {
    return std::string(dynamic_cast<FakeControl&>(control).planned.row->name);
  }

  std::string title;
  Rect outerBounds;
  FontSpec font;
  std::vector<std::unique_ptr<platform::Control>> controls;  // in the order made
  std::vector<std::pair<std::string, std::string>> labelFor;
  std::vector<std::string> tabOrder;

 private:
  template <typename T>
  T& Keep(std::unique_ptr<T> control) {
    T& kept = *control;
    controls.push_back(std::move(control));
    return kept;
  }
  const platform::Measuring& measuring_;
};

inline void FakeLabel::SetCaption(std::string_view caption) {
  if (caption == text) return;
  text = std::string(caption);
  ++captionsSet;
  const Size extent = measuring_.TextExtent(planned.font, caption.empty() ? std::string_view(" ") : caption);
  bounds.width = extent.width;
  bounds.height = extent.height;
}

struct ShownBox {
  enum Kind { Hint, Error, LastResort } kind;
  std::string caption;  // empty for the hint box (the platform puts the title there)
  std::string text;
  friend bool operator==(const ShownBox&, const ShownBox&) = default;
};

class FakeBoxes : public platform::Boxes {
 public:
  void ShowMessage(std::string_view text) override {
    shown.push_back({ShownBox::Hint, "", std::string(text)});
    if (whileHintIsUp) whileHintIsUp();
  }
  void ShowErrorBox(std::string_view caption, std::string_view text) override {
    shown.push_back({ShownBox::Error, std::string(caption), std::string(text)});
  }
  void ShowLastResortBox(std::string_view text) override {
    shown.push_back({ShownBox::LastResort, "", std::string(text)});
  }
  std::vector<ShownBox> shown;
  std::function<void()> whileHintIsUp;  // runs while the hint box is "open"
};

// The end of the program, thrown by FakeProgram's Halt so that a test can see it.
struct ProgramEnded {
  int exitCode;
};

class FakeProgram : public platform::Program {
 public:
  platform::Boxes& GetBoxes() override { return boxes; }
  FakeBoxes boxes;

 protected:
  void EndProcess(int exitCode) override { throw ProgramEnded{exitCode}; }
};

}  // namespace velmor::test
