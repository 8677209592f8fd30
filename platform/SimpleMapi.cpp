#include "platform/SimpleMapi.h"

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QTimer>

namespace kalv::mapi {

namespace {

std::chrono::milliseconds& Timeout() {
  static std::chrono::milliseconds timeout{30000};
  return timeout;
}

// A header value never carries a line break: it would start a header of its own.
QByteArray HeaderValue(const char* text) {
  QByteArray value(text ? text : "");
  value.replace('\r', ' ').replace('\n', ' ');
  return value;
}

// Mail lines must stay below 998 bytes. A short body goes as it is; a longer one is sent
// quoted-printable, whose soft line breaks vanish again at the receiver, so the text
// arrives unchanged (the score code is one long line of digits).
constexpr int LongestPlainLine = 998;
constexpr int LongestEncodedLine = 76;

bool NeedsEncoding(const QByteArray& body) {
  for (const QByteArray& line : body.split('\n')) {
    if (line.size() > LongestPlainLine) return true;
  }
  return false;
}

QByteArray QuotedPrintable(const QByteArray& body) {
  QByteArray out;
  const QList<QByteArray> lines = body.split('\n');
  for (qsizetype l = 0; l < lines.size(); ++l) {
    const QByteArray& line = lines[l];
    int column = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(line[i]);
      const bool last = i + 1 == line.size();
      QByteArray piece;
      if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !last)) {
        piece = QByteArray(1, static_cast<char>(c));
      } else {
        piece = '=' + QByteArray::number(c, 16).rightJustified(2, '0').toUpper();
      }
      if (column + piece.size() > LongestEncodedLine - 1) {
        out += "=\n";
        column = 0;
      }
      out += piece;
      column += static_cast<int>(piece.size());
    }
    if (l + 1 < lines.size()) out += '\n';
  }
  return out;
}

}  // namespace

QByteArray BareAddress(const char* address) {
  QByteArray value = HeaderValue(address).trimmed();
  if (value.left(5).toUpper() == "SMTP:") value = value.mid(5);
  return value;
}

void Free(std::unique_ptr<MailLibrary>& library) { library.reset(); }

PendingMail::PendingMail(QObject* parent) : QObject(parent) {}

bool PendingMail::IsRunning() const { return process_ != nullptr && process_->state() != QProcess::NotRunning; }

void PendingMail::Finish(const MailOutcome& outcome) {
  if (finished_) return;
  finished_ = true;
  if (limit_) limit_->stop();
  emit Finished(outcome);
}

QString ScoreAddress() { return QStringLiteral(KALVORINE_SCORE_ADDRESS); }

void SetSendTimeout(std::chrono::milliseconds timeout) { Timeout() = timeout; }
std::chrono::milliseconds SendTimeout() { return Timeout(); }

QByteArray ComposeMessageText(const MapiMessage& message) {
  QByteArray text;
  for (ULONG i = 0; i < message.nRecipCount && message.lpRecips; ++i) {
    const MapiRecipDesc& recipient = message.lpRecips[i];
    if (recipient.ulRecipClass == MAPI_BCC) continue;  // blind copies stay out of the headers
    const QByteArray header = recipient.ulRecipClass == MAPI_CC ? "Cc: " : "To: ";
    const QByteArray name = HeaderValue(recipient.lpszName).trimmed();
    const QByteArray address = BareAddress(recipient.lpszAddress);
    text += header + (name.isEmpty() ? address : name + " <" + address + ">") + '\n';
  }
  text += "Subject: " + HeaderValue(message.lpszSubject) + '\n';
  text += "MIME-Version: 1.0\n";
  text += "Content-Type: text/plain; charset=UTF-8\n";
  QByteArray body(message.lpszNoteText ? message.lpszNoteText : "");
  body.replace("\r\n", "\n");
  if (NeedsEncoding(body)) {
    text += "Content-Transfer-Encoding: quoted-printable\n\n";
    body = QuotedPrintable(body);
  } else {
    text += "Content-Transfer-Encoding: 8bit\n\n";
  }
  text += body;
  if (!body.endsWith('\n')) text += '\n';
  return text;
}

}  // namespace kalv::mapi
