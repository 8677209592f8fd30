#include "language/Texts.h"

#include <QByteArray>
#include <iterator>

#include "language/LanguageFile.h"

namespace kalv::texts {

namespace {

constexpr Entry KalvorineEntries[] = {
    {"001", "&Gra"},
    {"002", "Pomo&c"},
    {"003", "&Nowa gra"},
    {"004", "|Rozpoczyna nową partię"},
    {"005", "&Classic"},
    {"006", "|Tryb Classic"},
    {"007", "&Logic"},
    {"008", "|Tryb Logic"},
    {"009", "Cra&zy"},
    {"010", "|Tryb Crazy"},
    {"011", "&Pauza"},
    {"012", "|Włącza/wyłącza pauzę"},
    {"013", "N&ajlepsze wyniki..."},
    {"014", "|Statystyki rozgrywki"},
    {"015", "&Ustawienia..."},
    {"016", "|Ustawienia programu"},
    {"017", "Za&kończ"},
    {"018", "|Koniec gry"},
    {"019", "&Dokumentacja"},
    {"020", "|Wyświetla dokumentację gry"},
    {"021", "&Pomoc techniczna"},
    {"022", "|Pomoc techniczna on-line"},
    {"023", "&Informacje o programie"},
    {"024", "|Informacje o programie"},
    {"025", "Pauza"},
};

constexpr Entry RecordEntries[] = {
    {"001", "Rekord!"},
    {"002", "Wpisz swoje imię:"},
    {"003", "Zgłoś wynik"},
    {"004", "|Zgłaszanie wyniku"},
    {"005", "OK"},
    {"006", "|Zamyka okno dialogowe"},
};

constexpr Entry BestResultsEntries[] = {
    {"001", "Najlepsze wyniki"},
    {"002", "Zawodnik"},
    {"003", "Tryb"},
    {"004", "Poziom"},
    {"005", "Czas"},
    {"006", "Resetuj wyniki"},
    {"007", "|Przywraca rekordy domyślne"},
    {"008", "OK"},
    {"009", "|Zamyka okno dialogowe"},
};

constexpr Entry AboutEntries[] = {
    {"001", "Informacje o programie"},
    {"002", "Pomoc techniczna"},
    {"003", "|Pomoc techniczna on-line"},
    {"004", "OK"},
    {"005", "|Zamyka okno dialogowe"},
    {"006", "wersja"},
    // Follows the author's notice in Label4, hence the leading blank.
    {"007", " Licencja: GNU GPL w wersji 3 lub późniejszej."},
    {"008", "Wolne oprogramowanie: wolno je rozpowszechniać i zmieniać na warunkach licencji "
            "GNU General Public License (GPL-3.0-or-later). Bez żadnej gwarancji."},
};

constexpr Entry PropertiesEntries[] = {
    {"001", "Ustawienia programu"},
    {"002", "Ustawienia rozgrywki"},
    {"003", "Języki"},
    {"004", "Poziom trudności"},
    {"005", "Początkujący"},
    {"006", "Pole gry o rozmiarze 10x10 pól."},
    {"007", "15 min + 3 miny specjalne w trybie Crazy."},
    {"008", "Średniozaawansowany"},
    {"009", "Pole gry o rozmiarze 15x15 pól."},
    {"010", "35 min + 6 min specjalnych w trybie Crazy."},
    {"011", "Ekspert"},
    {"012", "Pole gry o rozmiarze 20x20 pól."},
    {"013", "65 min + 9 min specjalnych w trybie Crazy."},
    {"014", "Inne ustawienia"},
    {"015", "Wyświetlaj ekran powitalny przy starcie programu"},
    {"016", "Efekty dźwiękowe"},
    {"017", "Język"},
    {"018", "Nazwa pliku"},
    {"019", "Wersja"},
    {"020", "OK"},
    {"021", "|Zapisuje wprowadzone zmiany"},
    {"022", "Anuluj"},
    {"023", "|Zamyka okno dialogowe"},
};

constexpr Entry InfoEntries[] = {
    {"Author", ""},
    {"Help", ""},  // the guide in this language, a file beside the program
    {"Language", "-"},
    {"Version", "-"},
};

constexpr Entry AccessEntries[] = {
    {"001", "Pole minowe"},
    {"002", "zakryte"},
    {"003", "flaga"},
    {"004", "podwójna flaga"},
    {"005", "puste"},
    {"006", "mina"},
    {"007", "wybuchła mina"},
    {"008", "błędna flaga"},
    {"009", "mina specjalna"},
    {"010", "Pozostało min"},
    {"011", "Czas"},
    {"012", "Nowa gra"},
    {"013", "Buźka:"},
    {"014", "uśmiechnięta"},
    {"015", "wciśnięta"},
    {"016", "napięta"},
    {"017", "wygrana"},
    {"018", "przegrana"},
    {"019", "błędna podwójna flaga"},
    // Spoken after a move; %1 and %2 stand for the numbers and names put in.
    {"020", "odkryto pól: %1"},
    {"021", "pozostało min: %1"},
    {"022", "pozostała 1 mina"},
    {"023", "Przegrana"},
    {"024", "Wygrana, czas w sekundach: %1"},
    {"025", "nowy rekord"},
    {"026", "Nowa gra: %1, %2 na %2"},
    {"027", "Pauza"},
    {"028", "Koniec pauzy"},
    {"029", "Wiersz %1"},
    {"030", "Kolumna %1"},
    {"031", "liczba min %1"},
    {"032", "liczba min 1"},
    {"033", "bez min"},
    {"034", "serie %1"},
    {"035", "Podpowiedzi są tylko w trybie Logic"},
};

// Messages for the player, with named keys; %1 and %2 stand for the file, line or value
// put in. The command line's texts are among them.
constexpr Entry MessagesEntries[] = {
    {"MissingValue", "opcja %1 wymaga wartości; opis opcji: kalvorine --help"},
    {"UnexpectedArgument", "niespodziewany argument %1: gra nie otwiera plików; opis opcji: kalvorine --help"},
    {"UnknownOption", "nieznana opcja %1; opis opcji: kalvorine --help"},
    {"Usage", "Użycie: kalvorine [OPCJA]..."},
    {"UsageGame", "Kalvorine: gra w szukanie min w trybach Classic, Logic i Crazy, na polu 10x10, 15x15 lub 20x20."},
    {"UsageGuide", "Poradnik gracza: %1 (w grze klawisz F1)"},
    {"UsageHelp", "wyświetla ten opis i kończy działanie"},
    {"UsageOptions", "Opcje:"},
    {"UsageQt", "Działają też standardowe opcje programów Qt, np. -platform NAZWA lub -style NAZWA."},
    {"UsageSettings", "Ustawienia i najlepsze wyniki: %1"},
    {"UsageVersion", "wyświetla nazwę i wersję programu i kończy działanie"},
};

template <std::size_t N>
constexpr Section MakeSection(const char* name, const Entry (&entries)[N]) {
  return Section{name, entries, static_cast<int>(N)};
}

}  // namespace

const Section Kalvorine = MakeSection("Kalvorine", KalvorineEntries);
const Section Record = MakeSection("Record", RecordEntries);
const Section BestResults = MakeSection("BestResults", BestResultsEntries);
const Section About = MakeSection("About", AboutEntries);
const Section Properties = MakeSection("Properties", PropertiesEntries);
const Section Info = MakeSection("Info", InfoEntries);
const Section Access = MakeSection("Access", AccessEntries);
const Section Messages = MakeSection("Messages", MessagesEntries);

QString Default(const Section& section, const char* key) {
  for (int i = 0; i < section.Count; ++i) {
    if (qstricmp(section.Entries[i].Key, key) == 0) return QString::fromUtf8(section.Entries[i].Default);
  }
  return QString();
}

QString Read(const LanguageFile& file, const Section& section, const char* key) {
  return file.Read(QString::fromLatin1(section.Name), QString::fromLatin1(key), Default(section, key));
}

namespace {

// The built-in section of that name; none for a section the program has no texts for.
const Section* SectionNamed(const char* name) {
  for (const Section* section : {&Kalvorine, &Record, &BestResults, &About, &Properties, &Info, &Access}) {
    if (qstricmp(section->Name, name) == 0) return section;
  }
  return nullptr;
}

}  // namespace

QString Default(TextKey key) {
  const Section* section = SectionNamed(key.Section);
  return section ? Default(*section, key.Key) : QString();
}

QString Read(const LanguageFile& file, TextKey key) {
  return file.Read(QString::fromLatin1(key.Section), QString::fromLatin1(key.Key), Default(key));
}

}  // namespace kalv::texts
