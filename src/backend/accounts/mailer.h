#pragma once

#include <filesystem>
#include <string>

namespace vorrak::backend {

// Plain text. The caller has made sure that `to` and `subject` are single lines.
struct Mail {
  std::string to;
  std::string subject;
  std::string body;
};

class Mailer {
 public:
  virtual ~Mailer() = default;

  // Throws std::runtime_error when the mail was not taken. May block; called from several threads.
  virtual void Send(const Mail& mail) = 0;
};

// Writes each mail into a folder as a file that only the backend's user can read.
class OutboxMailer : public Mailer {
 public:
  OutboxMailer(std::filesystem::path folder, std::string from)
      : folder(std::move(folder)), from(std::move(from)) {}

  void Send(const Mail& mail) override;

 private:
  std::filesystem::path folder;
  std::string from;
};

struct SmtpSettings {
  std::string url;  // smtp://HOST:PORT or smtps://HOST:PORT
  std::string from;
  std::string user;  // with a user, TLS is required
  std::string password;
};

class SmtpMailer : public Mailer {
 public:
  explicit SmtpMailer(SmtpSettings settings) : settings(std::move(settings)) {}

  void Send(const Mail& mail) override;

 private:
  SmtpSettings settings;
};

}  // namespace vorrak::backend
