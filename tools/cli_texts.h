// The texts of velmor-cli that are its own (the solve command's texts come from the window's
// command): field names of the output lines, the refusals of malformed lines, usage.
#pragma once

#include <string_view>

namespace velmor::cli::texts {

// First field of every output line.
inline constexpr std::string_view kOk = "ok";
inline constexpr std::string_view kHint = "hint";
inline constexpr std::string_view kError = "error";

// Messages for input lines that do not have the shape the subcommand reads.
inline constexpr std::string_view kNotThreeFields =
    "Die Zeile hat nicht genau drei durch Tabulatoren getrennte Felder.";
inline constexpr std::string_view kNotTwentyHexDigits =
    "Die Zeile besteht nicht aus genau 20 Hexadezimalziffern.";

// Standard error, with exit code 2.
inline constexpr std::string_view kUsage =
    "Aufruf: velmor-cli solve [--separator C] [--naive-roots] [--values]\n"
    "        velmor-cli read [--separator C]\n"
    "        velmor-cli format [--separator C]\n";
inline constexpr std::string_view kMissingSubcommand = "Unterbefehl fehlt";
inline constexpr std::string_view kUnknownSubcommand = "unbekannter Unterbefehl";
inline constexpr std::string_view kUnknownOption = "unbekannte Option";
inline constexpr std::string_view kMissingSeparator = "--separator braucht ein Zeichen";
inline constexpr std::string_view kBadSeparator =
    "--separator braucht genau ein druckbares ASCII-Zeichen";

// Standard error, with exit code 1.
inline constexpr std::string_view kReadFailed = "Lesefehler auf der Standardeingabe";
inline constexpr std::string_view kWriteFailed = "Schreibfehler auf der Standardausgabe";

}  // namespace velmor::cli::texts
