#include "store/SettingsStore.h"
#include "store/Settings.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <toml++/toml.h>
#include <variant>
#include <vector>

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
      return error.what();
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
      {"Mode = 0\nSize = 0\n", boolean("Waves"), {"Game", "Waves", "missing", "`Waves = 0`", "[Game]"}},
      {"", integer("Mode"), {"Game", "Mode", "missing", "`Mode = 0`"}},
      {"Mode = '1'\n", integer("Mode"), {"Mode", "string", "\"1\"", "`Mode = 0`"}},
      {"Mode = 5000000000\n", integer("Mode"), {"Mode", "5000000000", "out of range"}},
      {"Mode = -2147483649\n", integer("Mode"), {"Mode", "out of range"}},
      {"Waves = true\n", boolean("Waves"), {"Waves", "a boolean (true)", "1 or 0"}},
      {"Waves = 'yes'\n", boolean("Waves"), {"Waves", "string"}},
      {"Size = 1.0\n", integer("Size"), {"Size", "decimal"}},
      {"Mode = 3\n", text("Mode"), {"Mode", "integer 3", "text"}},
      {"Mode = false\n", text("Mode"), {"Mode", "boolean"}},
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
  EXPECT_EQ(ReadStoredString(InterfaceKey, "Language"), "");
  EXPECT_TRUE(Mentions(ErrorOf([] { (void)ReadStoredBool(GameKey, "Waves"); }), "does not exist"));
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

}  // namespace
}  // namespace kalv
