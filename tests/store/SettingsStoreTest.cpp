#include "store/SettingsStore.h"
#include "store/Settings.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <toml++/toml.h>
#include <variant>
#include <vector>

#include "tests/support/EnglishMessages.h"
#include "tests/support/TestEnvironment.h"

namespace kalv {
namespace {

::testing::AssertionResult Mentions(const std::string& message, const std::string& part) {
  if (message.find(part) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << message << "\" does not mention \"" << part << "\"";
}

class SettingsStoreTest : public test::EnvironmentTest {
 protected:
  std::string Path() const { return Env.SettingsFile().toStdString(); }
  QByteArray Bytes() const {
    QFile file(Env.SettingsFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // The message of the StoreError that action throws, or "" when it throws none.
  static std::string ErrorOf(const std::function<void()>& action) {
    try {
      action();
    } catch (const StoreError& error) {
      return test::InEnglish(error);
    }
    return std::string();
  }
};

struct Expected {
  const char* Key;
  const char* Name;
  std::variant<std::int64_t, const char*> Value;
};

TEST_F(SettingsStoreTest, FirstRunWritesTheWholeDefaultSet) {
  EXPECT_FALSE(RootExists());
  WriteDefaults();
  EXPECT_TRUE(RootExists());
  EXPECT_EQ(SettingsStore::FilePath(), Path());

  const Expected defaults[] = {
      {"Interface", "SplashScreen", 0}, {"Interface", "Language", "english.lng"},
      {"Game", "Mode", 0},              {"Game", "Size", 0},
      {"Game", "Waves", 0},             {"Score", "Classic0", 999},
      {"Score", "Classic1", 999},       {"Score", "Classic2", 999},
      {"Score", "Logic0", 999},         {"Score", "Logic1", 999},
      {"Score", "Logic2", 999},         {"Score", "Crazy0", 999},
      {"Score", "Crazy1", 999},         {"Score", "Crazy2", 999},
      {"Score", "NameClassic0", "Anonim"}, {"Score", "NameClassic1", "Anonim"},
      {"Score", "NameClassic2", "Anonim"}, {"Score", "NameLogic0", "Anonim"},
      {"Score", "NameLogic1", "Anonim"},   {"Score", "NameLogic2", "Anonim"},
      {"Score", "NameCrazy0", "Anonim"},   {"Score", "NameCrazy1", "Anonim"},
      {"Score", "NameCrazy2", "Anonim"},
  };
  const toml::table file = toml::parse_file(Path());
  std::size_t values = 0;
  for (const auto& [key, table] : file) {
    ASSERT_TRUE(table.is_table()) << key.str();
    values += table.as_table()->size();
  }
  EXPECT_EQ(values, std::size(defaults)) << "the file holds values beyond the default set";
  for (const Expected& value : defaults) {
    SCOPED_TRACE(value.Name);
    const toml::node_view<const toml::node> node = file[value.Key][value.Name];
    if (const auto* integer = std::get_if<std::int64_t>(&value.Value)) {
      EXPECT_EQ(node.value<std::int64_t>(), *integer);
    } else {
      EXPECT_EQ(node.value<std::string>(), std::get<const char*>(value.Value));
    }
  }
}

TEST_F(SettingsStoreTest, HandEditedValuesReadBackAsWrittenAndStayInTheFile) {
  Env.WriteSettingsFile(QStringLiteral("# set by hand\n[Game]\nMode = 7\nSize = -1\nWaves = 2\n"));
  const QByteArray before = Bytes();
  const GameSettings game = ReadGameSettings();
  EXPECT_EQ(game.Mode, 7);
  EXPECT_EQ(game.Size, -1);
  EXPECT_TRUE(game.Waves);
  SettingsStore store;
  EXPECT_TRUE(store.OpenKey(GameKey, true));
  EXPECT_EQ(store.ReadInteger("Mode"), 7);
  store.CloseKey();
  EXPECT_EQ(Bytes(), before);
}

TEST_F(SettingsStoreTest, BooleansAreIntegersReadAsNotZero) {
  const std::pair<const char*, bool> cases[] = {{"0", false}, {"1", true}, {"2", true}, {"-1", true}};
  for (const auto& [text, expected] : cases) {
    Env.WriteSettingsFile(QStringLiteral("[Game]\nWaves = %1\n").arg(QLatin1String(text)));
    EXPECT_EQ(ReadStoredBool(GameKey, "Waves"), expected) << text;
  }
  SettingsStore store;
  store.OpenKey(GameKey, true);
  for (const bool value : {true, false}) {
    store.WriteBool("Waves", value);
    EXPECT_EQ(ReadStoredInteger(GameKey, "Waves"), value ? 1 : 0);
  }
}

struct ReadFailure {
  const char* Text;  // the [Game] table of the file
  std::function<void()> Read;
  std::vector<std::string> Mentioned;
};

TEST_F(SettingsStoreTest, ReadErrorsNameFileKeyValueWhatWasFoundAndTheMend) {
  const auto integer = [](const char* name) { return [=] { (void)ReadStoredInteger(GameKey, name); }; };
  const auto boolean = [](const char* name) { return [=] { (void)ReadStoredBool(GameKey, name); }; };
  const auto text = [](const char* name) { return [=] { (void)ReadStoredString(GameKey, name); }; };
  const ReadFailure cases[] = {
      {"Mode = 0\nSize = 0\n", boolean("Waves"), {"Waves in the section [Game] is missing", "`Waves = 0`", "[Game]"}},
      {"", integer("Mode"), {"Mode in the section [Game] is missing", "`Mode = 0`"}},
      {"Mode = '1'\n", integer("Mode"), {"(line 2)", "the text \"1\" where a whole number belongs", "`Mode = 0`"}},
      {"Mode = 5000000000\n", integer("Mode"), {"(line 2)", "5000000000", "beyond what the game can keep"}},
      {"Mode = -2147483649\n", integer("Mode"), {"Mode", "beyond what the game can keep"}},
      {"Waves = true\n", boolean("Waves"), {"Waves", "the word true where 1 or 0 belongs"}},
      {"Waves = 'yes'\n", boolean("Waves"), {"Waves", "the text \"yes\""}},
      {"Size = 1.0\n", integer("Size"), {"Size", "decimal"}},
      {"Mode = 3\n", text("Mode"), {"Mode", "the whole number 3 where a text in quotes belongs"}},
      {"Mode = false\n", text("Mode"), {"Mode", "the word false"}},
  };
  for (const ReadFailure& c : cases) {
    SCOPED_TRACE(c.Text);
    Env.WriteSettingsFile(QStringLiteral("[Game]\n") + QString::fromUtf8(c.Text));
    const std::string message = ErrorOf(c.Read);
    EXPECT_TRUE(Mentions(message, Path()));
    EXPECT_TRUE(Mentions(message, "delete the file"));
    for (const std::string& part : c.Mentioned) EXPECT_TRUE(Mentions(message, part));
  }
  // The mending line carries the value's own default.
  Env.WriteSettingsFile(QStringLiteral("[Score]\nNameLogic1 = 0\n"));
  EXPECT_TRUE(Mentions(ErrorOf([] { (void)ReadStoredInteger(ScoreKey, "Logic1"); }), "`Logic1 = 999`"));
  EXPECT_TRUE(Mentions(ErrorOf([] { (void)ReadStoredString(ScoreKey, "NameLogic1"); }), "`NameLogic1 = \"Anonim\"`"));
}

// A new game's three values come as one: any of them unreadable fails the whole read, so
// the caller never lays a board from a mix of old and new settings.
TEST_F(SettingsStoreTest, GameSettingsFailAsOneNamingTheUnreadableValue) {
  for (const char* missing : {"Mode", "Size", "Waves"}) {
    SCOPED_TRACE(missing);
    QString table = QStringLiteral("[Game]\n");
    for (const char* name : {"Mode", "Size", "Waves"}) {
      if (std::string_view(name) != missing) table += QString::fromLatin1(name) + QStringLiteral(" = 1\n");
    }
    Env.WriteSettingsFile(table);
    const std::string message = ErrorOf([] { (void)ReadGameSettings(); });
    EXPECT_TRUE(Mentions(message, missing));
    EXPECT_TRUE(Mentions(message, "missing"));
  }
}

TEST_F(SettingsStoreTest, MissingStringReadsAsEmpty) {
  Env.WriteSettingsFile(QStringLiteral("[Interface]\nSplashScreen = 0\n"));
  EXPECT_EQ(ReadStoredString(InterfaceKey, "Language"), "");
  EXPECT_EQ(ReadStoredString(ScoreKey, "NameCrazy2"), "");  // the whole table is missing
  SettingsStore store;
  ASSERT_TRUE(store.OpenKey(InterfaceKey, false));
  std::filesystem::remove(Path());  // deleted by hand while the key is open
  EXPECT_EQ(store.ReadString("Language"), "");
}

TEST_F(SettingsStoreTest, WritesReplaceAValueOfAnotherType) {
  Env.WriteSettingsFile(QStringLiteral("[Game]\nMode = 'Logic'\n[Score]\nNameLogic0 = 12\n"));
  SettingsStore store;
  store.OpenKey(GameKey, true);
  store.WriteInteger("Mode", 1);
  EXPECT_EQ(store.ReadInteger("Mode"), 1);
  store.OpenKey(ScoreKey, true);
  store.WriteString("NameLogic0", "Zażółć gęślą");
  EXPECT_EQ(store.ReadString("NameLogic0"), "Zażółć gęślą");
  store.CloseKey();
}

TEST_F(SettingsStoreTest, OnlyOpeningWithCreationCreatesTheFile) {
  SettingsStore store;
  EXPECT_FALSE(store.OpenKey(GameKey, false));
  EXPECT_EQ(ReadStoredString(InterfaceKey, "Language"), "english.lng") << "a missing file reads as a first run's";
  EXPECT_FALSE(ReadStoredBool(GameKey, "Waves"));
  EXPECT_FALSE(QFileInfo::exists(Env.SettingsFile()));
  EXPECT_THROW((void)store.ReadInteger("Mode"), StoreError);  // no key is open
  EXPECT_TRUE(store.OpenKey(GameKey, true));
  EXPECT_TRUE(RootExists());
  EXPECT_TRUE(store.OpenKey("Game", false));
  EXPECT_FALSE(store.OpenKey(ScoreKey, false));
  EXPECT_THROW(store.OpenKey("Software\\Other", true), StoreError);
  EXPECT_THROW(store.OpenKey(std::string(GameKey) + "\\Deeper", true), StoreError);
}

TEST_F(SettingsStoreTest, DamagedFileStaysByteForByteAndTheMessageNamesTheLine) {
  Env.WriteSettingsFile(QStringLiteral("[Score]\nClassic0 = 50\nNameClassic0 = 'Ewa\n"));
  const QByteArray before = Bytes();
  EXPECT_TRUE(RootExists());
  SettingsStore open;
  const std::function<void()> operations[] = {
      [] { SettingsStore().OpenKey(ScoreKey, false); },
      [] { SettingsStore().OpenKey(InterfaceKey, true); },
      [] { (void)ReadStoredBool(InterfaceKey, "SplashScreen"); },
      [] { (void)ReadStoredString(InterfaceKey, "Language"); },
      [] { (void)ReadGameSettings(); },
      [&] {
        open.OpenKey(RootKey, false);  // the root key exists exactly when the file does
        open.WriteInteger("Classic0", 10);
      },
      [&] { open.WriteString("NameClassic0", "Ola"); },
  };
  for (const auto& operation : operations) {
    const std::string message = ErrorOf(operation);
    EXPECT_TRUE(Mentions(message, Path()));
    EXPECT_TRUE(Mentions(message, "line 3"));
    EXPECT_EQ(Bytes(), before);
  }
}

TEST_F(SettingsStoreTest, TwoStoresWritingInTurnKeepBothValues) {
  WriteDefaults();
  SettingsStore game;
  SettingsStore score;
  game.OpenKey(GameKey, true);
  score.OpenKey(ScoreKey, true);
  game.WriteInteger("Mode", 2);
  score.WriteInteger("Crazy1", 41);
  game.WriteBool("Waves", true);
  score.WriteString("NameCrazy1", "Ola");
  EXPECT_EQ(game.ReadInteger("Mode"), 2);
  EXPECT_TRUE(game.ReadBool("Waves"));
  EXPECT_EQ(score.ReadInteger("Crazy1"), 41);
  EXPECT_EQ(score.ReadString("NameCrazy1"), "Ola");
  EXPECT_EQ(ReadStoredString(InterfaceKey, "Language"), "english.lng");
}

TEST_F(SettingsStoreTest, RecordValuesAreNamedByModeAndSize) {
  struct Case {
    std::int32_t Mode, Size;
    const char* Time;
  };
  for (const Case& c : {Case{0, 0, "Classic0"}, Case{1, 2, "Logic2"}, Case{2, 1, "Crazy1"}}) {
    EXPECT_EQ(RecordTimeName(c.Mode, c.Size), c.Time);
    EXPECT_EQ(RecordHolderName(c.Mode, c.Size), std::string("Name") + c.Time);
  }
}

// --- Running copies of the game at once ---------------------------------------------

// Runs body in a child process; its return value is the child's exit status.
pid_t StartChild(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    int status = 1;
    try {
      status = body();
    } catch (...) {
      status = 3;
    }
    ::_exit(status);
  }
  return pid;
}

int WaitForChild(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

// A value read straight from the file, without the store and its lock; nothing when the
// file does not parse or lacks it.
std::optional<std::int64_t> ValueInFile(const std::string& path, const char* key, const std::string& name) {
  try {
    return toml::parse_file(path)[key][name].value<std::int64_t>();
  } catch (const toml::parse_error&) {
    return std::nullopt;
  }
}

// Writes its own value again and again and checks each time that the file parses and the
// other copy's value never goes back: a lost update would bring back an older one.
int WriteInTurn(const std::string& path, const char* own, const char* other, int rounds) {
  SettingsStore store;
  std::int64_t seen = 0;
  for (int i = 1; i <= rounds; ++i) {
    store.OpenKey(ScoreKey, true);
    store.WriteInteger(own, 1000 + i);
    store.CloseKey();
    const std::optional<std::int64_t> now = ValueInFile(path, "Score", other);
    if (!now) return 4;
    if (*now < seen) return 2;
    seen = *now;
  }
  return 0;
}

TEST_F(SettingsStoreTest, TwoProcessesWritingInTurnLoseNothing) {
  constexpr int Rounds = 150;
  WriteDefaults();
  {
    SettingsStore store;
    store.OpenKey(ScoreKey, true);
    store.WriteInteger("Classic0", 0);
    store.WriteInteger("Classic1", 0);
  }
  const std::string path = Path();
  const pid_t child = StartChild([&path] { return WriteInTurn(path, "Classic0", "Classic1", Rounds); });
  ASSERT_GT(child, 0);
  const int own = WriteInTurn(path, "Classic1", "Classic0", Rounds);
  const int status = WaitForChild(child);
  EXPECT_EQ(own, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadStoredInteger(ScoreKey, "Classic0"), 1000 + Rounds);
  EXPECT_EQ(ReadStoredInteger(ScoreKey, "Classic1"), 1000 + Rounds);
  EXPECT_EQ(ReadStoredString(ScoreKey, "NameClassic0"), "Anonim");
}

// The nine record times, written one after another with the values first, first + 1, ...:
// write v goes to record v % 9.
std::string RecordOf(std::int64_t value) {
  const auto index = static_cast<std::int32_t>(value % 9);
  return RecordTimeName(index / 3, index % 3);
}

int WriteRecordsForever(std::int32_t first) {
  SettingsStore store;
  for (std::int32_t value = first;; ++value) {
    store.OpenKey(ScoreKey, true);
    store.WriteInteger(RecordOf(value), value);
    store.CloseKey();
  }
}

// The latest record time, read straight from the file without the store and its lock,
// or -1 when the file does not parse or lacks a record time.
std::int32_t LatestRecordTime(const std::string& path) {
  toml::table file;
  try {
    file = toml::parse_file(path);
  } catch (const toml::parse_error&) {
    return -1;
  }
  std::int64_t latest = 0;
  for (std::int32_t value = 0; value < 9; ++value) {
    const std::optional<std::int64_t> time = file["Score"][RecordOf(value)].value<std::int64_t>();
    if (!time) return -1;
    latest = std::max(latest, *time);
  }
  return static_cast<std::int32_t>(latest);
}

TEST_F(SettingsStoreTest, KillingAWritingProcessLeavesOldOrNewValues) {
  WriteDefaults();
  for (std::int32_t round = 1; round <= 4; ++round) {
    SCOPED_TRACE(round);
    const std::int32_t first = round * 9000;
    const pid_t child = StartChild([first] { return WriteRecordsForever(first); });
    ASSERT_GT(child, 0);
    // Every record is written at least once before the kill, at a moment that varies.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool alwaysWhole = true;
    for (std::int32_t latest = 0; latest < first + 9 + 3 * round && std::chrono::steady_clock::now() < deadline;) {
      latest = LatestRecordTime(Path());
      alwaysWhole = alwaysWhole && latest >= 0;
    }
    ::kill(child, SIGKILL);
    WaitForChild(child);
    EXPECT_TRUE(alwaysWhole) << "the file was seen incomplete while it was being written";
    const std::int32_t latest = LatestRecordTime(Path());
    ASSERT_GE(latest, first + 9);
    // The file holds exactly the writes up to the latest one.
    for (std::int32_t value = latest - 8; value <= latest; ++value) {
      EXPECT_EQ(ReadStoredInteger(ScoreKey, RecordOf(value)), value);
    }
  }
  SettingsStore store;
  store.OpenKey(ScoreKey, true);
  store.WriteString("NameCrazy2", "Ola");
  EXPECT_EQ(store.ReadString("NameCrazy2"), "Ola");
  EXPECT_EQ(store.ReadString("NameClassic0"), "Anonim");
  EXPECT_EQ(ReadStoredString(InterfaceKey, "Language"), "english.lng");
}

// Two copies win in the same mode and size at once: each saw 999 before its record dialog
// and writes afterwards. Whatever the order, the better time and its own holder stay.
TEST_F(SettingsStoreTest, TwoCopiesRacingARecordKeepTheBetterTime) {
  constexpr int Races = 40;
  int kept = 0;
  for (int race = 0; race < Races; ++race) {
    SCOPED_TRACE(race);
    ResetRecords();
    ASSERT_EQ(ReadRecordTime(ModeCrazy, 2), NoRecordTime);
    // Each copy says when it has seen that no record stands yet; only then are both let go,
    // so a slow copy never looks after the other one has written.
    int ready[2];
    int gate[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(gate), 0);
    // Which copy has the better time, and which one waits a little, change from race to race.
    const int better = race % 2;
    const auto copy = [&](int which) {
      return StartChild([&, which] {
        if (ReadRecordTime(ModeCrazy, 2) != NoRecordTime) return 5;  // both see a record to beat
        const bool told = ::write(ready[1], "r", 1) == 1;
        ::close(ready[1]);  // a copy that stops early must not keep the parent waiting
        if (!told) return 7;
        char go = 0;
        if (::read(gate[0], &go, 1) != 1) return 6;
        if ((race / 2) % 2 == which) std::this_thread::sleep_for(std::chrono::microseconds(200 * (race % 5)));
        const std::int32_t time = which == better ? 200 : 300;
        (void)WriteRecordIfBetter(ModeCrazy, 2, time, which == better ? "Better" : "Worse");
        return 0;
      });
    };
    const pid_t first = copy(0);
    const pid_t second = copy(1);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    ::close(ready[1]);
    char seen[2];
    int readyCopies = 0;
    while (readyCopies < 2 && ::read(ready[0], seen + readyCopies, 1) == 1) ++readyCopies;
    EXPECT_EQ(readyCopies, 2);
    ASSERT_EQ(::write(gate[1], "go", 2), 2);
    const int firstStatus = WaitForChild(first);
    const int secondStatus = WaitForChild(second);
    for (const int end : {ready[0], gate[0], gate[1]}) ::close(end);
    EXPECT_TRUE(WIFEXITED(firstStatus) && WEXITSTATUS(firstStatus) == 0) << firstStatus;
    EXPECT_TRUE(WIFEXITED(secondStatus) && WEXITSTATUS(secondStatus) == 0) << secondStatus;
    const bool right = ReadRecordTime(ModeCrazy, 2) == 200 && ReadRecordHolder(ModeCrazy, 2) == "Better";
    EXPECT_TRUE(right) << ReadRecordTime(ModeCrazy, 2) << " " << ReadRecordHolder(ModeCrazy, 2);
    kept += right ? 1 : 0;
  }
  std::printf("record races: the better time and its holder kept in %d of %d\n", kept, Races);
  // Equal or worse than what is stored is never written.
  EXPECT_FALSE(WriteRecordIfBetter(ModeCrazy, 2, 200, "Same"));
  EXPECT_EQ(ReadRecordHolder(ModeCrazy, 2), "Better");
}

// The multi-value writes, each run again and again in a child that is killed at a moment
// that varies: the file always holds one whole write, never part of one and part of another.
struct MultiValueWrite {
  const char* Name;
  int Kills;
  std::function<void(std::int32_t round)> Write;
  std::function<bool()> Whole;  // the values in the file belong to one write
};

std::string RoundLanguage(std::int32_t round) { return "r" + std::to_string(round) + ".lng"; }

void WriteAllCustom(std::int32_t round, bool withSettings) {
  std::vector<StoredValue> values;
  for (std::int32_t mode = 0; mode < 3; ++mode) {
    for (std::int32_t size = 0; size < 3; ++size) {
      values.push_back({ScoreKey, RecordTimeName(mode, size), round});
      values.push_back({ScoreKey, RecordHolderName(mode, size), "p" + std::to_string(round)});
    }
  }
  if (withSettings) {
    values.push_back({InterfaceKey, "SplashScreen", true});
    values.push_back({InterfaceKey, "Language", RoundLanguage(round)});
    for (const char* name : {"Mode", "Size", "Waves"}) values.push_back({GameKey, name, std::int32_t{1}});
  }
  WriteStoredValues(values);
}

// All eighteen record values at their defaults, or all from one custom round.
bool RecordsWhole() {
  const std::int32_t time = ReadRecordTime(0, 0);
  const std::string holder = time == NoRecordTime ? std::string(NoRecordHolder) : "p" + std::to_string(time);
  for (std::int32_t mode = 0; mode < 3; ++mode) {
    for (std::int32_t size = 0; size < 3; ++size) {
      if (ReadRecordTime(mode, size) != time || ReadRecordHolder(mode, size) != holder) return false;
    }
  }
  return true;
}

TEST_F(SettingsStoreTest, AKillDuringAMultiValueWriteLeavesOldOrNewValues) {
  const MultiValueWrite writes[] = {
      {"settings OK", 200,
       [](std::int32_t round) {
         WriteSettingsChoices({round % 3, round % 2 == 1, (round / 2) % 2 == 1, RoundLanguage(round)});
       },
       [] {
         const std::string language = ReadLanguage();
         if (language == "english.lng") return ReadSizeIndex() == 0 && !ReadWaves() && !ReadSplashScreen();
         const std::int32_t round = std::stoi(language.substr(1));
         return language == RoundLanguage(round) && ReadSizeIndex() == round % 3 && ReadWaves() == (round % 2 == 1) &&
                ReadSplashScreen() == ((round / 2) % 2 == 1);
       }},
      {"record", 50, [](std::int32_t round) { WriteRecord(ModeLogic, 1, round, "p" + std::to_string(round)); },
       [] {
         const std::int32_t time = ReadRecordTime(ModeLogic, 1);
         return ReadRecordHolder(ModeLogic, 1) == (time == NoRecordTime ? "Anonim" : "p" + std::to_string(time));
       }},
      {"reset", 50,
       [](std::int32_t round) {
         if (round % 2 == 0) {
           ResetRecords();
         } else {
           WriteAllCustom(round, false);
         }
       },
       [] { return RecordsWhole(); }},
      {"defaults", 50,
       [](std::int32_t round) {
         if (round % 2 == 0) {
           WriteDefaults();
         } else {
           WriteAllCustom(round, true);
         }
       },
       [] {
         if (!RecordsWhole()) return false;
         const std::int32_t time = ReadRecordTime(0, 0);
         const bool custom = time != NoRecordTime;
         const std::int32_t game = custom ? 1 : 0;
         return ReadSplashScreen() == custom && ReadLanguage() == (custom ? RoundLanguage(time) : "english.lng") &&
                ReadGameSettings().Mode == game && ReadSizeIndex() == game && ReadWaves() == custom;
       }},
  };
  for (const MultiValueWrite& write : writes) {
    SCOPED_TRACE(write.Name);
    QFile::remove(Env.SettingsFile());
    WriteDefaults();
    int whole = 0;
    for (int kill = 0; kill < write.Kills; ++kill) {
      const std::int32_t first = 1 + kill * 1000;
      const pid_t child = StartChild([&] {
        for (std::int32_t round = first;; ++round) write.Write(round);
        return 0;
      });
      ASSERT_GT(child, 0);
      std::this_thread::sleep_for(std::chrono::microseconds(500 + (kill * 7919) % 15000));
      ::kill(child, SIGKILL);
      WaitForChild(child);
      const bool isWhole = write.Whole();
      EXPECT_TRUE(isWhole) << "after kill " << kill << ":\n" << Bytes().toStdString();
      whole += isWhole ? 1 : 0;
    }
    std::printf("%s: %d kills, the file held one whole write after %d\n", write.Name, write.Kills, whole);
  }
}

}  // namespace
}  // namespace kalv

namespace kalv {
namespace {

// A file deleted while the game runs: every read gives the first run's value, and every
// write of the game puts the whole default set back with its own values over it, so that
// the next start takes the file.
TEST_F(SettingsStoreTest, AFileDeletedDuringPlayComesBackWholeWithTheChange) {
  struct Case {
    const char* Name;
    std::function<void()> Write;
    const char* Key;
    const char* Value;
    std::int64_t Expected;
  };
  const Case cases[] = {
      {"mode command", [] { WriteMode(2); }, "Game", "Mode", 2},
      {"settings OK", [] { WriteSettingsChoices({2, true, false, "polski.lng"}); }, "Game", "Size", 2},
      {"record", [] { EXPECT_TRUE(WriteRecordIfBetter(1, 2, 42, "Ewa")); }, "Score", "Logic2", 42},
      {"reset", [] { ResetRecords(); }, "Score", "Crazy1", 999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteDefaults();
    WriteRecord(2, 1, 10, "Old");
    ASSERT_TRUE(QFile::remove(Env.SettingsFile()));
    const GameSettings read = ReadGameSettings();
    EXPECT_EQ(read.Size, 0);
    EXPECT_EQ(ReadRecordTime(1, 2), NoRecordTime);
    EXPECT_EQ(ReadLanguage(), "english.lng");
    EXPECT_FALSE(QFileInfo::exists(Env.SettingsFile())) << "a read writes nothing";
    c.Write();
    EXPECT_NO_THROW(CheckStoredValues()) << Bytes().toStdString();
    const toml::table file = toml::parse(Bytes().toStdString());
    EXPECT_EQ(file[c.Key][c.Value].value<std::int64_t>(), c.Expected);
    EXPECT_EQ(file["Score"]["NameCrazy2"].value<std::string>(), "Anonim");
  }
}

// The tests run as root here, whom no folder's mode stops: the case runs in a child that
// has become an ordinary user and reports whether the start took the folder for a first run.
TEST_F(SettingsStoreTest, AFolderThatCannotBeOpenedIsNoFirstRun) {
  WriteDefaults();
  const std::string folder = Env.ConfigHome().toStdString() + "/Veltrano";
  constexpr uid_t Player = 4711;
  if (::geteuid() == 0) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Env.ConfigHome().toStdString())) {
      (void)!::lchown(entry.path().c_str(), Player, Player);
    }
    (void)!::chown(Env.ConfigHome().toStdString().c_str(), Player, Player);
  }
  ::chmod(folder.c_str(), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(Player) != 0 || ::setuid(Player) != 0)) ::_exit(3);
    const std::string message = ErrorOf([] { (void)RootExists(); });
    ::_exit(message.find("the folder " + folder + " cannot be opened") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ::chmod(folder.c_str(), 0755);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the start must tell the folder, not write defaults";
}

}  // namespace
}  // namespace kalv

namespace kalv {
namespace {

// The record and the reset, like the other writes, either fail with one message and leave
// the file as it was, or leave a whole file that the next start takes.
TEST_F(SettingsStoreTest, WritesOverAFaultyFileFailOnceOrLeaveAWholeFile) {
  enum class State { Damaged, Pipe, RecordOfWrongType };
  struct Case {
    const char* Name;
    State Kind;
    std::function<void()> Write;
    bool Fails;
  };
  const auto record = [] { (void)WriteRecordIfBetter(0, 0, 42, "Ewa"); };
  const auto reset = [] { ResetRecords(); };
  const auto settings = [] { WriteSettingsChoices({1, false, false, "english.lng"}); };
  const Case cases[] = {
      {"record, damaged", State::Damaged, record, true},
      {"reset, damaged", State::Damaged, reset, true},
      {"settings OK, damaged", State::Damaged, settings, true},
      {"record, pipe", State::Pipe, record, true},
      {"reset, pipe", State::Pipe, reset, true},
      {"record over a time that is no number", State::RecordOfWrongType, record, true},
      {"reset over a time that is no number", State::RecordOfWrongType, reset, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove(Path());
    WriteDefaults();
    QByteArray text = Bytes();
    if (c.Kind == State::Damaged) Env.WriteSettingsFile(QString::fromUtf8(text + "x = [\n"));
    if (c.Kind == State::RecordOfWrongType) Env.WriteSettingsFile(QString::fromUtf8(text.replace("Classic0 = 999", "Classic0 = \"x\"")));
    if (c.Kind == State::Pipe) {
      std::filesystem::remove(Path());
      ASSERT_EQ(::mkfifo(Path().c_str(), 0600), 0);
    }
    const QByteArray before = c.Kind == State::Pipe ? QByteArray() : Bytes();
    const std::string message = ErrorOf(c.Write);
    EXPECT_EQ(!message.empty(), c.Fails) << message;
    if (c.Kind == State::Pipe) {
      EXPECT_TRUE(std::filesystem::is_fifo(Path()));
    } else if (c.Fails) {
      EXPECT_EQ(Bytes(), before);
    } else {
      EXPECT_NO_THROW(CheckStoredValues());
    }
  }
}

}  // namespace
}  // namespace kalv
