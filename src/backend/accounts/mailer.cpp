/*
 * Turns a Mail into the text of an Internet message and delivers it, either as a file in a folder
 * or through libcurl to an SMTP server. Both senders get their text from Compose and throw
 * std::runtime_error when delivery fails. A call keeps its working data in locals, so concurrent
 * calls share only the settings, which they just read.
 */
#include "backend/accounts/mailer.h"

#include <curl/curl.h>
#include <fmt/chrono.h>
#include <fmt/format.h>

#include <fstream>
#include <memory>

#include "backend/secrets.h"

namespace vorrak::backend {
namespace {

constexpr long kSmtpTimeoutSeconds = 10;

std::string Compose(const std::string& from, const Mail& mail) {
  std::string text = fmt::format(
      "Date: {:%a, %d %b %Y %H:%M:%S} +0000\r\nFrom: {}\r\nTo: {}\r\nSubject: {}\r\n"
      "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n",
      fmt::gmtime(std::time(nullptr)), from, mail.to, mail.subject);
  // Mail lines end in CRLF, so "a\nb" becomes "a\r\nb". The body must come with bare '\n', since
  // every '\n' gains a '\r'.
  for (char letter : mail.body) {
    if (letter == '\n') text += '\r';
    text += letter;
  }
  return text;
}

// libcurl calls this repeatedly for the next piece of the mail. Each call drops what it copied
// from the view, so the next one goes on from there; returning 0 once the view is empty ends the
// mail.
size_t ReadMore(char* buffer, size_t size, size_t count, void* source) {
  auto& unsent = *static_cast<std::string_view*>(source);
  const size_t copied = unsent.copy(buffer, size * count);
  unsent.remove_prefix(copied);
  return copied;
}

}  // namespace

void OutboxMailer::Send(const Mail& mail) {
  namespace fs = std::filesystem;
  fs::create_directories(folder);
  // Set on every send and before the file is written, so that a folder that already existed with
  // wider permissions is narrowed too.
  fs::permissions(folder, fs::perms::owner_all);
  // The random part keeps mails written within the same second apart.
  const fs::path path = folder / fmt::format("{}-{:016x}.eml", std::time(nullptr), SecureRandom());
  std::ofstream file(path, std::ios::binary);
  // Without the flush, a full disk might show only in the destructor, which reports nothing. A
  // file that could not be opened fails here as well.
  if (!(file << Compose(from, mail)).flush()) throw std::runtime_error("cannot write " + path.string());
}

void SmtpMailer::Send(const Mail& mail) {
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipients(
      curl_slist_append(nullptr, mail.to.c_str()), curl_slist_free_all);
  const std::string text = Compose(settings.from, mail);
  // A view into `text`, which therefore has to outlive the transfer.
  std::string_view unsent = text;

  curl_easy_setopt(curl.get(), CURLOPT_URL, settings.url.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  // Keeps libcurl from using signals for its timeouts, which would be unsafe with several threads.
  curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, kSmtpTimeoutSeconds);
  // With a user there is a password to protect, so the transfer fails unless TLS is in place;
  // otherwise TLS is used if the server offers it. The option is read as a long through variadic
  // arguments, hence the explicit type.
  curl_easy_setopt(curl.get(), CURLOPT_USE_SSL,
                   long{settings.user.empty() ? CURLUSESSL_TRY : CURLUSESSL_ALL});
  if (!settings.user.empty()) {
    curl_easy_setopt(curl.get(), CURLOPT_USERNAME, settings.user.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_PASSWORD, settings.password.c_str());
  }
  curl_easy_setopt(curl.get(), CURLOPT_MAIL_FROM, settings.from.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_MAIL_RCPT, recipients.get());
  curl_easy_setopt(curl.get(), CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_READFUNCTION, ReadMore);
  curl_easy_setopt(curl.get(), CURLOPT_READDATA, &unsent);
  if (const CURLcode code = curl_easy_perform(curl.get()); code != CURLE_OK) {
    throw std::runtime_error(fmt::format("SMTP: {}", curl_easy_strerror(code)));
  }
}

}  // namespace vorrak::backend
