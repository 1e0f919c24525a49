// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/display_failure.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/exceptions.h"
#include "core/texts.h"
#include "os/system.h"
#include "ui/qt/t_application.h"

namespace velmor {
namespace {

// An unset variable and one set to nothing both come back empty, so callers need only test empty()
// before falling back.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// The value after Qt's option `name` ("-display :7" or "--display :7"), or empty.
std::string OptionValue(int argc, char** argv, std::string_view name) {
  // Stops one short of the end, since an option in last place has no value. The first match wins;
  // "--display" loses one dash and then equals "-display".
  for (int i = 1; i + 1 < argc; ++i) {
    std::string_view argument = argv[i] ? argv[i] : "";
    if (argument.starts_with("--")) argument.remove_prefix(1);
    if (argument == name) return argv[i + 1] ? argv[i + 1] : "";
  }
  return {};
}

// The pattern with the display or platform named in it; a name too long to show gives the
// messages' one text for that.
std::string Filled(std::string_view pattern, std::string_view value) {
  std::string text;
  if (!AppendComposedMessage(pattern, value, text)) text = messages::kFormatTooLong;
  return text;
}

// The category is copied because the context's pointer need not outlive the handler call.
struct HeldMessage {
  QtMsgType type;
  QByteArray category;
  QString text;
};

// Qt's message handler is a plain function without user data, so its state lives here; this allows
// one guard at a time.
QtMessageHandler previousHandler = nullptr;
QList<HeldMessage>* heldMessages = nullptr;
std::string failureText;

// Through the system's interface, which allocates nothing: the handler must not on its way out.
void WriteAll(os::File file, std::string_view text) {
  while (!text.empty()) {
    os::ErrorCode error = 0;
    const std::ptrdiff_t written = os::Write(file, text.data(), text.size(), error);
    if (written <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

void HoldBack(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    // Qt would abort next. Nothing of the program exists yet that would need cleaning up.
    WriteAll(os::StandardStreams().error, failureText);
    std::_Exit(1);
  }
  if (heldMessages) heldMessages->append({type, QByteArray(context.category ? context.category : ""), text});
}

}  // namespace

DisplayRequest RequestedDisplay(int argc, char** argv) {
  DisplayRequest request;
  request.platform = OptionValue(argc, argv, "-platform");
  if (request.platform.empty()) request.platform = Environment("QT_QPA_PLATFORM");
  // "xcb:option=value" names the platform "xcb".
  request.platform = request.platform.substr(0, request.platform.find(':'));
  // Tested after the cut, so ":option" also falls back to "xcb".
  if (request.platform.empty()) request.platform = "xcb";
  if (request.platform.starts_with("wayland")) {
    request.display = Environment("WAYLAND_DISPLAY");
    if (request.display.empty()) request.display = "wayland-0";
  } else if (request.platform == "xcb") {
    request.display = OptionValue(argc, argv, "-display");
    if (request.display.empty()) request.display = Environment("DISPLAY");
  }
  return request;
}

// With platform "xcb" and display ":7" the last branch names ":7"; a Wayland request from
// RequestedDisplay always has a display name, so only xcb needs the case without one.
std::string NoDisplayText(std::string_view title, const DisplayRequest& request) {
  std::string text(title);
  if (!text.empty()) text += ": ";
  text += display_texts::kNoDisplay;
  text += ": ";
  if (request.platform.starts_with("wayland"))
    text += Filled(display_texts::kNoWaylandDisplay, request.display);
  else if (request.platform != "xcb")
    text += Filled(display_texts::kNoPlatform, request.platform);
  else if (request.display.empty())
    text += display_texts::kNoDisplayGiven;
  else
    text += Filled(display_texts::kNoDisplayNamed, request.display);
  text += '\n';
  return text;
}

DisplayFailureGuard::DisplayFailureGuard(int argc, char** argv) {
  // Composed now: the handler must not allocate on its way out.
  failureText = NoDisplayText(
      RunningProgramTitle(argc > 0 ? argv[0] : nullptr).toStdString(),
      RequestedDisplay(argc, argv));
  heldMessages = new QList<HeldMessage>;
  previousHandler = qInstallMessageHandler(HoldBack);
}

DisplayFailureGuard::~DisplayFailureGuard() {
  // The old handler comes back first; otherwise the messages passed on below would land in
  // HoldBack again.
  qInstallMessageHandler(previousHandler);
  QList<HeldMessage>* held = heldMessages;
  heldMessages = nullptr;
  for (const HeldMessage& message : *held) {
    const QMessageLogContext context(nullptr, 0, nullptr, message.category.isEmpty() ? nullptr : message.category.constData());
    qt_message_output(message.type, context, message.text);
  }
  delete held;
}

}  // namespace velmor
