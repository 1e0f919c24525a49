// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/fixed_dialog_frame.h"

#include <xcb/xcb.h>

#include <QEvent>
#include <QGuiApplication>
#include <cstdlib>

namespace velmor {
namespace {

// From the Motif window manager's property _MOTIF_WM_HINTS.
constexpr quint32 kHintsFunctions = 1u << 0;
constexpr quint32 kHintsDecorations = 1u << 1;
constexpr quint32 kFunctionMove = 1u << 2;
constexpr quint32 kFunctionClose = 1u << 5;
constexpr quint32 kDecorBorder = 1u << 1;
constexpr quint32 kDecorTitle = 1u << 3;
constexpr quint32 kDecorMenu = 1u << 4;

// The hints that say so: functions move and close; decorations border, title and window menu.
struct MotifHints {
  quint32 flags;
  quint32 functions;
  quint32 decorations;
  qint32 inputMode;
  quint32 status;
};
constexpr MotifHints kFixedDialogHints{kHintsFunctions | kHintsDecorations, kFunctionMove | kFunctionClose,
                                       kDecorBorder | kDecorTitle | kDecorMenu, 0, 0};

xcb_connection_t* X11Connection() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

void WriteMotifHints(QWidget* dialog) {
  xcb_connection_t* connection = X11Connection();
  if (!connection || !dialog->isWindow()) return;
  static constexpr char kName[] = "_MOTIF_WM_HINTS";
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, sizeof kName - 1, kName), nullptr);
  if (!atom) return;
  const MotifHints& hints = kFixedDialogHints;
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(dialog->winId()), atom->atom,
                      atom->atom, 32, sizeof hints / 4, &hints);
  std::free(atom);
  xcb_flush(connection);
}

// Written on every show: the event comes after Qt has created the window and set its own
// hints, and before the window is mapped, when the window manager reads them.
class FixedFrameFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) WriteMotifHints(static_cast<QWidget*>(watched));
    return false;
  }
};

}  // namespace

void KeepFixedDialogFrame(QWidget* dialog) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  dialog->installEventFilter(new FixedFrameFilter(dialog));
  if (dialog->isVisible()) WriteMotifHints(dialog);
}

}  // namespace velmor
