// The user's decimal symbol, with which every number text is read and written.
#pragma once

namespace velmor {

// One character; "," under German settings, "." when the user's setting cannot be used.
// Written only by ReadNumberSettings (and by tools and tests that choose a symbol), on the
// one user-interface thread.
extern char DecimalSeparator;

// Reads the decimal symbol of the user's locale (LC_NUMERIC as the C library resolves it
// from LC_ALL, LC_NUMERIC and LANG) into DecimalSeparator: its one byte, or "." when the
// locale is missing or its symbol is not a single ASCII character. Called once at start
// and again whenever the desktop announces a change of settings.
void ReadNumberSettings();

}  // namespace velmor
