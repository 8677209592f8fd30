// Standard error on Windows as a console and a redirected file receive it: the characters
// that arrive there, read back, not what the call answered.
#include "platform/StandardStreams.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace kalv::test {
namespace {

const std::string Line = "Kalvorine: Zażółć gęślą jaźń, Größe ändern\n";
const std::wstring Letters =
    L"Kalvorine: Za\u017c\u00f3\u0142\u0107 g\u0119\u015bl\u0105 ja\u017a\u0144, Gr\u00f6\u00dfe \u00e4ndern";

// The C library's standard error sent to the handle (which it then owns) while the object
// lives, as the game's is when a player starts it from a console or redirects it.
class ErrorStreamTo {
 public:
  explicit ErrorStreamTo(HANDLE handle) {
    std::fflush(stderr);
    saved_ = _dup(_fileno(stderr));
    const int opened = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_TEXT);
    _dup2(opened, _fileno(stderr));
    _close(opened);
  }
  ~ErrorStreamTo() {
    std::fflush(stderr);
    _dup2(saved_, _fileno(stderr));
    _close(saved_);
  }
  ErrorStreamTo(const ErrorStreamTo&) = delete;
  ErrorStreamTo& operator=(const ErrorStreamTo&) = delete;

 private:
  int saved_ = -1;
};

HANDLE OpenConsoleOutput() {
  return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     OPEN_EXISTING, 0, nullptr);
}

// A console whose code page lacks most Polish letters, as a German system's has (850): what
// reaches it as bytes of some code page shows other letters.
TEST(StandardError, AConsoleShowsEveryPolishAndGermanLetter) {
  FreeConsole();
  ASSERT_TRUE(AllocConsole());
  ASSERT_TRUE(SetConsoleOutputCP(850));
  HANDLE console = OpenConsoleOutput();
  ASSERT_NE(console, INVALID_HANDLE_VALUE);
  CONSOLE_SCREEN_BUFFER_INFO before{};
  ASSERT_TRUE(GetConsoleScreenBufferInfo(console, &before));
  {
    ErrorStreamTo console_(OpenConsoleOutput());
    std::fputs("C: ", stderr);  // written before through the C library: it stays before
    WriteToStream(StandardStream::Error, Line);
  }
  std::wstring shown(3 + Letters.size(), L'\0');
  DWORD read = 0;
  ASSERT_TRUE(ReadConsoleOutputCharacterW(console, shown.data(), static_cast<DWORD>(shown.size()),
                                          before.dwCursorPosition, &read));
  EXPECT_EQ(shown, L"C: " + Letters);
  CONSOLE_SCREEN_BUFFER_INFO after{};
  ASSERT_TRUE(GetConsoleScreenBufferInfo(console, &after));
  EXPECT_EQ(after.dwCursorPosition.X, 0) << "the line ends";
  EXPECT_EQ(after.dwCursorPosition.Y, before.dwCursorPosition.Y + 1);
  CloseHandle(console);
  FreeConsole();
}

// A file or a pipe gets the letters as UTF-8, the line ended as Windows ends lines in text.
TEST(StandardError, AFileGetsTheLettersInUtf8) {
  QTemporaryDir folder;
  const std::wstring path = folder.filePath(QStringLiteral("stderr.txt")).toStdWString();
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  {
    ErrorStreamTo redirected(file);
    WriteToStream(StandardStream::Error, Line);
  }
  std::ifstream in(path.c_str(), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(), "Kalvorine: Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 g\xc4\x99\xc5\x9bl\xc4\x85 ja\xc5\xba\xc5\x84, "
                         "Gr\xc3\xb6\xc3\x9f" "e \xc3\xa4ndern\r\n");
}

}  // namespace
}  // namespace kalv::test
