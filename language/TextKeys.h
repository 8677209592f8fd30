#pragma once
// Every text of the language files by its name: the section and the key it is read from.
// A window reads a text only through these names; the built-in texts (language/Texts.cpp)
// are filed under them too. The texts of each mode and size are named in their rows of
// game/Variants.h.

#include "game/TextKey.h"
#include "platform/MessageKeys.h"

namespace kalv::key {

// [Kalvorine] the main window.
// The pause text is read when a pause begins; the others are the menu's captions and hints.
namespace mainform {
inline constexpr TextKey GameMenu{section::MainWindow, "001"};
inline constexpr TextKey HelpMenu{section::MainWindow, "002"};
inline constexpr TextKey NewGame{section::MainWindow, "003"};
inline constexpr TextKey NewGameHint{section::MainWindow, "004"};
inline constexpr TextKey Pause{section::MainWindow, "011"};
inline constexpr TextKey PauseHint{section::MainWindow, "012"};
inline constexpr TextKey BestResults{section::MainWindow, "013"};
inline constexpr TextKey BestResultsHint{section::MainWindow, "014"};
inline constexpr TextKey Options{section::MainWindow, "015"};
inline constexpr TextKey OptionsHint{section::MainWindow, "016"};
inline constexpr TextKey Exit{section::MainWindow, "017"};
inline constexpr TextKey ExitHint{section::MainWindow, "018"};
inline constexpr TextKey Documentation{section::MainWindow, "019"};
inline constexpr TextKey DocumentationHint{section::MainWindow, "020"};
inline constexpr TextKey TechSupport{section::MainWindow, "021"};
inline constexpr TextKey TechSupportHint{section::MainWindow, "022"};
inline constexpr TextKey About{section::MainWindow, "023"};
inline constexpr TextKey AboutHint{section::MainWindow, "024"};
inline constexpr TextKey PauseText{section::MainWindow, "025"};
}  // namespace mainform

// [Record] the record dialog.
namespace record {
inline constexpr TextKey Caption{section::RecordDialog, "001"};
inline constexpr TextKey NamePrompt{section::RecordDialog, "002"};
inline constexpr TextKey Submit{section::RecordDialog, "003"};
inline constexpr TextKey SubmitHint{section::RecordDialog, "004"};
inline constexpr TextKey Ok{section::RecordDialog, "005"};
inline constexpr TextKey OkHint{section::RecordDialog, "006"};
}  // namespace record

// [BestResults] the best-results dialog.
namespace best {
inline constexpr TextKey Caption{section::BestResults, "001"};
inline constexpr TextKey PlayerColumn{section::BestResults, "002"};
inline constexpr TextKey ModeColumn{section::BestResults, "003"};
inline constexpr TextKey LevelColumn{section::BestResults, "004"};
inline constexpr TextKey TimeColumn{section::BestResults, "005"};
inline constexpr TextKey Reset{section::BestResults, "006"};
inline constexpr TextKey ResetHint{section::BestResults, "007"};
inline constexpr TextKey Ok{section::BestResults, "008"};
inline constexpr TextKey OkHint{section::BestResults, "009"};
}  // namespace best

// [About] the about box.
namespace about {
inline constexpr TextKey Caption{section::About, "001"};
inline constexpr TextKey Support{section::About, "002"};
inline constexpr TextKey SupportHint{section::About, "003"};
inline constexpr TextKey Ok{section::About, "004"};
inline constexpr TextKey OkHint{section::About, "005"};
inline constexpr TextKey VersionWord{section::About, "006"};
inline constexpr TextKey Rights{section::About, "007"};
inline constexpr TextKey Notice{section::About, "008"};
}  // namespace about

// [Properties] the settings dialog.
// The size buttons and their lines are named by the size table.
namespace settings {
inline constexpr TextKey Caption{section::Settings, "001"};
inline constexpr TextKey GameTab{section::Settings, "002"};
inline constexpr TextKey LanguagesTab{section::Settings, "003"};
inline constexpr TextKey LevelFrame{section::Settings, "004"};
inline constexpr TextKey OtherFrame{section::Settings, "014"};
inline constexpr TextKey SplashBox{section::Settings, "015"};
inline constexpr TextKey WaveBox{section::Settings, "016"};
inline constexpr TextKey LanguageColumn{section::Settings, "017"};
inline constexpr TextKey FileColumn{section::Settings, "018"};
inline constexpr TextKey VersionColumn{section::Settings, "019"};
inline constexpr TextKey Ok{section::Settings, "020"};
inline constexpr TextKey OkHint{section::Settings, "021"};
inline constexpr TextKey Cancel{section::Settings, "022"};
inline constexpr TextKey CancelHint{section::Settings, "023"};
}  // namespace settings

// [Info] the file's own description.
namespace info {
inline constexpr TextKey Author{section::Info, "Author"};
inline constexpr TextKey Help{section::Info, "Help"};
inline constexpr TextKey Language{section::Info, "Language"};
inline constexpr TextKey Version{section::Info, "Version"};
}  // namespace info

// [Access] what a screen reader is told.
// %1 and %2 in a text stand for the numbers and names put in.
namespace access {
inline constexpr TextKey Field{section::Access, "001"};
inline constexpr TextKey Covered{section::Access, "002"};
inline constexpr TextKey Flag{section::Access, "003"};
inline constexpr TextKey DoubleFlag{section::Access, "004"};
inline constexpr TextKey Empty{section::Access, "005"};
inline constexpr TextKey Mine{section::Access, "006"};
inline constexpr TextKey ExplodedMine{section::Access, "007"};
inline constexpr TextKey WrongFlag{section::Access, "008"};
inline constexpr TextKey SpecialMine{section::Access, "009"};
inline constexpr TextKey MinesCounter{section::Access, "010"};
inline constexpr TextKey Time{section::Access, "011"};
inline constexpr TextKey FaceButton{section::Access, "012"};
inline constexpr TextKey Face{section::Access, "013"};
inline constexpr TextKey FaceSmiling{section::Access, "014"};
inline constexpr TextKey FacePressed{section::Access, "015"};
inline constexpr TextKey FaceTense{section::Access, "016"};
inline constexpr TextKey FaceWon{section::Access, "017"};
inline constexpr TextKey FaceLost{section::Access, "018"};
inline constexpr TextKey WrongDoubleFlag{section::Access, "019"};
inline constexpr TextKey CellsOpened{section::Access, "020"};
inline constexpr TextKey MinesLeft{section::Access, "021"};
inline constexpr TextKey OneMineLeft{section::Access, "022"};
inline constexpr TextKey Lost{section::Access, "023"};
inline constexpr TextKey WonIn{section::Access, "024"};
inline constexpr TextKey NewRecord{section::Access, "025"};
inline constexpr TextKey NewGameOf{section::Access, "026"};
inline constexpr TextKey Paused{section::Access, "027"};
inline constexpr TextKey PauseEnded{section::Access, "028"};
inline constexpr TextKey RowName{section::Access, "029"};
inline constexpr TextKey ColumnName{section::Access, "030"};
inline constexpr TextKey LineMines{section::Access, "031"};
inline constexpr TextKey LineOneMine{section::Access, "032"};
inline constexpr TextKey LineNoMines{section::Access, "033"};
inline constexpr TextKey LineRuns{section::Access, "034"};
inline constexpr TextKey NoHints{section::Access, "035"};
// The best results read as one text when the dialog opens: mode, level, holder, time.
inline constexpr TextKey RecordRow{section::Access, "036"};
// The mode and size in play, said with the time and the mines on demand.
inline constexpr TextKey ModeAndSize{section::Access, "037"};
// A row of the settings dialog's language list: whether it carries the check mark.
inline constexpr TextKey LanguageChecked{section::Access, "038"};
inline constexpr TextKey LanguageUnchecked{section::Access, "039"};
}  // namespace access

// [Messages] messages for the player: platform/MessageKeys.h, where the layers below raise them.

}  // namespace kalv::key
