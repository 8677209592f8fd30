#include "platform/SettingsFile.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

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

::testing::AssertionResult Mentions(const char* message, const std::string& part) {
  if (std::string_view(message).find(part) != std::string_view::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << message << "\" does not mention \"" << part << "\"";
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
      {"boolean", "Game", "Waves", Type::Other, 0, "a boolean (true)"},
      {"decimal", "Game", "Ratio", Type::Other, 0, "a decimal number (1.5)"},
      {"array", "Game", "List", Type::Other, 0, "an array"},
      {"table", "Game", "Sub", Type::Other, 0, "a table"},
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
    EXPECT_EQ(value.Text, c.ValueText);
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
      try {
        operation();
        ADD_FAILURE() << "no error";
      } catch (const SettingsFileError& error) {
        EXPECT_TRUE(Mentions(error.what(), Path()));
        EXPECT_TRUE(Mentions(error.what(), damage.Line));
        EXPECT_TRUE(Mentions(error.what(), "delete the file"));
      }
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

TEST_F(SettingsFileTest, ParsingTextNamesThePathAndLine) {
  EXPECT_NO_THROW(ParseSettingsText("[Game]\nMode = 1\n", "x.toml"));
  try {
    ParseSettingsText("[Game]\n\nMode =\n", "x.toml");
    ADD_FAILURE() << "no error";
  } catch (const SettingsFileError& error) {
    EXPECT_TRUE(Mentions(error.what(), "x.toml"));
    EXPECT_TRUE(Mentions(error.what(), "line 3"));
  }
}

}  // namespace
}  // namespace kalv
