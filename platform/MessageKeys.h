#pragma once
// The keys of the messages for the player, the [Messages] section of the language files.
// Here, below the language files, so that every layer that finds a fault can name its
// message; the window that shows it words it (language/Messages.h).

#include "game/TextKey.h"

namespace kalv::key::messages {

inline constexpr TextKey DisplayUnreachable{section::Messages, "DisplayUnreachable"};
inline constexpr TextKey FileKindDevice{section::Messages, "FileKindDevice"};
inline constexpr TextKey FileKindFolder{section::Messages, "FileKindFolder"};
inline constexpr TextKey FileKindLink{section::Messages, "FileKindLink"};
inline constexpr TextKey FileKindOther{section::Messages, "FileKindOther"};
inline constexpr TextKey FileKindPipe{section::Messages, "FileKindPipe"};
inline constexpr TextKey FileKindSocket{section::Messages, "FileKindSocket"};
inline constexpr TextKey LanguageFileNotRegular{section::Messages, "LanguageFileNotRegular"};
inline constexpr TextKey LanguageFileTooLarge{section::Messages, "LanguageFileTooLarge"};
inline constexpr TextKey MailNoProgram{section::Messages, "MailNoProgram"};
inline constexpr TextKey MailNotStarted{section::Messages, "MailNotStarted"};
inline constexpr TextKey MailRefused{section::Messages, "MailRefused"};
inline constexpr TextKey MailStopped{section::Messages, "MailStopped"};
inline constexpr TextKey MailTimedOut{section::Messages, "MailTimedOut"};
inline constexpr TextKey MissingValue{section::Messages, "MissingValue"};
inline constexpr TextKey NoDisplay{section::Messages, "NoDisplay"};
inline constexpr TextKey NoWindowSystem{section::Messages, "NoWindowSystem"};
inline constexpr TextKey PageLauncherFailed{section::Messages, "PageLauncherFailed"};
inline constexpr TextKey PageNotOpened{section::Messages, "PageNotOpened"};
inline constexpr TextKey RecordNotKept{section::Messages, "RecordNotKept"};
inline constexpr TextKey UnexpectedArgument{section::Messages, "UnexpectedArgument"};
inline constexpr TextKey UnknownOption{section::Messages, "UnknownOption"};
inline constexpr TextKey UnusableScaleFactor{section::Messages, "UnusableScaleFactor"};
inline constexpr TextKey Usage{section::Messages, "Usage"};
inline constexpr TextKey UsageGame{section::Messages, "UsageGame"};
inline constexpr TextKey UsageGuide{section::Messages, "UsageGuide"};
inline constexpr TextKey UsageHelp{section::Messages, "UsageHelp"};
inline constexpr TextKey UsageOptions{section::Messages, "UsageOptions"};
inline constexpr TextKey UsageQt{section::Messages, "UsageQt"};
inline constexpr TextKey UsageSettings{section::Messages, "UsageSettings"};
inline constexpr TextKey UsageVersion{section::Messages, "UsageVersion"};

}  // namespace kalv::key::messages
