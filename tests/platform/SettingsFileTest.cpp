#include "platform/SettingsFile.h"

#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <atomic>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include "tests/support/EnglishMessages.h"
#include "tests/support/TestEnvironment.h"

namespace kalv {
namespace {

using Type = SettingsValue::Type;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

::testing::AssertionResult Mentions(std::string_view message, const std::string& part) {
  if (std::string_view(message).find(part) != std::string_view::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << message << "\" does not mention \"" << part << "\"";
}

// The message of the SettingsFileError that action throws, or "" when it throws none.
std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const SettingsFileError& error) {
    return test::InEnglish(error);
  }
  return std::string();
}

ino_t InodeOf(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_ino;
}

class SettingsFileTest : public test::EnvironmentTest {
 protected:
  std::string Path() const { return Env.SettingsFile().toStdString(); }
  void Put(const std::string& text) const { WriteBytes(Path(), text); }
  SettingsFile File{Env.SettingsFile().toStdString()};
};

TEST_F(SettingsFileTest, LivesInTheConfigFolderOfTheUser) {
  EXPECT_EQ(SettingsFilePath(), Path());
  EXPECT_EQ(File.LockPath(), Path() + ".lock");
}

struct ReadCase {
  const char* Text;
  const char* Table;
  const char* Name;
  Type Kind;
  std::int64_t Integer;
  const char* ValueText;
};

TEST_F(SettingsFileTest, ReadsEachKindOfValueAsTheFileHoldsIt) {
  Put("Top = 4\n"
      "[Game]\nMode = 7\nSize = -1\nBig = 5000000000\nWaves = true\nRatio = 1.5\nList = [1]\n"
      "Sub = { A = 1 }\nWhen = 2024-01-02\n"
      "[Interface]\nLanguage = 'english.lng'\nName = \"Zażółć\"\n");
  const ReadCase cases[] = {
      {"top level", "", "Top", Type::Integer, 4, ""},
      {"integer", "Game", "Mode", Type::Integer, 7, ""},
      {"negative", "Game", "Size", Type::Integer, -1, ""},
      {"beyond 32 bits", "Game", "Big", Type::Integer, 5000000000, ""},
      {"boolean", "Game", "Waves", Type::Other, 0, "the word true"},
      {"decimal", "Game", "Ratio", Type::Other, 0, "a decimal number (1.5)"},
      {"array", "Game", "List", Type::Other, 0, "a list"},
      {"table", "Game", "Sub", Type::Other, 0, "a section"},
      {"date", "Game", "When", Type::Other, 0, "a date or time (2024-01-02)"},
      {"literal string", "Interface", "Language", Type::String, 0, "english.lng"},
      {"UTF-8 string", "Interface", "Name", Type::String, 0, "Zażółć"},
      {"missing value", "Game", "Other", Type::Missing, 0, ""},
      {"missing table", "Score", "Classic0", Type::Missing, 0, ""},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.Text);
    const SettingsValue value = File.Read(c.Table, c.Name);
    EXPECT_EQ(value.Kind, c.Kind);
    EXPECT_EQ(value.Integer, c.Integer);
    EXPECT_EQ(c.Kind == Type::Other ? test::InEnglish(value.What) : value.Text, c.ValueText);
  }
  EXPECT_TRUE(File.HasTable("Game"));
  EXPECT_FALSE(File.HasTable("Score"));
}

TEST_F(SettingsFileTest, MissingFileHoldsNothingAndReadingCreatesNothing) {
  EXPECT_FALSE(File.Exists());
  EXPECT_FALSE(File.HasTable(""));
  EXPECT_FALSE(File.HasTable("Game"));
  EXPECT_EQ(File.Read("Game", "Mode").Kind, Type::Missing);
  EXPECT_FALSE(QDir(Env.ConfigHome() + QStringLiteral("/Veltrano")).exists());
}

TEST_F(SettingsFileTest, WritesCreateFolderFileAndTableAndKeepOtherValues) {
  File.WriteInteger("Game", "Mode", 2);
  File.WriteString("Score", "NameClassic0", "Ewa \"E\" 'x'\n");
  File.WriteInteger("Game", "Size", 1);
  EXPECT_EQ(File.Read("Game", "Mode").Integer, 2);
  EXPECT_EQ(File.Read("Game", "Size").Integer, 1);
  EXPECT_EQ(File.Read("Score", "NameClassic0").Text, "Ewa \"E\" 'x'\n");
  EXPECT_TRUE(std::filesystem::exists(File.LockPath()));
  EXPECT_FALSE(std::filesystem::exists(Path() + ".tmp"));
}

TEST_F(SettingsFileTest, WriteReplacesAValueWhateverItHeld) {
  Put("[Game]\nMode = 'seven'\nWaves = true\nSize = [1, 2]\n");
  File.WriteInteger("Game", "Mode", 1);
  File.WriteString("Game", "Waves", "on");
  File.WriteInteger("Game", "Size", 2);
  EXPECT_EQ(File.Read("Game", "Mode").Kind, Type::Integer);
  EXPECT_EQ(File.Read("Game", "Waves").Text, "on");
  EXPECT_EQ(File.Read("Game", "Size").Integer, 2);
}

TEST_F(SettingsFileTest, CreatingAPresentTableLeavesTheFileAlone) {
  Put("# the player's note\n[Game]\n");
  const ino_t before = InodeOf(Path());
  File.CreateTable("Game");
  File.CreateTable("");
  EXPECT_EQ(ReadBytes(Path()), "# the player's note\n[Game]\n");
  EXPECT_EQ(InodeOf(Path()), before);
  File.CreateTable("Score");
  EXPECT_TRUE(File.HasTable("Score"));
  EXPECT_TRUE(File.HasTable("Game"));
}

TEST_F(SettingsFileTest, CreatingTheTopLevelMakesAnEmptyFile) {
  File.CreateTable("");
  EXPECT_TRUE(File.Exists());
  EXPECT_TRUE(File.HasTable(""));
  EXPECT_FALSE(File.HasTable("Game"));
}

// Every operation on a file that does not parse fails, names the file and the line, and
// leaves every byte where it was.
TEST_F(SettingsFileTest, DamagedFileIsNeverWritten) {
  struct Damage {
    const char* Text;
    const char* Line;
  };
  const Damage damages[] = {
      {"[Game]\nMode = 1\nSize = = 2\n", "line 3"},
      {"[Game]\nMode = 1\n[Game]\n", "line 3"},
      {"[Score]\nNameClassic0 = \"\xff\"\n", "line 2"},
      {"Game = 5\n", "line 1"},  // parses, but a value stands where the table belongs
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.Text);
    Put(damage.Text);
    const std::function<void()> operations[] = {
        [&] { (void)File.Read("Game", "Mode"); },
        [&] { (void)File.HasTable("Game"); },
        [&] { File.CreateTable("Game"); },
        [&] { File.WriteInteger("Game", "Mode", 2); },
        [&] { File.WriteString("Game", "Name", "x"); },
        [&] { File.Write({{"Score", "Classic0", std::int64_t{5}}, {"Game", "Size", std::int64_t{1}}}); },
    };
    for (const auto& operation : operations) {
      const std::string message = ErrorOf(operation);
      EXPECT_TRUE(Mentions(message, Path()));
      EXPECT_TRUE(Mentions(message, damage.Line));
      EXPECT_TRUE(Mentions(message, "delete the file"));
      EXPECT_EQ(ReadBytes(Path()), damage.Text);
    }
    EXPECT_FALSE(std::filesystem::exists(Path() + ".tmp"));
  }
}

TEST_F(SettingsFileTest, TextThatIsNotUtf8IsRefused) {
  File.WriteString("Score", "NameClassic0", "Ewa");
  const std::string before = ReadBytes(Path());
  for (const char* text : {"\xff", "Ewa\xc5", "\xc0\xaf", "\xed\xa0\x80"}) {
    EXPECT_THROW(File.WriteString("Score", "NameClassic0", text), SettingsFileError) << text;
  }
  EXPECT_EQ(ReadBytes(Path()), before);
}

TEST_F(SettingsFileTest, ALinkedFileStaysLinked) {
  const std::string real = Env.ConfigHome().toStdString() + "/elsewhere.toml";
  WriteBytes(real, "[Game]\nMode = 0\n");
  std::filesystem::create_directories(std::filesystem::path(Path()).parent_path());
  std::filesystem::create_symlink(real, Path());
  File.WriteInteger("Game", "Mode", 2);
  EXPECT_TRUE(std::filesystem::is_symlink(Path()));
  EXPECT_EQ(SettingsFile(real).Read("Game", "Mode").Integer, 2);
}

TEST_F(SettingsFileTest, WriteWaitsWhileAnotherCopyHoldsTheLock) {
  File.WriteInteger("Game", "Mode", 0);
  const int lock = ::open(File.LockPath().c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);
  std::atomic<bool> done = false;
  std::thread writer([&] {
    SettingsFile(Path()).WriteInteger("Game", "Mode", 1);
    done = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(done);
  EXPECT_EQ(File.Read("Game", "Mode").Integer, 0);
  ::close(lock);
  writer.join();
  EXPECT_EQ(File.Read("Game", "Mode").Integer, 1);
}

// What a hostile or broken folder may hold in place of the settings file. None of it is
// read into memory, blocks, or is replaced; each failure names the file and what is there.
TEST_F(SettingsFileTest, OnlyARegularFileIsReadOrReplaced) {
  const std::string folder = std::filesystem::path(Path()).parent_path().string();
  std::filesystem::create_directories(folder);
  struct Special {
    const char* Name;
    std::function<void()> Make;
    const char* Told;
  };
  const Special specials[] = {
      {"named pipe", [&] { ASSERT_EQ(::mkfifo(Path().c_str(), 0600), 0); }, "a named pipe"},
      {"link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", Path()); }, "a link to /dev/zero"},
      {"folder", [&] { std::filesystem::create_directory(Path()); }, "a folder"},
      {"dangling link", [&] { std::filesystem::create_symlink(folder + "/gone.toml", Path()); }, "does not exist"},
  };
  for (const Special& special : specials) {
    SCOPED_TRACE(special.Name);
    std::filesystem::remove_all(Path());
    special.Make();
    struct stat before {};
    ASSERT_EQ(::lstat(Path().c_str(), &before), 0);
    EXPECT_TRUE(File.Exists());
    const std::function<void()> operations[] = {
        [&] { (void)File.Read("Game", "Mode"); },
        [&] { (void)File.HasTable("Game"); },
        [&] { File.CreateTable("Game"); },
        [&] { File.Write({{"Game", "Mode", std::int64_t{1}}, {"Game", "Size", std::int64_t{2}}}); },
    };
    for (const auto& operation : operations) {
      const std::string message = ErrorOf(operation);
      EXPECT_TRUE(Mentions(message, Path()));
      EXPECT_TRUE(Mentions(message, special.Told));
    }
    struct stat after {};
    ASSERT_EQ(::lstat(Path().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_FALSE(std::filesystem::exists(folder + "/gone.toml"));
  }
}

TEST_F(SettingsFileTest, AFileBeyondOneMebibyteIsRefused) {
  const std::string comment = "# " + std::string(MaxSettingsFileBytes - 3, 'x') + "\n";
  Put(comment);
  EXPECT_EQ(File.Read("Game", "Mode").Kind, Type::Missing);  // exactly at the limit
  Put(comment + "\n");
  const std::string message = ErrorOf([&] { (void)File.Read("Game", "Mode"); });
  EXPECT_TRUE(Mentions(message, "too large"));
  EXPECT_TRUE(Mentions(message, "1048577 bytes"));
  // Nor is a file written that the next start could not read.
  Put("[Score]\n");
  EXPECT_THROW(File.WriteString("Score", "NameClassic0", std::string(MaxSettingsFileBytes, 'a')), SettingsFileError);
  EXPECT_EQ(ReadBytes(Path()), "[Score]\n");
}

// A link to a regular file elsewhere: the target is replaced in its own folder (a rename
// across folders could fail, or leave the link's folder holding the file), the link stays.
TEST_F(SettingsFileTest, AWriteThroughALinkReplacesTheTargetAndKeepsItsMode) {
  const std::string elsewhere = Env.ConfigHome().toStdString() + "/dotfiles";
  const std::string real = elsewhere + "/kalvorine.toml";
  WriteBytes(real, "[Game]\nMode = 0\n");
  ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
  std::filesystem::create_directories(std::filesystem::path(Path()).parent_path());
  std::filesystem::create_symlink(real, Path());
  const ino_t before = InodeOf(real);
  File.Write({{"Game", "Mode", std::int64_t{2}}, {"Game", "Size", std::int64_t{1}}});
  EXPECT_TRUE(std::filesystem::is_symlink(Path()));
  EXPECT_NE(InodeOf(real), before);
  EXPECT_EQ(SettingsFile(real).Read("Game", "Size").Integer, 1);
  struct stat info {};
  ASSERT_EQ(::stat(real.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_FALSE(std::filesystem::exists(real + ".tmp"));
  EXPECT_FALSE(std::filesystem::exists(Path() + ".tmp"));
}

// An administrator running the game on a player's settings must not take them over.
TEST_F(SettingsFileTest, RootKeepsTheOwnerOfThePlayersFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root";
  constexpr uid_t player = 4321;
  constexpr gid_t group = 4322;
  const std::string folder = std::filesystem::path(Path()).parent_path().string();
  std::filesystem::create_directories(folder);
  ASSERT_EQ(::chown(folder.c_str(), player, group), 0);
  const auto ownerOf = [](const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return std::pair(info.st_uid, info.st_gid);
  };
  File.WriteInteger("Game", "Mode", 1);  // a new file takes its folder's owner
  EXPECT_EQ(ownerOf(Path()), std::pair(player, group));
  ASSERT_EQ(::chown(Path().c_str(), player + 1, group + 1), 0);
  ASSERT_EQ(::chmod(Path().c_str(), 0604), 0);
  File.WriteInteger("Game", "Mode", 2);
  EXPECT_EQ(ownerOf(Path()), std::pair(player + 1, group + 1));
  struct stat info {};
  ASSERT_EQ(::stat(Path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0604u);
  EXPECT_EQ(File.Read("Game", "Mode").Integer, 2);
}

TEST_F(SettingsFileTest, ALinkAtTheLockPathIsNeverFollowed) {
  File.WriteInteger("Game", "Mode", 0);
  std::filesystem::remove(File.LockPath());
  const std::string planted = Env.ConfigHome().toStdString() + "/planted";
  std::filesystem::create_symlink(planted, File.LockPath());
  const std::string message = ErrorOf([&] { (void)File.WriteInteger("Game", "Mode", 1); });
  EXPECT_TRUE(Mentions(message, File.LockPath()));
  EXPECT_TRUE(Mentions(message, "link"));
  EXPECT_FALSE(std::filesystem::exists(planted));
  EXPECT_EQ(File.Read("Game", "Mode").Integer, 0);
}

// A copy that keeps the lock is not waited for endlessly: the write gives up after a
// moment with a message, and the file keeps its value.
TEST_F(SettingsFileTest, ALockHeldTooLongIsToldNotWaitedFor) {
  File.WriteInteger("Game", "Mode", 0);
  const int lock = ::open(File.LockPath().c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);
  const auto start = std::chrono::steady_clock::now();
  const std::string message = ErrorOf([&] { (void)File.WriteInteger("Game", "Mode", 1); });
  EXPECT_TRUE(Mentions(message, "another running copy"));
  EXPECT_TRUE(Mentions(message, "try again"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  ::close(lock);
  EXPECT_EQ(File.Read("Game", "Mode").Integer, 0);
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SettingsFilePathTest, FollowsTheXdgRules) {
  const passwd* user = ::getpwuid(::getuid());
  ASSERT_NE(user, nullptr);
  const std::string databaseHome = user->pw_dir;
  struct Case {
    const char* Config;
    const char* Home;
    std::string Expected;
  };
  const Case cases[] = {
      {"/x/conf", "/h", "/x/conf/Veltrano/Kalvorine.toml"},
      {"/x/conf/", "/h", "/x/conf/Veltrano/Kalvorine.toml"},
      {"relative/conf", "/h", "/h/.config/Veltrano/Kalvorine.toml"},
      {"", "/h", "/h/.config/Veltrano/Kalvorine.toml"},
      {nullptr, "/h", "/h/.config/Veltrano/Kalvorine.toml"},
      {nullptr, nullptr, databaseHome + "/.config/Veltrano/Kalvorine.toml"},
      {nullptr, "", databaseHome + "/.config/Veltrano/Kalvorine.toml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Config ? c.Config : "(unset)") + " / " + (c.Home ? c.Home : "(unset)"));
    ScopedEnv config("XDG_CONFIG_HOME", c.Config);
    ScopedEnv home("HOME", c.Home);
    EXPECT_EQ(SettingsFilePath(), c.Expected);
  }
}

// Every text comes back exactly as it went in, whatever it holds.
TEST_F(SettingsFileTest, EveryTextReadsBackAsWritten) {
  const std::string texts[] = {
      "\nstarts with a line break",
      "\r\nstarts with CR LF",
      "ends with a line break\n",
      "two\n\nbreaks",
      "\"double\" and 'single' quotes",
      "'''three single''' and \"\"\"three double\"\"\"",
      "tab\there\t",
      "back\\slash \\n not a break",
      "Zażółć gęślą jaźń ÄÖÜ 日本 🙂",
      std::string("nul\0inside", 10),
      "\x01\x1f\x7f controls",
      "",
      "  blanks around  ",
      "# not a comment",
      "key = 'value'\n[Section]",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    File.WriteString("Score", "NameClassic0", text);
    const SettingsValue value = File.Read("Score", "NameClassic0");
    EXPECT_EQ(value.Kind, Type::String);
    EXPECT_EQ(value.Text, text);
  }
}

TEST_F(SettingsFileTest, ADamagedLineIsToldWithItsSection) {
  Put("[Interface]\nSplashScreen = 0\n\n[Game]\nMode = 0\nSize = = 1\n");
  const std::string message = ErrorOf([&] { (void)File.HasTable("Interface"); });
  EXPECT_TRUE(Mentions(message, "line 6, column"));
  EXPECT_TRUE(Mentions(message, "in the section [Game]"));
  EXPECT_FALSE(Mentions(message, "[Interface]"));
}

// Inputs that reached undefined behaviour or an assertion inside the TOML library are
// told as damage at their line and column; Polish letters where a file may hold them
// still read.
TEST_F(SettingsFileTest, InputsThatTrapTheTomlLibraryAreToldAsDamage) {
  struct Trap {
    const char* Text;
    const char* Where;
  };
  const Trap traps[] = {
      {"[Game]\n[?]\n", "line 2, column 2"},
      {"[\n", "line 1, column 2"},
      {"x = [1, }\n", "line 1, column 9"},
      {"x = [\n  # none\n}\n", "line 3, column 1"},
      {"[Score]\nNameClassic0 = ż\n", "line 2, column 16"},
      {"[Score]\n\"żółw\" = 1\n", "line 2, column 2"},
      {"[Score.\"ż\"]\n", "line 1, column 9"},
      {"x = { \"ż\" = 1 }\n", "line 1, column 8"},
      {"x = \"\"\"\\\n   ż\"\"\"\n", "line 2, column 4"},
      {"x = \"\"\"\\ż\"\"\"\n", "line 1, column 9"},
      {"d = 2024-01-02 7\n", "line 1, column 16"},
      {"d = 2024-01-02Tx\n", "line 1, column 16"},
      {"x = [\u2029]\n", "line 1, column 6"},
  };
  for (const Trap& trap : traps) {
    SCOPED_TRACE(trap.Text);
    Put(trap.Text);
    const std::string message = ErrorOf([&] { (void)File.Read("Score", "NameClassic0"); });
    EXPECT_TRUE(Mentions(message, trap.Where));
    EXPECT_THROW(ParseSettingsText(trap.Text, "x.toml"), SettingsFileError);
  }
  Put("\xEF\xBB\xBF# Zażółć\n[Score]\nNameClassic0 = \"Zażółć\"\nNameClassic1 = 'ż'\n"
      "NameClassic2 = \"\"\"\nż\"\"\"\nNameLogic0 = '''ż'''\nNameLogic1 = \"\\u017c\"\nList = [\"ż\", 'ż']\n"
      "Inline = { a = \"ż\" }\nCjk = \"\u3001\u30a2\"\nWhen = 2024-01-02 07:32:00\nAt = 2024-01-02T07:32:00Z\n");
  EXPECT_EQ(File.Read("Score", "NameClassic0").Text, "Zażółć");
  EXPECT_EQ(File.Read("Score", "NameClassic2").Text, "ż");
  EXPECT_EQ(File.Read("Score", "NameLogic1").Text, "ż");
  EXPECT_EQ(File.Read("Score", "Cjk").Text, "\u3001\u30a2");
}

// The TOML library's writer cannot measure a small decimal number in a list; such a file
// (a hand edit: the game writes none) still reads and takes a change of another value in
// place, but is not written anew by the library.
TEST_F(SettingsFileTest, ASmallDecimalNumberInAListIsNotWrittenBack) {
  Put("[Game]\nMode = 1\nRatios = [1.5, 1e-3]\n");
  EXPECT_EQ(File.Read("Game", "Mode").Integer, 1);
  File.WriteInteger("Game", "Mode", 2);
  EXPECT_EQ(ReadBytes(Path()), "[Game]\nMode = 2\nRatios = [1.5, 1e-3]\n") << "the list stays as the player wrote it";
  // A value inside an inline table cannot be changed in place: the whole file would be written anew.
  const std::string text = "Game = { Mode = 1 }\nRatios = [1.5, 1e-3]\n";
  Put(text);
  const std::string message = ErrorOf([&] { (void)File.WriteInteger("Game", "Mode", 2); });
  EXPECT_TRUE(Mentions(message, "line 2"));
  EXPECT_TRUE(Mentions(message, "0.001"));
  EXPECT_EQ(ReadBytes(Path()), text);
  Put("[Game]\nMode = 1\nRatio = 1e-3\nList = [0.0, 2.5]\n");
  File.WriteInteger("Game", "Mode", 2);
  EXPECT_EQ(File.Read("Game", "Mode").Integer, 2);
}

TEST_F(SettingsFileTest, ParsingTextNamesThePathAndLine) {
  EXPECT_NO_THROW(ParseSettingsText("[Game]\nMode = 1\n", "x.toml"));
  const std::string message = ErrorOf([] { (void)ParseSettingsText("[Game]\n\nMode =\n", "x.toml"); });
  EXPECT_TRUE(Mentions(message, "x.toml"));
  EXPECT_TRUE(Mentions(message, "line 3"));
}

}  // namespace
}  // namespace kalv

namespace kalv {
namespace {

// --- Hand edits kept by every change --------------------------------------------------

// A change rewrites only the text of the values it changes; a new value goes under the
// last line of its table and a new table at the end, in the writer's layout.
TEST_F(SettingsFileTest, AChangeKeepsThePlayersCommentsOrderAndLayout) {
  struct Case {
    const char* Name;
    std::string Before;
    std::vector<SettingsEntry> Change;
    std::string After;
  };
  const auto integer = [](const char* table, const char* name, std::int64_t value) {
    return SettingsEntry{table, name, value};
  };
  const auto text = [](const char* table, const char* name, const char* value) {
    return SettingsEntry{table, name, std::string(value)};
  };
  const Case cases[] = {
      {"comments, blank lines and order",
       "# my notes\n\n[Game]   # the game\nSize = 1  # big one\nMode = 0 # trailing\n\n[Interface]\nLanguage = \"polski.lng\"\n",
       {integer("Game", "Mode", 2)},
       "# my notes\n\n[Game]   # the game\nSize = 1  # big one\nMode = 2 # trailing\n\n[Interface]\nLanguage = \"polski.lng\"\n"},
      {"a text in single quotes becomes one in double quotes",
       "[Score]\nNameClassic0 = 'Ewa'   # holder\n",
       {text("Score", "NameClassic0", "Jan \"J\"\n")},
       "[Score]\nNameClassic0 = \"Jan \\\"J\\\"\\n\"   # holder\n"},
      {"a value of another type over several lines",
       "[Game]\nMode = [1,\n  2] # odd\nSize = 0\n",
       {integer("Game", "Mode", 1)},
       "[Game]\nMode = 1 # odd\nSize = 0\n"},
      {"Polish letters before the value and Windows line ends",
       "[Score]\r\nNameLogic0 = \"Zażółć\" # ż\r\nLogic0 = 5\r\n",
       {integer("Score", "Logic0", 7), text("Score", "NameLogic0", "Gęś")},
       "[Score]\r\nNameLogic0 = \"Gęś\" # ż\r\nLogic0 = 7\r\n"},
      {"a new value under the last line of its table",
       "[Game]\nMode = 0 # m\n\n# about the scores\n[Score]\nClassic0 = 5\n",
       {integer("Game", "Size", 1), integer("Score", "Classic1", 6)},
       "[Game]\nMode = 0 # m\nSize = 1\n\n# about the scores\n[Score]\nClassic0 = 5\nClassic1 = 6\n"},
      {"a new table at the end",
       "[Game]\nMode = 0",
       {integer("Score", "Classic0", 5), text("Score", "NameClassic0", "Ewa")},
       "[Game]\nMode = 0\n\n[Score]\nClassic0 = 5\nNameClassic0 = \"Ewa\"\n"},
      {"the same value twice: the last one",
       "[Game]\nMode = 0\n",
       {integer("Game", "Mode", 1), integer("Game", "Mode", 2)},
       "[Game]\nMode = 2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Put(c.Before);
    File.Write(c.Change);
    EXPECT_EQ(ReadBytes(Path()), c.After);
  }
}

// Where a value cannot be changed in place, the file is written anew in the writer's layout,
// still holding every value.
TEST_F(SettingsFileTest, AChangeTheTextCannotTakeInPlaceWritesTheWholeFile) {
  for (const std::string before : {"Game = { Mode = 1, Size = 2 } # inline\n", "Game.Mode = 1\nGame.Size = 2\n"}) {
    SCOPED_TRACE(before);
    Put(before);
    File.WriteInteger("Game", "Mode", 0);
    File.WriteInteger("Game", "Waves", 1);
    EXPECT_EQ(File.Read("Game", "Mode").Integer, 0);
    EXPECT_EQ(File.Read("Game", "Size").Integer, 2);
    EXPECT_EQ(File.Read("Game", "Waves").Integer, 1);
  }
}

// --- A file that is gone --------------------------------------------------------------

std::vector<SettingsEntry> TwoDefaults() {
  return {SettingsEntry{"Game", "Mode", std::int64_t{0}}, SettingsEntry{"Game", "Size", std::int64_t{0}}};
}

TEST_F(SettingsFileTest, AMissingFileReadsAndIsWrittenAsAFirstRunWouldHaveIt) {
  SettingsFile file(Path(), &TwoDefaults);
  EXPECT_EQ(file.Read("Game", "Size").Kind, Type::Integer);
  EXPECT_EQ(file.Read("Game", "Waves").Kind, Type::Missing) << "not in the first run's set";
  EXPECT_FALSE(file.Exists()) << "reading made nothing";
  file.WriteInteger("Game", "Mode", 2);
  EXPECT_EQ(ReadBytes(Path()), "[Game]\nMode = 2\nSize = 0\n");
  // A file that exists is never filled up: only the value written changes.
  Put("[Game]\nMode = 1\n");
  file.WriteInteger("Game", "Mode", 0);
  EXPECT_EQ(ReadBytes(Path()), "[Game]\nMode = 0\n");
}

// --- Folders that keep the game out ---------------------------------------------------

// The tests run as root here, whom no permission stops: a permission case runs in a child
// process that has become an ordinary user, and hands back the message it got.
std::string ErrorAsPlayer(const std::function<void()>& action) {
  if (::geteuid() != 0) return ErrorOf(action);
  constexpr uid_t Player = 4711;
  int out[2];
  if (::pipe(out) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    std::string message = "cannot become an ordinary user";
    if (::setgid(Player) == 0 && ::setuid(Player) == 0) message = ErrorOf(action);
    if (message.empty()) message = "-";
    (void)!::write(out[1], message.data(), message.size());
    ::_exit(0);
  }
  ::close(out[1]);
  std::string message;
  char buffer[4096];
  for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;) message.append(buffer, static_cast<std::size_t>(got));
  ::close(out[0]);
  ::waitpid(child, nullptr, 0);
  return message == "-" ? std::string() : message;
}

void GiveToPlayer(const std::filesystem::path& top) {
  constexpr uid_t Player = 4711;
  if (::geteuid() != 0) return;
  (void)!::chown(top.c_str(), Player, Player);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(top)) {
    (void)!::lchown(entry.path().c_str(), Player, Player);
  }
}

TEST_F(SettingsFileTest, AFolderThatKeepsTheGameOutIsNamedWithItsMend) {
  struct Case {
    const char* Name;
    mode_t FolderMode;
    bool LockFileThere;
  };
  const std::string folder = Env.ConfigHome().toStdString() + "/Veltrano";
  for (const Case c : {Case{"read-only, no lock file yet", 0555, false}, Case{"read-only with its lock file", 0555, true},
                       Case{"mode 000", 0000, true}}) {
    SCOPED_TRACE(c.Name);
    ::chmod(folder.c_str(), 0755);
    std::filesystem::remove(File.LockPath());
    Put("# mine\n[Game]\nMode = 1\n");
    if (c.LockFileThere) std::ofstream(File.LockPath()).flush();
    GiveToPlayer(Env.ConfigHome().toStdString());
    ::chmod(folder.c_str(), c.FolderMode);
    const std::string write = ErrorAsPlayer([&] { File.WriteInteger("Game", "Mode", 2); });
    EXPECT_TRUE(Mentions(write, "the folder " + folder));
    EXPECT_TRUE(Mentions(write, "chmod u+rwx " + folder));
    EXPECT_FALSE(Mentions(write, "lock file")) << write;
    const std::string read = ErrorAsPlayer([&] { (void)File.Read("Game", "Mode"); });
    const std::string look = ErrorAsPlayer([&] { (void)File.Exists(); });
    EXPECT_TRUE(Mentions(write, c.FolderMode == 0000 ? "cannot be opened" : "does not let the game write in it"));
    if (c.FolderMode == 0000) {
      EXPECT_TRUE(Mentions(read, "cannot be opened")) << "cannot look is not \"not there\"";
      EXPECT_TRUE(Mentions(look, "cannot be opened"));
    } else {
      EXPECT_EQ(read, "") << "a read-only folder still reads";
    }
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(ReadBytes(Path()), "# mine\n[Game]\nMode = 1\n");
  }
}

// The game's folder not made yet, as on a first start, under a config folder the player
// cannot write in: the message names the config folder and how to open it up.
TEST_F(SettingsFileTest, AFolderThatCannotBeMadeNamesTheFolderAboveWithItsMend) {
  const std::string home = Env.ConfigHome().toStdString();
  std::filesystem::remove_all(home + "/Veltrano");
  GiveToPlayer(home);
  ::chmod(home.c_str(), 0555);
  const std::string write = ErrorAsPlayer([&] { File.WriteInteger("Game", "Mode", 2); });
  ::chmod(home.c_str(), 0755);
  EXPECT_TRUE(Mentions(write, "the folder " + home + " does not let the game write in it")) << write;
  EXPECT_TRUE(Mentions(write, "chmod u+rwx " + home)) << write;
  EXPECT_FALSE(std::filesystem::exists(home + "/Veltrano"));
}

}  // namespace
}  // namespace kalv
