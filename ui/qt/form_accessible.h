// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as assistive technology meets it: a frame named by its title, with the
// controls directly under it (the scrolling parts between them are no level of their own).
#pragma once

#include <QAccessible>
#include <QLabel>
#include <QList>
#include <QString>

namespace velmor {

class TForm;

// Installs the accessibility factory for forms, and the filter that keeps the toolkit's own
// text events of labels from reaching assistive technology (they come twice, with blanks for
// the old text); called for each form, before it shows. While a modal box is up, the form and
// its controls read as insensitive and offer no actions, and their states are announced as
// they change.
void InstallFormAccessibility(TForm* form);

// The one text change of `label` from `before` to `after`, as assistive technology is told it.
// A change of a result text watched by AnnounceResults also schedules its announcement.
void NotifyLabelTextChanged(QLabel* label, const QString& before, const QString& after);

// Gives `form` a results notice: once the texts of `results` have changed (all changes of one
// command together), and they are not all empty, a notification naming each result and its
// text is shown to assistive technology, as a polite live region would announce them. The
// focus stays where it is. The notice is the frame's last child.
void AnnounceResults(TForm* form, const QList<QLabel*>& results);

// The accessible interface of a message box: `role`, and modal while it is shown modally.
QAccessibleInterface* NewBoxAccessible(QWidget* box, QAccessible::Role role);

// Whether a modal box other than `widget`'s own window is up: the window then takes no input.
bool BlockedByModalBox(const QWidget* widget);

}  // namespace velmor
