// The store over the registry as a player's registry may hold it: values missing, of another
// type, longer than any the game writes, in Polish; two copies writing at once; a copy killed
// in the middle of a change of several values.
#include <windows.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "language/LanguageFile.h"
#include "language/Messages.h"
#include "platform/Registry.h"
#include "store/Settings.h"
#include "store/SettingsStore.h"
#include "tests/support/EnglishMessages.h"
#include "tests/support/TestEnvironment.h"

namespace kalv::test {
namespace {

const std::wstring GameKeyW = L"Software\\Veltrano\\Kalvorine\\Game";
const std::wstring InterfaceKeyW = L"Software\\Veltrano\\Kalvorine\\Interface";
const std::wstring ScoreKeyW = L"Software\\Veltrano\\Kalvorine\\Score";

// Registry values set and looked at past the store, as a hand edit or a stopped copy leaves them.
void SetRaw(const std::wstring& key, const wchar_t* name, DWORD type, const void* data, DWORD size) {
  HKEY opened = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExW(opened, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
  RegCloseKey(opened);
}

void SetRawText(const std::wstring& key, const wchar_t* name, const std::wstring& text) {
  SetRaw(key, name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void DeleteRaw(const std::wstring& key, const wchar_t* name) {
  EXPECT_EQ(RegDeleteKeyValueW(HKEY_CURRENT_USER, key.c_str(), name), ERROR_SUCCESS);
}

// The raw data of a value, and its type.
std::pair<DWORD, std::wstring> RawText(const std::wstring& key, const wchar_t* name) {
  DWORD type = 0;
  DWORD size = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_ANY, &type, nullptr, &size) != ERROR_SUCCESS) return {};
  std::wstring data(size / sizeof(wchar_t), L'\0');
  RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_ANY, &type, data.data(), &size);
  while (!data.empty() && data.back() == L'\0') data.pop_back();
  return {type, data};
}

bool JournalPresent() {
  return RegGetValueW(HKEY_CURRENT_USER, L"Software\\Veltrano", L"Kalvorine unfinished change", RRF_RT_ANY, nullptr,
                      nullptr, nullptr) == ERROR_SUCCESS;
}

std::string StoreErrorOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const StoreError& error) {
    return InEnglish(error);
  }
  return std::string();
}

QString Writer() { return QCoreApplication::applicationDirPath() + QStringLiteral("/kalv_registry_writer.exe"); }

// A second copy of the store that stops in the middle of a change, holding the lock, and
// stays there.
void StallInTheMiddle(QProcess& writer, const char* change, int values) {
  QTemporaryDir folder;
  const QString marker = folder.path() + QStringLiteral("/stalled");
  writer.start(Writer(), {QStringLiteral("stall"), QString::fromLatin1(change), QString::number(values), QDir::toNativeSeparators(marker)});
  ASSERT_TRUE(writer.waitForStarted(20000));
  for (int i = 0; i < 400 && !QFile::exists(marker); ++i) QThread::msleep(50);
  ASSERT_TRUE(QFile::exists(marker)) << "the writer never reached the middle of its change: " << writer.state()
                                     << " " << writer.exitCode() << " "
                                     << writer.readAllStandardError().toStdString();
}

// The same copy killed there, as a crash, a power cut of the program or the task manager
// would end it.
void KillInTheMiddle(const char* change, int values) {
  QProcess writer;
  StallInTheMiddle(writer, change, values);
  writer.kill();
  ASSERT_TRUE(writer.waitForFinished(20000));
}

struct Case {
  const char* Name;
  std::function<void()> Arrange;
  std::function<void()> Check;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.Name; }

class RegistryStore : public ::testing::TestWithParam<Case> {
 protected:
  TestEnvironment Env;
};

const std::string Polish = "Zażółć gęślą jaźń ŁÓDŹ";
const std::wstring PolishW = L"Za\u017c\u00f3\u0142\u0107 g\u0119\u015bl\u0105 ja\u017a\u0144 \u0141\u00d3D\u0179";

const Case Cases[] = {
    {"MissingIntegerIsTheReadError", [] { WriteDefaults(); DeleteRaw(GameKeyW, L"Waves"); },
     [] {
       const std::string error = StoreErrorOf([] { ReadWaves(); });
       EXPECT_NE(error.find("Waves"), std::string::npos) << error;
       EXPECT_NE(error.find("missing"), std::string::npos) << error;
       EXPECT_NE(StoreErrorOf(CheckStoredValues), "");
       EXPECT_EQ(ReadSizeIndex(), 0) << "the other values still read";
     }},
    {"MissingStringReadsEmpty", [] { WriteDefaults(); DeleteRaw(InterfaceKeyW, L"Language"); },
     [] {
       EXPECT_EQ(ReadLanguage(), "");
       EXPECT_EQ(StoreErrorOf(CheckStoredValues), "");
     }},
    {"NoRootKeyReadsAsAFirstRunAndCreatesNothing", [] {},
     [] {
       EXPECT_FALSE(RootExists());
       EXPECT_EQ(ReadRecordTime(2, 1), NoRecordTime);
       EXPECT_EQ(ReadRecordHolder(2, 1), NoRecordHolder);
       EXPECT_FALSE(RootExists()) << "a read creates nothing";
     }},
    {"RootKeyDeletedDuringPlayIsWrittenBackWhole",
     [] {
       WriteDefaults();
       WriteRecord(0, 0, 12, "Ala");
       RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Veltrano\\Kalvorine");
       RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Veltrano\\Kalvorine");
       ASSERT_FALSE(RootExists());
       WriteMode(2);
     },
     [] {
       EXPECT_EQ(StoreErrorOf(CheckStoredValues), "") << "the next start finds every value";
       EXPECT_EQ(ReadGameSettings().Mode, 2);
       EXPECT_EQ(ReadRecordTime(0, 0), NoRecordTime) << "deleting the key started again from the defaults";
     }},
    {"WrongTypesAreTheReadError",
     [] {
       WriteDefaults();
       SetRawText(GameKeyW, L"Size", L"1");
       const unsigned long long wide = 1;
       SetRaw(GameKeyW, L"Waves", REG_QWORD, &wide, sizeof wide);
       const DWORD number = 5;
       SetRaw(InterfaceKeyW, L"Language", REG_DWORD, &number, sizeof number);
       const WORD half = 1;
       SetRaw(GameKeyW, L"Mode", REG_DWORD, &half, sizeof half);
       SetRaw(ScoreKeyW, L"NameLogic1", REG_EXPAND_SZ, L"%USERNAME%", 22);
     },
     [] {
       EXPECT_NE(StoreErrorOf([] { ReadSizeIndex(); }).find("REG_SZ"), std::string::npos);
       EXPECT_NE(StoreErrorOf([] { ReadWaves(); }).find("REG_QWORD"), std::string::npos);
       EXPECT_NE(StoreErrorOf([] { ReadLanguage(); }).find("DWORD 5"), std::string::npos);
       EXPECT_NE(StoreErrorOf([] { ReadGameSettings(); }), "") << "a DWORD of two bytes is no DWORD";
       EXPECT_NE(StoreErrorOf([] { ReadRecordHolder(1, 1); }).find("REG_EXPAND_SZ"), std::string::npos);
       const std::string all = StoreErrorOf(CheckStoredValues);
       EXPECT_NE(all.find("5 values"), std::string::npos) << all;
       EXPECT_EQ(RawText(GameKeyW, L"Size").second, L"1") << "nothing is repaired";
     }},
    {"ATypeWithoutANameIsToldByItsNumber",
     [] {
       WriteDefaults();
       const DWORD number = 1;
       SetRaw(GameKeyW, L"Size", 1234, &number, sizeof number);
     },
     [] {
       const std::string error = StoreErrorOf([] { ReadSizeIndex(); });
       EXPECT_NE(error.find("holds type 1234 data of 4 bytes where a DWORD"), std::string::npos) << error;
     }},
    {"NegativeNumbersKeepTheirSign",
     [] {
       WriteDefaults();
       const DWORD minusOne = 0xFFFFFFFF;
       SetRaw(GameKeyW, L"Size", REG_DWORD, &minusOne, sizeof minusOne);
     },
     [] {
       EXPECT_EQ(ReadSizeIndex(), -1);
       EXPECT_EQ(ReadGameSettings().Size, -1);
     }},
    {"LongStringsRoundTripAndHugeOnesAreRefused",
     [] {
       WriteDefaults();
       WriteRecord(0, 1, 120, std::string(70000, 'x') + Polish);
       SetRawText(ScoreKeyW, L"NameCrazy2", std::wstring(600 * 1024, L'y'));
     },
     [] {
       EXPECT_EQ(ReadRecordHolder(0, 1), std::string(70000, 'x') + Polish);
       const std::string error = StoreErrorOf([] { ReadRecordHolder(2, 2); });
       EXPECT_NE(error.find("1 MiB"), std::string::npos) << error.substr(0, 300);
     }},
    {"PolishTextIsStoredAsUnicode",
     [] {
       WriteDefaults();
       WriteRecord(1, 0, 55, Polish);
       WriteSettingsChoices({1, true, false, "język.lng"});
     },
     [] {
       // The system's code page here is not Polish: only the wide calls keep these letters.
       EXPECT_NE(GetACP(), 1250u);
       EXPECT_EQ(RawText(ScoreKeyW, L"NameLogic0"), std::make_pair(DWORD{REG_SZ}, PolishW));
       EXPECT_EQ(ReadRecordHolder(1, 0), Polish);
       EXPECT_EQ(ReadLanguage(), "język.lng");
       EXPECT_EQ(RawText(InterfaceKeyW, L"Language").second, L"j\u0119zyk.lng");
     }},
    {"TwoCopiesWritingAtOnceKeepTheBetterRecord",
     [] {
       WriteDefaults();
       // Each copy offers ever better times, A the even ones from 900 and B the odd ones from
       // 899: whatever the order, B's last, 899 - 2 * 149, is the best and must be what stays,
       // with its own holder.
       QProcess a;
       QProcess b;
       a.start(Writer(), {"records", "A", "150", "900"});
       b.start(Writer(), {"records", "B", "150", "899"});
       // Meanwhile the stored time may only ever fall: a copy that wrote on a stale look
       // would put a worse time over a better one.
       int last = NoRecordTime;
       while (a.state() != QProcess::NotRunning || b.state() != QProcess::NotRunning) {
         const int now = ReadRecordTime(0, 0);
         EXPECT_LE(now, last) << "a better record was lost";
         last = now;
         a.waitForFinished(1);
         b.waitForFinished(1);
       }
       EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().toStdString();
       EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().toStdString();
     },
     [] {
       EXPECT_EQ(ReadRecordTime(0, 0), 601);
       EXPECT_EQ(ReadRecordHolder(0, 0), "B601");
       EXPECT_FALSE(JournalPresent());
     }},
    {"ResetWritesEveryRecord",
     [] {
       WriteDefaults();
       WriteRecord(0, 0, 10, "Ala");
       WriteRecord(2, 2, 20, "Ola");
       ResetRecords();
     },
     [] {
       for (int mode = 0; mode < 3; ++mode) {
         for (int size = 0; size < 3; ++size) {
           EXPECT_EQ(ReadRecordTime(mode, size), NoRecordTime);
           EXPECT_EQ(ReadRecordHolder(mode, size), NoRecordHolder);
         }
       }
       EXPECT_FALSE(JournalPresent());
     }},
    {"KilledDuringTheFirstRunIsFinishedAtTheNextStart", [] { KillInTheMiddle("defaults", 4); },
     [] {
       // Four of 23 values written, the root key there: a start that took the root key for
       // a complete store would refuse the missing ones for ever.
       EXPECT_TRUE(JournalPresent());
       EXPECT_TRUE(RootExists());
       EXPECT_EQ(StoreErrorOf(CheckStoredValues), "");
       EXPECT_EQ(ReadRecordHolder(2, 2), NoRecordHolder);
       EXPECT_FALSE(JournalPresent());
     }},
    {"KilledDuringAResetIsFinishedAtTheNextStart",
     [] {
       WriteDefaults();
       for (int mode = 0; mode < 3; ++mode) {
         for (int size = 0; size < 3; ++size) WriteRecord(mode, size, 100 + 3 * mode + size, "Ewa");
       }
       KillInTheMiddle("reset", 5);
     },
     [] {
       EXPECT_EQ(RawText(ScoreKeyW, L"NameCrazy2").second, L"Ewa") << "the kill came before the names";
       EXPECT_TRUE(RootExists());
       EXPECT_EQ(StoreErrorOf(CheckStoredValues), "");
       EXPECT_EQ(ReadRecordTime(2, 2), NoRecordTime);
       EXPECT_EQ(ReadRecordHolder(2, 2), NoRecordHolder);
     }},
    {"KilledBetweenARecordsTimeAndItsHolderIsFinishedByTheNextChange",
     [] {
       WriteDefaults();
       KillInTheMiddle("record", 1);
     },
     [] {
       EXPECT_EQ(RawText(ScoreKeyW, L"NameLogic2").second, L"Anonim") << "the kill came before the holder";
       WriteMode(1);  // any change of the other copy finishes the change first
       EXPECT_EQ(ReadRecordTime(1, 2), 77);
       EXPECT_EQ(ReadRecordHolder(1, 2), "Zażółć");
       EXPECT_FALSE(JournalPresent());
     }},
    {"KilledDuringTheSettingsLeavesAllOfThem",
     [] {
       WriteDefaults();
       KillInTheMiddle("settings", 2);
     },
     [] {
       CheckStoredValues();
       EXPECT_EQ(ReadSizeIndex(), 2);
       EXPECT_TRUE(ReadWaves());
       EXPECT_TRUE(ReadSplashScreen());
       EXPECT_EQ(ReadLanguage(), "polski.lng");
     }},
    {"AHandMadeNoteIsNeverCarriedOut",
     [] {
       WriteDefaults();
       const wchar_t note[] = L"Software\\Elsewhere\tRun\tS\tevil.exe\0";
       SetRaw(L"Software\\Veltrano", L"Kalvorine unfinished change", REG_MULTI_SZ, note, sizeof note);
     },
     [] {
       EXPECT_TRUE(RootExists());
       EXPECT_FALSE(JournalPresent());
       EXPECT_EQ(RawText(L"Software\\Elsewhere", L"Run").second, L"");
     }},
};

TEST_P(RegistryStore, Case) {
  GetParam().Arrange();
  if (HasFatalFailure()) return;
  GetParam().Check();
}

INSTANTIATE_TEST_SUITE_P(Cases, RegistryStore, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A copy that never lets go of the lock: the next change waits for it a while, then tells
// the player in the player's language, and writes nothing.
TEST(RegistryLock, AChangeWhileAnotherCopyHoldsTheLockIsToldAndWritesNothing) {
  TestEnvironment env;
  WriteDefaults();
  QProcess writer;
  StallInTheMiddle(writer, "settings", 2);
  if (HasFatalFailure()) return;
  std::vector<PlayerMessage> told;
  try {
    WriteMode(1);
  } catch (const StoreError& error) {
    told = error.Parts();
  }
  writer.kill();
  writer.waitForFinished(20000);
  ASSERT_EQ(told.size(), 1u) << "the change went through past the lock";
  const struct {
    const char* Language;
    const char* Words;
  } cases[] = {
      {"english.lng", "another running copy of Kalvorine, which has not finished within 10 seconds"},
      {"deutsch.lng", "anderen laufenden Kopie von Kalvorine geändert, die nicht innerhalb von 10 Sekunden"},
      {"polski.lng", "inna uruchomiona kopia gry Kalvorine, która nie skończyła w ciągu 10 sekund"},
  };
  for (const auto& c : cases) {
    const LanguageFile file =
        LanguageFile::OpenPath(QStringLiteral(KALV_SHIPPED_LANGUAGES "/") + QString::fromLatin1(c.Language));
    const QString text = texts::Say(file, told.front());
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.Words))) << c.Language << ": " << text.toStdString();
  }
  DWORD mode = 7;
  DWORD size = sizeof mode;
  RegGetValueW(HKEY_CURRENT_USER, GameKeyW.c_str(), L"Mode", RRF_RT_REG_DWORD, nullptr, &mode, &size);
  EXPECT_EQ(mode, 0u) << "nothing was written";
  // Once that copy is gone, the next change finishes its change and makes its own.
  WriteMode(1);
  EXPECT_EQ(ReadGameSettings().Mode, 1);
  EXPECT_EQ(ReadSizeIndex(), 2);
}

}  // namespace
}  // namespace kalv::test
