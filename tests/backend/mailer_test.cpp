/*
 * Sends mail through SmtpMailer to a small server in the same process and then reads what that
 * server heard. The server talks on its own thread because Send blocks, and its transcript is
 * ready once the connection ends.
 */
#include "backend/accounts/mailer.h"

#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>

namespace vorrak::backend {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

// Takes one connection on loopback, speaks just enough SMTP without TLS, and keeps what it is told.
class MailServer {
 public:
  // Port 0 is bound first, so getsockname can tell which port the system chose. Listening starts
  // before the url is set, so a connection cannot come too early.
  MailServer() {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
    listen(listener, 1);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    url = "smtp://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    transcript =
        std::async(std::launch::async, [this] { return Converse(accept(listener, nullptr, nullptr)); });
  }

  ~MailServer() {
    // Wakes an accept that nobody connected to; otherwise the wait below would never end.
    shutdown(listener, SHUT_RDWR);
    if (transcript.valid()) transcript.wait();
    close(listener);
  }

  std::string url;
  std::future<std::string> transcript;

 private:
  static std::string Converse(int peer) {
    const auto say = [&](std::string_view line) { send(peer, line.data(), line.size(), MSG_NOSIGNAL); };
    say("220 ready\r\n");
    std::string heard;
    bool inMessage = false;
    for (char letter = 0; read(peer, &letter, 1) == 1;) {
      heard += letter;
      // Commands end with a line break, the message with a dot alone on its line, so inMessage
      // decides which ending to wait for.
      if (!heard.ends_with(inMessage ? "\r\n.\r\n" : "\r\n")) continue;
      inMessage = heard.ends_with("DATA\r\n");
      say(inMessage ? "354 go on\r\n" : "250 fine\r\n");
    }
    close(peer);
    return heard;
  }

  int listener = socket(AF_INET, SOCK_STREAM, 0);
};

const Mail kMail{"ann@example.org", "Hello", "First\nSecond\n"};

TEST(SmtpMailer, HandsTheMailOver) {
  MailServer server;
  SmtpMailer({server.url, "game@example.org"}).Send(kMail);
  EXPECT_THAT(server.transcript.get(),
              AllOf(HasSubstr("MAIL FROM:<game@example.org>"), HasSubstr("RCPT TO:<ann@example.org>"),
                    HasSubstr("Subject: Hello\r\n"), HasSubstr("\r\n\r\nFirst\r\nSecond\r\n")));
}

TEST(SmtpMailer, NeverLogsInWithoutTls) {
  MailServer server;
  EXPECT_THROW(SmtpMailer({server.url, "game@example.org", "user", "password"}).Send(kMail),
               std::runtime_error);
  // The server never offers TLS, so Send must give up before it names the user or the mail.
  EXPECT_THAT(server.transcript.get(), AllOf(Not(HasSubstr("AUTH")), Not(HasSubstr("MAIL"))));
}

}  // namespace
}  // namespace vorrak::backend
