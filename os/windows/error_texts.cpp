// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "os/windows/error_texts.h"

#include <windows.h>

namespace velmor::os::windows {
namespace {

// Maps Windows error codes to fixed German phrases through a constant table that is searched from
// its start. ErrorText in system_windows.cpp asks here after the system's own German text, which
// it tries only for a German user interface, and before the system's text in another language. A
// code without an entry gives an empty view, which sends that caller on to its next source.
// Nothing here changes at run time, so no call has to come first.
struct ErrorText {
  DWORD error;
  // Points at a string literal, so it stays valid for the whole run. The umlauts must be compiled
  // as UTF-8, because callers pass the bytes on unconverted.
  std::string_view text;
};

// What a file, a pipe or the console can fail with while velmor-cli reads and writes.
constexpr ErrorText kGermanErrorTexts[] = {
    {ERROR_FILE_NOT_FOUND, "Datei nicht gefunden"},
    {ERROR_PATH_NOT_FOUND, "Pfad nicht gefunden"},
    {ERROR_TOO_MANY_OPEN_FILES, "Zu viele offene Dateien"},
    {ERROR_ACCESS_DENIED, "Zugriff verweigert"},
    {ERROR_INVALID_HANDLE, "Ungültiges Handle"},
    {ERROR_NOT_ENOUGH_MEMORY, "Nicht genügend Arbeitsspeicher"},
    {ERROR_OUTOFMEMORY, "Nicht genügend Arbeitsspeicher"},
    {ERROR_INVALID_DRIVE, "Laufwerk nicht gefunden"},
    {ERROR_NOT_READY, "Das Gerät ist nicht bereit"},
    {ERROR_CRC, "Datenfehler (zyklische Redundanzprüfung)"},
    {ERROR_WRITE_FAULT, "Schreibfehler auf dem Gerät"},
    {ERROR_READ_FAULT, "Lesefehler auf dem Gerät"},
    {ERROR_GEN_FAILURE, "Das Gerät funktioniert nicht"},
    {ERROR_SHARING_VIOLATION, "Die Datei wird von einem anderen Prozess verwendet"},
    {ERROR_LOCK_VIOLATION, "Ein Teil der Datei ist von einem anderen Prozess gesperrt"},
    {ERROR_HANDLE_EOF, "Ende der Datei erreicht"},
    {ERROR_BAD_NETPATH, "Netzwerkpfad nicht gefunden"},
    {ERROR_NETNAME_DELETED, "Der Netzwerkname ist nicht mehr verfügbar"},
    {ERROR_BAD_NET_NAME, "Netzwerkname nicht gefunden"},
    {ERROR_INVALID_PARAMETER, "Ungültiger Parameter"},
    {ERROR_BROKEN_PIPE, "Die Pipe wurde beendet"},
    {ERROR_DISK_FULL, "Der Datenträger ist voll"},
    {ERROR_INVALID_NAME, "Ungültiger Datei- oder Ordnername"},
    {ERROR_BAD_PATHNAME, "Ungültiger Pfad"},
    {ERROR_FILENAME_EXCED_RANGE, "Datei- oder Pfadname zu lang"},
    {ERROR_BAD_PIPE, "Ungültiger Zustand der Pipe"},
    {ERROR_PIPE_BUSY, "Die Pipe ist belegt"},
    {ERROR_NO_DATA, "Die Pipe wird geschlossen"},
    {ERROR_PIPE_NOT_CONNECTED, "Am anderen Ende der Pipe liest niemand"},
    {ERROR_DIRECTORY, "Ungültiger Ordnername"},
    {ERROR_OPERATION_ABORTED, "Der Vorgang wurde abgebrochen"},
    {ERROR_IO_DEVICE, "E/A-Gerätefehler"},
    {ERROR_FILE_CORRUPT, "Datei oder Ordner beschädigt"},
    {ERROR_DISK_CORRUPT, "Der Datenträger ist beschädigt"},
    {ERROR_NO_SYSTEM_RESOURCES, "Nicht genügend Systemressourcen"},
    {ERROR_COMMITMENT_LIMIT, "Die Auslagerungsdatei ist zu klein"},
    {ERROR_CANT_ACCESS_FILE, "Auf die Datei kann nicht zugegriffen werden"},
    {ERROR_CANT_RESOLVE_FILENAME, "Der Dateiname lässt sich nicht auflösen"},
    {ERROR_DEVICE_NOT_CONNECTED, "Das Gerät ist nicht angeschlossen"},
    {ERROR_CONNECTION_ABORTED, "Die Verbindung wurde abgebrochen"},
};

}  // namespace

// Takes unsigned long, the type behind DWORD, so that the header need not include windows.h.
std::string_view GermanErrorText(unsigned long error) {
  // A plain scan is enough for a short table read only on failures. The first match wins:
  // ERROR_WRITE_FAULT, which Write also sets when nothing was written, gives "Schreibfehler auf
  // dem Gerät".
  for (const ErrorText& entry : kGermanErrorTexts)
    if (entry.error == error) return entry.text;
  // Empty means "no entry", so no text in the table may itself be empty.
  return {};
}

}  // namespace velmor::os::windows
