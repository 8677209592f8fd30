#include "language/Texts.h"

#include <QByteArray>
#include <iterator>

#include "language/LanguageFile.h"

namespace kalv::texts {

namespace {

constexpr Entry KalvorineEntries[] = {
    {key::mainform::GameMenu, "&Gra"},
    {key::mainform::HelpMenu, "Pomo&c"},
    {key::mainform::NewGame, "&Nowa gra"},
    {key::mainform::NewGameHint, "|Rozpoczyna nową partię"},
    {Modes[ModeClassic].MenuCaption, "&Classic"},
    {Modes[ModeClassic].MenuHint, "|Tryb Classic"},
    {Modes[ModeLogic].MenuCaption, "&Logic"},
    {Modes[ModeLogic].MenuHint, "|Tryb Logic"},
    {Modes[ModeCrazy].MenuCaption, "Cra&zy"},
    {Modes[ModeCrazy].MenuHint, "|Tryb Crazy"},
    {key::mainform::Pause, "&Pauza"},
    {key::mainform::PauseHint, "|Włącza/wyłącza pauzę"},
    {key::mainform::BestResults, "N&ajlepsze wyniki..."},
    {key::mainform::BestResultsHint, "|Statystyki rozgrywki"},
    {key::mainform::Options, "&Ustawienia..."},
    {key::mainform::OptionsHint, "|Ustawienia programu"},
    {key::mainform::Exit, "Za&kończ"},
    {key::mainform::ExitHint, "|Koniec gry"},
    {key::mainform::Documentation, "&Dokumentacja"},
    {key::mainform::DocumentationHint, "|Wyświetla dokumentację gry"},
    {key::mainform::TechSupport, "&Pomoc techniczna"},
    {key::mainform::TechSupportHint, "|Pomoc techniczna on-line"},
    {key::mainform::About, "&Informacje o programie"},
    {key::mainform::AboutHint, "|Informacje o programie"},
    {key::mainform::PauseText, "Pauza"},
};

constexpr Entry RecordEntries[] = {
    {key::record::Caption, "Rekord!"},
    {key::record::NamePrompt, "Wpisz swoje imię:"},
    {key::record::Submit, "Zgłoś wynik"},
    {key::record::SubmitHint, "|Zgłaszanie wyniku"},
    {key::record::Ok, "OK"},
    {key::record::OkHint, "|Zamyka okno dialogowe"},
};

constexpr Entry BestResultsEntries[] = {
    {key::best::Caption, "Najlepsze wyniki"},
    {key::best::PlayerColumn, "Zawodnik"},
    {key::best::ModeColumn, "Tryb"},
    {key::best::LevelColumn, "Poziom"},
    {key::best::TimeColumn, "Czas"},
    {key::best::Reset, "Resetuj wyniki"},
    {key::best::ResetHint, "|Przywraca rekordy domyślne"},
    {key::best::Ok, "OK"},
    {key::best::OkHint, "|Zamyka okno dialogowe"},
};

constexpr Entry AboutEntries[] = {
    {key::about::Caption, "Informacje o programie"},
    {key::about::Support, "Pomoc techniczna"},
    {key::about::SupportHint, "|Pomoc techniczna on-line"},
    {key::about::Ok, "OK"},
    {key::about::OkHint, "|Zamyka okno dialogowe"},
    {key::about::VersionWord, "wersja"},
    // Follows the author's notice in Label4, hence the leading blank.
    {key::about::Rights, " Licencja: GNU GPL w wersji 3 lub późniejszej."},
    {key::about::Notice, "Wolne oprogramowanie: wolno je rozpowszechniać i zmieniać na warunkach licencji "
            "GNU General Public License (GPL-3.0-or-later). Bez żadnej gwarancji."},
};

constexpr Entry PropertiesEntries[] = {
    {key::settings::Caption, "Ustawienia programu"},
    {key::settings::GameTab, "Ustawienia rozgrywki"},
    {key::settings::LanguagesTab, "Języki"},
    {key::settings::LevelFrame, "Poziom trudności"},
    {Sizes[0].Level, "Początkujący"},
    {Sizes[0].FieldText, "Pole gry o rozmiarze 10x10 pól."},
    {Sizes[0].MinesText, "15 min + 3 miny specjalne w trybie Crazy."},
    {Sizes[1].Level, "Średniozaawansowany"},
    {Sizes[1].FieldText, "Pole gry o rozmiarze 15x15 pól."},
    {Sizes[1].MinesText, "35 min + 6 min specjalnych w trybie Crazy."},
    {Sizes[2].Level, "Ekspert"},
    {Sizes[2].FieldText, "Pole gry o rozmiarze 20x20 pól."},
    {Sizes[2].MinesText, "65 min + 9 min specjalnych w trybie Crazy."},
    {key::settings::OtherFrame, "Inne ustawienia"},
    {key::settings::SplashBox, "Wyświetlaj ekran powitalny przy starcie programu"},
    {key::settings::WaveBox, "Efekty dźwiękowe"},
    {key::settings::LanguageColumn, "Język"},
    {key::settings::FileColumn, "Nazwa pliku"},
    {key::settings::VersionColumn, "Wersja"},
    {key::settings::Ok, "OK"},
    {key::settings::OkHint, "|Zapisuje wprowadzone zmiany"},
    {key::settings::Cancel, "Anuluj"},
    {key::settings::CancelHint, "|Zamyka okno dialogowe"},
};

constexpr Entry InfoEntries[] = {
    {key::info::Author, ""},
    {key::info::Help, ""},  // the guide in this language, a file beside the program
    {key::info::Language, "-"},
    {key::info::Version, "-"},
};

constexpr Entry AccessEntries[] = {
    {key::access::Field, "Pole minowe"},
    {key::access::Covered, "zakryte"},
    {key::access::Flag, "flaga"},
    {key::access::DoubleFlag, "podwójna flaga"},
    {key::access::Empty, "puste"},
    {key::access::Mine, "mina"},
    {key::access::ExplodedMine, "wybuchła mina"},
    {key::access::WrongFlag, "błędna flaga"},
    {key::access::SpecialMine, "mina specjalna"},
    {key::access::MinesCounter, "Pozostało min"},
    {key::access::Time, "Czas"},
    {key::access::FaceButton, "Nowa gra"},
    {key::access::Face, "Buźka:"},
    {key::access::FaceSmiling, "uśmiechnięta"},
    {key::access::FacePressed, "wciśnięta"},
    {key::access::FaceTense, "napięta"},
    {key::access::FaceWon, "wygrana"},
    {key::access::FaceLost, "przegrana"},
    {key::access::WrongDoubleFlag, "błędna podwójna flaga"},
    // Spoken after a move; %1 and %2 stand for the numbers and names put in.
    {key::access::CellsOpened, "odkryto pól: %1"},
    {key::access::MinesLeft, "pozostało min: %1"},
    {key::access::OneMineLeft, "pozostała 1 mina"},
    {key::access::Lost, "Przegrana"},
    {key::access::WonIn, "Wygrana, czas w sekundach: %1"},
    {key::access::NewRecord, "nowy rekord"},
    {key::access::NewGameOf, "Nowa gra: %1, %2 na %2"},
    {key::access::Paused, "Pauza"},
    {key::access::PauseEnded, "Koniec pauzy"},
    {key::access::RowName, "Wiersz %1"},
    {key::access::ColumnName, "Kolumna %1"},
    {key::access::LineMines, "liczba min %1"},
    {key::access::LineOneMine, "liczba min 1"},
    {key::access::LineNoMines, "bez min"},
    {key::access::LineRuns, "serie %1"},
    {key::access::NoHints, "Podpowiedzi są tylko w trybie Logic"},
    {key::access::RecordRow, "%1, %2: %3, czas %4"},
    {key::access::ModeAndSize, "%1, %2 na %2"},
    {key::access::LanguageChecked, "%1, zaznaczony"},
    {key::access::LanguageUnchecked, "%1, niezaznaczony"},
};

// Messages for the player, with named keys; %1 and %2 stand for the file, line or value
// put in. The command line's texts are among them.
constexpr Entry MessagesEntries[] = {
    {key::messages::DecimalInList,
     "%1: wiersz %2 pliku ustawień %3 zawiera na liście liczbę dziesiętną %4, której gra nie "
     "umie zapisać z powrotem, więc plik pozostaje nietknięty. Popraw ten wiersz albo usuń plik, "
     "aby zacząć od ustawień domyślnych (to zeruje najlepsze wyniki)."},
    {key::messages::DisplayUnreachable,
     "ekran %1 nie odpowiada: nie działa na nim serwer X albo nie przyjął gry. Uruchom grę z "
     "pulpitu albo ustaw DISPLAY na działający serwer X."},
    {key::messages::FileDamagedIn,
     "Plik ustawień %1 jest uszkodzony w wierszu %2, kolumnie %3, w sekcji %4: %5. Plik "
     "pozostaje nietknięty. Popraw ten wiersz albo usuń plik, aby zacząć od ustawień domyślnych "
     "(to zeruje najlepsze wyniki)."},
    {key::messages::FileDamagedTop,
     "Plik ustawień %1 jest uszkodzony w wierszu %2, kolumnie %3 (na początku pliku): %4. Plik "
     "pozostaje nietknięty. Popraw ten wiersz albo usuń plik, aby zacząć od ustawień domyślnych "
     "(to zeruje najlepsze wyniki)."},
    {key::messages::FileDanglingLink,
     "%1: plik ustawień %2 to dowiązanie do %3, które nie istnieje, więc pozostaje nietknięty. "
     "Umieść tam zwykły plik ustawień albo usuń go, aby zacząć od ustawień domyślnych (to zeruje "
     "najlepsze wyniki)."},
    {key::messages::FileFormBroken, "tekst nie ma tu postaci pliku ustawień: sprawdź, czy nie brakuje cudzysłowu, nawiasu albo znaku „=” i czy ta sekcja lub wartość nie występuje w pliku drugi raz"},
    {key::messages::FileKindDevice, "urządzenie"},
    {key::messages::FileKindFolder, "folder"},
    {key::messages::FileKindLink, "dowiązanie"},
    {key::messages::FileKindOther, "coś innego niż plik"},
    {key::messages::FileKindPipe, "potok nazwany"},
    {key::messages::FileKindSocket, "gniazdo"},
    {key::messages::FileLinkNotRegular,
     "%1: plik ustawień %2 to dowiązanie do %3, które jest %4, a nie zwykłym plikiem, więc "
     "pozostaje nietknięty. Umieść tam zwykły plik ustawień albo usuń go, aby zacząć od ustawień "
     "domyślnych (to zeruje najlepsze wyniki)."},
    {key::messages::FileNoPermission,
     "%1: nie można odczytać pliku ustawień %2: %3. Daj swojemu użytkownikowi prawo odczytu i "
     "zapisu tego pliku (na przykład chmod u+rw %2)."},
    {key::messages::FileNotLookedAt, "%1: nie można zajrzeć do pliku ustawień %2: %3."},
    {key::messages::FileNotOpened, "%1: nie można otworzyć pliku ustawień %2: %3."},
    {key::messages::FileNotRegular,
     "%1: plik ustawień %2 to %3, a nie zwykły plik, więc pozostaje nietknięty. Umieść tam "
     "zwykły plik ustawień albo usuń go, aby zacząć od ustawień domyślnych (to zeruje najlepsze "
     "wyniki)."},
    {key::messages::FileTooLarge,
     "%1: plik ustawień %2 jest za duży (%3 bajtów; najwyżej %4 bajtów, 1 MiB), więc pozostaje "
     "nietknięty. Umieść tam zwykły plik ustawień albo usuń go, aby zacząć od ustawień "
     "domyślnych (to zeruje najlepsze wyniki)."},
    {key::messages::FileUnreadable, "%1: nie można odczytać pliku ustawień %2: %3."},
    {key::messages::FileWouldGrow,
     "%1: plik ustawień %2 stałby się za duży (%3 bajtów; najwyżej %4 bajtów, 1 MiB), więc "
     "pozostaje nietknięty."},
    {key::messages::FolderNoAccess,
     "%1: nie można otworzyć folderu %2: %3, więc gra nie może zajrzeć do znajdującego się w nim "
     "pliku ustawień %4; nic nie zmieniono. Daj swojemu użytkownikowi dostęp do folderu (na "
     "przykład chmod u+rwx %2)."},
    {key::messages::FolderNoWrite,
     "%1: folder %2 nie pozwala grze pisać: %3, więc nie można zapisać pliku ustawień %4; nic "
     "nie zapisano. Daj swojemu użytkownikowi prawo zapisu w tym folderze (na przykład chmod "
     "u+rwx %2)."},
    {key::messages::FolderNotCreated, "%1: nie można utworzyć folderu %2: %3."},
    {key::messages::FolderReadOnly,
     "%1: folder %2 leży w systemie plików tylko do odczytu, więc nie można zapisać pliku "
     "ustawień %3; nic nie zapisano. Udostępnij ten system plików do zapisu albo ustaw "
     "XDG_CONFIG_HOME na folder, w którym można pisać."},
    {key::messages::HelpFileNotOpened, "Nie można otworzyć pliku pomocy %1."},
    {key::messages::HelpFileNotRegular, "Plik pomocy %1 to %2, a nie zwykły plik, więc nie zostanie pokazany."},
    {key::messages::HelpFileReinstall, "Ponowna instalacja gry przywróci go obok programu."},
    {key::messages::HelpFileTooLarge,
     "Plik pomocy %1 jest za duży (%2 bajtów; najwyżej %3 bajtów, 4 MiB), więc nie zostanie "
     "pokazany."},
    {key::messages::KeyNotKept, "Klucza %1 nie ma w pliku ustawień %2."},
    {key::messages::LanguageFileNotRegular,
     "Plik językowy %1 to %2, a nie zwykły plik, więc nie został wczytany. Okna zachowują swoje "
     "teksty; wybierz inny język w ustawieniach."},
    {key::messages::LanguageFileTooLarge,
     "Plik językowy %1 jest za duży (%2 bajtów; najwyżej %3 bajtów, 1 MiB), więc nie został "
     "wczytany. Okna zachowują swoje teksty; wybierz inny język w ustawieniach."},
    {key::messages::ListItem, "- %1"},
    {key::messages::LockBusy,
     "%1: inna uruchomiona kopia gry pracuje właśnie z plikiem ustawień (trzyma plik blokady "
     "%2). Nic nie zapisano; spróbuj ponownie za chwilę albo zamknij tamtą kopię."},
    {key::messages::LockIsLink, "jest dowiązaniem, a tam dowiązań nigdy się nie śledzi"},
    {key::messages::LockNotLocked, "%1: nie można zablokować pliku blokady %2: %3."},
    {key::messages::LockNotOpened, "%1: nie można otworzyć pliku blokady %2: %3. Usuń go; gra utworzy nowy."},
    {key::messages::LockNotRegular, "%1: plik blokady %2 to %3, a nie zwykły plik. Usuń go; gra utworzy nowy."},
    {key::messages::MailNoProgram,
     "Nie udało się wysłać wyniku: na tym komputerze nie ma programu pocztowego. "
     "Zainstaluj go, a potem naciśnij przycisk ponownie."},
    {key::messages::MailNotStarted,
     "Nie udało się wysłać wyniku: nie można uruchomić programu pocztowego %1. Sprawdź "
     "ustawienia poczty na tym komputerze, a potem naciśnij przycisk ponownie."},
    {key::messages::MailRefused,
     "Nie udało się wysłać wyniku: program pocztowy %1 go odrzucił (kod wyjścia %2). Sprawdź "
     "ustawienia poczty na tym komputerze, a potem naciśnij przycisk ponownie."},
    {key::messages::MailStopped,
     "Nie udało się wysłać wyniku: program pocztowy %1 zakończył działanie, zanim go przyjął. "
     "Sprawdź ustawienia poczty na tym komputerze, a potem naciśnij przycisk ponownie."},
    {key::messages::MailTimedOut,
     "Nie udało się wysłać wyniku: program pocztowy %1 nie skończył pracy w ciągu %2 s i został "
     "zatrzymany. Spróbuj ponownie później."},
    {key::messages::MendMany,
     "Popraw je albo usuń plik, aby zacząć od ustawień domyślnych (to zeruje najlepsze wyniki)."},
    {key::messages::MendOne,
     "Popraw ją albo usuń plik, aby zacząć od ustawień domyślnych (to zeruje najlepsze wyniki)."},
    {key::messages::MissingValue, "opcja %1 wymaga wartości; opis opcji: kalvorine --help"},
    {key::messages::ModuleCutShort, "jest ucięty: jedna z jego części kończy się na bajcie %1, a plik ma %2 bajtów"},
    {key::messages::ModuleLacksFunction, "brak w nim funkcji %1"},
    {key::messages::ModuleLinkToNothing, "jest dowiązaniem donikąd"},
    {key::messages::ModuleMadeNothing, "nie utworzył wyjścia dźwięku"},
    {key::messages::ModuleMissing, "nie ma go"},
    {key::messages::ModuleNoElf, "to nie jest biblioteka (brak nagłówka ELF)"},
    {key::messages::ModuleNotLibrary, "to %1, a nie biblioteka"},
    {key::messages::ModuleNotLoaded, "nie można go wczytać: %1"},
    {key::messages::ModuleNotShared, "to nie jest biblioteka współdzielona"},
    {key::messages::ModuleOtherProcessor, "to biblioteka dla innego rodzaju procesora"},
    {key::messages::ModulePartTooLarge, "jest uszkodzony: jedna z części jest większa niż jej miejsce"},
    {key::messages::ModulePartsOutside, "jest uszkodzony: jego tablica części leży poza plikiem"},
    {key::messages::ModuleTooLarge, "jest za duży jak na moduł (%1 bajtów)"},
    {key::messages::ModuleUnreadable, "nie można go odczytać: %1"},
    {key::messages::NoDisplay,
     "brak ekranu, na którym gra mogłaby się pokazać: zmienna DISPLAY nie jest ustawiona. "
     "Uruchom grę z pulpitu albo ustaw DISPLAY na działający serwer X."},
    {key::messages::NoKeyOpen, "Nie można użyć ustawienia %1: żaden klucz pliku ustawień %2 nie jest otwarty."},
    {key::messages::NoWindowSystem,
     "nie można otworzyć systemu okien (platforma Qt %1). Uruchom grę z pulpitu albo wybierz "
     "inną platformę opcją -platform."},
    {key::messages::PageLauncherFailed,
     "Nie udało się otworzyć strony %1: program %2, który przekazuje ją przeglądarce, zakończył "
     "się błędem (kod %3; zwykle nie ustawiono domyślnej przeglądarki). Otwórz ten adres w "
     "przeglądarce samodzielnie albo ustaw domyślną przeglądarkę na tym pulpicie."},
    {key::messages::PageNotOpened,
     "Nie udało się otworzyć strony %1: żadna przeglądarka jej nie przyjęła. Otwórz ten adres w "
     "przeglądarce samodzielnie albo ustaw domyślną przeglądarkę na tym pulpicie."},
    {key::messages::RecordNotKept,
     "Inna uruchomiona kopia gry zapisała w międzyczasie lepszy czas, więc Twój czas %1 s nie "
     "został zachowany."},
    {key::messages::RegistryBadValue, "Ustawienia gry w rejestrze (%1) zawierają wartość, której gra nie może użyć, więc się nie uruchamia. Niczego nie zmieniono."},
    {key::messages::RegistryBadValues, "Ustawienia gry w rejestrze (%1) zawierają %2 wartości, których gra nie może użyć, więc się nie uruchamia. Niczego nie zmieniono."},
    {key::messages::RegistryDword, "wartość DWORD (32-bitowa) %1 = %2"},
    {key::messages::RegistryFoundData, "dane typu %1 o długości %2 bajtów"},
    {key::messages::RegistryFoundDword, "wartość DWORD %1"},
    {key::messages::RegistryFoundString, "ciąg (REG_SZ) „%1”"},
    {key::messages::RegistryFoundTooLarge, "%2 bajtów typu %1, więcej, niż gra czyta (1 MiB)"},
    {key::messages::RegistryKeyNotKept, "Klucz %1 nie należy do kluczy gry pod %2."},
    {key::messages::RegistryKeyNotRead, "Nie można odczytać klucza rejestru %1: %2."},
    {key::messages::RegistryKeyNotWritten, "Nie można utworzyć ani zapisać klucza rejestru %1: %2."},
    {key::messages::RegistryLockNotMade, "Nie można utworzyć blokady ustawień gry: %1."},
    {key::messages::RegistryLockTimedOut, "Ustawienia gry zmienia inna uruchomiona kopia gry Kalvorine, która nie skończyła w ciągu %1 sekund. Zamknij tamtą kopię i spróbuj ponownie."},
    {key::messages::RegistryMendMany, "Popraw je albo usuń klucz %1 w Edytorze rejestru, aby zacząć od ustawień domyślnych (to kasuje najlepsze wyniki)."},
    {key::messages::RegistryMendOne, "Popraw ją albo usuń klucz %1 w Edytorze rejestru, aby zacząć od ustawień domyślnych (to kasuje najlepsze wyniki)."},
    {key::messages::RegistryMissing, "%1 nie istnieje: dodaj tam %2."},
    {key::messages::RegistryNoKeyOpen, "Nie można użyć ustawienia %1: żaden klucz pod %2 nie jest otwarty."},
    {key::messages::RegistryNoRoot, "Nie można odczytać ustawienia %1: klucz %2 nie istnieje. Uruchom grę ponownie, aby zapisać ustawienia domyślne."},
    {key::messages::RegistryPlace, "wartość %1 klucza %2"},
    {key::messages::RegistryString, "wartość ciągu (REG_SZ) %1 = „%2”"},
    {key::messages::RegistryTypeNumber, "nr %1"},
    {key::messages::RegistryUnusable, "Nie można użyć ustawień gry w rejestrze (%1): %2 Możesz też usunąć klucz %1 w Edytorze rejestru, aby zacząć od ustawień domyślnych (to kasuje najlepsze wyniki)."},
    {key::messages::RegistryValueNotRead, "Nie można odczytać wartości %1 klucza rejestru %2: %3."},
    {key::messages::RegistryValueNotRemoved, "Nie można usunąć wartości %1 klucza rejestru %2: %3."},
    {key::messages::RegistryValueNotWritten, "Nie można zapisać wartości %1 klucza rejestru %2: %3."},
    {key::messages::RegistryWantedBoolean, "DWORD równy 1 albo 0"},
    {key::messages::RegistryWantedInteger, "DWORD (liczba całkowita)"},
    {key::messages::RegistryWantedString, "ciąg (REG_SZ)"},
    {key::messages::RegistryWrongType, "%1 zawiera %2 tam, gdzie należy wpisać %3: zastąp ją wartością %4."},
    {key::messages::SettingNoFile,
     "Nie można odczytać ustawienia %1: plik ustawień %2 nie istnieje. Uruchom grę ponownie, aby "
     "zapisała ustawienia domyślne."},
    {key::messages::SettingNotReadIn, "Nie udało się odczytać ustawienia %1 w sekcji [%2]"},
    {key::messages::SettingNotReadTop, "Nie udało się odczytać ustawienia %1 na początku pliku"},
    {key::messages::SettingNotSavedIn, "Nie udało się zapisać ustawienia %1 w sekcji [%2]"},
    {key::messages::SettingNotSavedTop, "Nie udało się zapisać ustawienia %1 na początku pliku"},
    {key::messages::SettingsGoneNotRewritten,
     "Plik ustawień %1 nie istnieje, a zapisanie go od nowa z ustawieniami domyślnymi się nie "
     "powiodło"},
    {key::messages::SettingsHoldBadValues,
     "Plik ustawień %1 zawiera wartości (%2), których gra nie może użyć, więc gra się nie "
     "uruchamia. Plik pozostaje nietknięty."},
    {key::messages::SettingsHoldOneBadValue,
     "Plik ustawień %1 zawiera wartość, której gra nie może użyć, więc gra się nie uruchamia. "
     "Plik pozostaje nietknięty."},
    {key::messages::SettingsNotRead, "Nie udało się odczytać ustawień"},
    {key::messages::SettingsNotSaved, "Nie udało się zapisać ustawień"},
    {key::messages::SettingsUnusable,
     "Nie można użyć pliku ustawień %1: %2 Albo usuń plik, aby zacząć od ustawień domyślnych (to "
     "zeruje najlepsze wyniki)."},
    {key::messages::SoundModuleUnusable, "brak dźwięku: nie można użyć modułu dźwięku %1: %2"},
    {key::messages::SystemErrorCode, "błąd %1"},
    {key::messages::SystemFolderExpected, "część ścieżki nie jest folderem"},
    {key::messages::SystemInputOutput, "urządzenie zgłosiło błąd odczytu lub zapisu"},
    {key::messages::SystemIsFolder, "to jest folder"},
    {key::messages::SystemKeyDeleted, "klucz został w międzyczasie usunięty"},
    {key::messages::SystemLinkLoop, "na ścieżce jest za dużo dowiązań"},
    {key::messages::SystemMissing, "nie ma takiego pliku ani folderu"},
    {key::messages::SystemNameTooLong, "nazwa jest za długa"},
    {key::messages::SystemNoMemory, "brak pamięci"},
    {key::messages::SystemNoPermission, "brak uprawnień"},
    {key::messages::SystemNoSpace, "na dysku nie ma już miejsca"},
    {key::messages::SystemQuotaUsed, "przydział miejsca na dysku jest wyczerpany"},
    {key::messages::SystemReadOnly, "system plików jest tylko do odczytu"},
    {key::messages::SystemTooManyFiles, "otwartych jest za dużo plików"},
    {key::messages::TempNotClosed, "%1: nie można zamknąć %2: %3."},
    {key::messages::TempNotCreated, "%1: nie można utworzyć %2: %3. Plik ustawień %4 pozostaje nietknięty."},
    {key::messages::TempNotFlushed, "%1: nie można zapisać %2 na dysk: %3."},
    {key::messages::TempNotRenamed, "%1: nie można zmienić nazwy %2 na %3: %4."},
    {key::messages::TempNotWritten, "%1: nie można zapisać %2: %3."},
    {key::messages::TextNotUtf8, "%1 w pliku ustawień %2: tekst %3 nie jest w UTF-8."},
    {key::messages::TextWouldNotReadBack,
     "%1: nowego tekstu %2 nie dałoby się odczytać z powrotem (%3), więc plik pozostaje "
     "nietknięty."},
    {key::messages::TrapOutsideText, "ten znak może stać tylko wewnątrz tekstu w cudzysłowie albo w komentarzu"},
    {key::messages::TrapSectionName, "tu powinna stać nazwa sekcji"},
    {key::messages::TrapTimeExpected, "po dacie powinna stać godzina"},
    {key::messages::TrapValueExpected, "tu powinna stać wartość"},
    {key::messages::UnexpectedArgument,
     "niespodziewany argument %1: gra nie otwiera plików; opis opcji: kalvorine --help"},
    {key::messages::UnknownOption, "nieznana opcja %1; opis opcji: kalvorine --help"},
    {key::messages::UnusableScaleFactor,
     "QT_SCALE_FACTOR=%1 nie jest skalą, której gra może użyć (musi to być liczba większa od 0); "
     "gra startuje w skali 1."},
    {key::messages::Usage, "Użycie: kalvorine [OPCJA]..."},
    {key::messages::UsageGame,
     "Kalvorine: gra w szukanie min w trybach Classic, Logic i Crazy, na polu 10x10, 15x15 lub "
     "20x20."},
    {key::messages::UsageGuide, "Poradnik gracza: %1 (w grze klawisz F1)"},
    {key::messages::UsageHelp, "wyświetla ten opis i kończy działanie"},
    {key::messages::UsageOptions, "Opcje:"},
    {key::messages::UsageQt, "Działają też standardowe opcje programów Qt, np. -platform NAZWA lub -style NAZWA."},
    {key::messages::UsageSettings, "Ustawienia i najlepsze wyniki: %1"},
    {key::messages::UsageVersion, "wyświetla nazwę i wersję programu i kończy działanie"},
    {key::messages::ValueDate, "datę lub godzinę (%1)"},
    {key::messages::ValueDecimal, "liczbę dziesiętną (%1)"},
    {key::messages::ValueInteger, "liczbę całkowitą %1"},
    {key::messages::ValueList, "listę"},
    {key::messages::ValueMissingIn, "Brakuje wartości %1: dopisz wiersz %2 pod [%3]."},
    {key::messages::ValueMissingTop, "Brakuje wartości %1: dopisz wiersz %2 na początku pliku."},
    {key::messages::ValueOutOfRange,
     "%1 (wiersz %2) zawiera %3, więcej, niż gra może przechować (od -2147483648 do 2147483647): "
     "zmień ten wiersz na %4."},
    {key::messages::ValuePlaceIn, "%1 w sekcji [%2]"},
    {key::messages::ValuePlaceTop, "%1 na początku pliku"},
    {key::messages::ValueSection, "sekcję"},
    {key::messages::ValueText, "tekst „%1”"},
    {key::messages::ValueWhereSection,
     "%1: w pliku ustawień %2 wiersz %3 podaje wartość o nazwie %4 tam, gdzie należy się sekcja "
     "[%4], więc plik pozostaje nietknięty. Popraw ten wiersz albo usuń plik, aby zacząć od "
     "ustawień domyślnych (to zeruje najlepsze wyniki)."},
    {key::messages::ValueWord, "słowo %1"},
    {key::messages::ValueWrongType, "%1 (wiersz %2) zawiera %3 tam, gdzie należy wpisać %4: zmień ten wiersz na %5."},
    {key::messages::WantedBoolean, "1 albo 0"},
    {key::messages::WantedInteger, "liczbę całkowitą"},
    {key::messages::WantedText, "tekst w cudzysłowie"},
};

template <std::size_t N>
constexpr Section MakeSection(const char* name, const Entry (&entries)[N]) {
  return Section{name, entries, static_cast<int>(N)};
}

}  // namespace

const Section Kalvorine = MakeSection(section::MainWindow, KalvorineEntries);
const Section Record = MakeSection(section::RecordDialog, RecordEntries);
const Section BestResults = MakeSection(section::BestResults, BestResultsEntries);
const Section About = MakeSection(section::About, AboutEntries);
const Section Properties = MakeSection(section::Settings, PropertiesEntries);
const Section Info = MakeSection(section::Info, InfoEntries);
const Section Access = MakeSection(section::Access, AccessEntries);
const Section Messages = MakeSection(section::Messages, MessagesEntries);

namespace {

// The built-in section of that name; none for a section the program has no texts for.
const Section* SectionNamed(const char* name) {
  for (const Section* section : {&Kalvorine, &Record, &BestResults, &About, &Properties, &Info, &Access, &Messages}) {
    if (qstricmp(section->Name, name) == 0) return section;
  }
  return nullptr;
}

}  // namespace

QString Default(TextKey key) {
  const Section* section = SectionNamed(key.Section);
  if (section == nullptr) return QString();
  for (int i = 0; i < section->Count; ++i) {
    if (qstricmp(section->Entries[i].Name.Key, key.Key) == 0) return QString::fromUtf8(section->Entries[i].Default);
  }
  return QString();
}

QString Read(const LanguageFile& file, TextKey key) {
  return file.Read(QString::fromLatin1(key.Section), QString::fromLatin1(key.Key), Default(key));
}

}  // namespace kalv::texts
