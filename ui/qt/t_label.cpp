// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/t_label.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <array>
#include <cstddef>

#include "core/texts.h"
#include "ui/layout_rules.h"
#include "ui/qt/form_accessible.h"
#include "ui/qt/qt_platform.h"

namespace velmor {
namespace {

// The captions of a selectable label's context menu.
const QString kCopyCaption = ToQString(window_texts::kCopy);
const QString kSelectAllCaption = ToQString(window_texts::kSelectAll);

bool IsModifierKey(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
         key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_CapsLock ||
         key == Qt::Key_NumLock;
}

}  // namespace

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
  // Plain text: an "&" or "<" in a caption is shown as it stands.
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setWordWrap(false);
  setContentsMargins(0, 0, 0, 0);
  setIndent(0);
  setFocusPolicy(Qt::NoFocus);
  // Opaque, in the window's background colour.
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
  AdjustBounds();
}

std::string TLabel::Caption() const { return text().toStdString(); }

void TLabel::SetCaption(std::string_view caption) {
  const QString newText = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
  if (newText == text()) return;
  const QString before = text();
  setText(newText);
  AdjustBounds();
  NotifyLabelTextChanged(this, before, newText);
}

QSize TLabel::TextExtent(const QFont& font, const QString& caption) {
  // Loading a window sizes each label several times (made, given its font, given its text),
  // and its labels share a few fonts: the last texts measured are kept with their fonts.
  struct Measured {
    QFont font;
    QString caption;
    QSize extent;
  };
  // Never destroyed: a QFont must not be destroyed after the application, as a static would.
  static auto& recent = *new std::array<Measured, 16>;
  static std::size_t next = 0;
  for (const Measured& known : recent)
    if (known.extent.isValid() && known.caption == caption && known.font == font) return known.extent;
  const QString measured = caption.isEmpty() ? ToQString(LabelMeasuredText("")) : caption;
  const QSize extent = QFontMetrics(font).size(Qt::TextSingleLine | Qt::TextExpandTabs, measured);
  recent[next] = {font, caption, extent};
  next = (next + 1) % recent.size();
  return extent;
}

void TLabel::AdjustBounds() { resize(TextExtent(font(), text())); }

void TLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) AdjustBounds();
}

void TLabel::MakeSelectable() {
  if (Selectable()) return;
  setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Qt gives a selectable label click focus; ours never takes the focus from the fields.
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::IBeamCursor);
  // Keys go to the focused control, so Ctrl+C and the end of a selection are seen on their
  // way there.
  qApp->installEventFilter(this);
}

void TLabel::CopySelection() const {
  if (hasSelectedText()) QApplication::clipboard()->setText(selectedText());
}

void TLabel::contextMenuEvent(QContextMenuEvent* event) {
  if (!Selectable()) {
    event->ignore();
    return;
  }
  QMenu menu(this);
  QAction* copy = menu.addAction(kCopyCaption, this, &TLabel::CopySelection);
  copy->setShortcut(QKeySequence::Copy);
  copy->setEnabled(hasSelectedText());
  menu.addAction(kSelectAllCaption, this, [this] { setSelection(0, static_cast<int>(text().size())); });
  menu.exec(event->globalPos());
  event->accept();
}

bool TLabel::InMyWindow(QObject* object) const {
  const QWidget* widget = object->isWidgetType() ? static_cast<QWidget*>(object) : nullptr;
  return widget && widget->window() == window();
}

bool TLabel::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress) return false;
  if (!hasSelectedText() || !InMyWindow(watched)) return false;
  if (type == QEvent::MouseButtonPress) {
    // A click elsewhere in the window ends this selection. One on the label is its own: the
    // left button starts a new selection, the right one opens the menu for this one. (A press
    // the label does not take travels on to its parent and passes here again.)
    const QPoint at = mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    if (!rect().contains(at)) setSelection(0, 0);
    return false;
  }
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->matches(QKeySequence::Copy)) {
    CopySelection();
    return true;
  }
  if (!IsModifierKey(key->key())) setSelection(0, 0);
  return false;
}

}  // namespace velmor
