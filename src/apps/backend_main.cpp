/*
 * Runs the backend's HTTP server until the process is told to stop. The main function hands Serve
 * and the settings table to ServiceProgram, which answers --help or calls Serve and turns an
 * exception into an exit code. Serve reads the environment, builds the service with its mailer and
 * social login, and puts the HTTP server on top of it. All of these live on Serve's stack, so on
 * return the server goes before the service that it refers to.
 */
#include "apps/service_program.h"
#include "backend/http/http_server.h"
#include "backend/service.h"
#include "engine/assets.h"

namespace vorrak {
namespace {

constexpr Setting kServerKey{"VORRAK_SERVER_KEY", "",
                             "Secret that lobby and match servers call with. Required."};
constexpr Setting kTokenKey{"VORRAK_TOKEN_KEY", "", "Secret that seals connect tokens. Required."};
constexpr Setting kAddress{"VORRAK_BACKEND_ADDRESS", "127.0.0.1",
                           "Address to listen on; any but loopback needs TLS."};
constexpr Setting kPort{"VORRAK_BACKEND_PORT", "7000", "Port to listen on; 0 takes a free one."};
constexpr Setting kUrl{"VORRAK_BACKEND_URL", "http://127.0.0.1:7000",
                       "How players reach it, for recovery links."};
constexpr Setting kCertificate{"VORRAK_TLS_CERTIFICATE", "", "PEM file with the certificate chain."};
constexpr Setting kPrivateKey{"VORRAK_TLS_KEY", "", "PEM file with its private key."};
constexpr Setting kDatabase{"VORRAK_DATABASE", "sqlite:vorrak.db", "sqlite:FILE or postgresql://..."};
constexpr Setting kTitle{"VORRAK_TITLE_FOLDER", "",
                         "Catalogue, title data and documents; else assets/backend."};
constexpr Setting kSmtpUrl{"VORRAK_SMTP_URL", "",
                           "smtp://HOST:PORT or smtps://HOST:PORT, for recovery mail."};
constexpr Setting kSmtpUser{"VORRAK_SMTP_USER", "", "User name at the mail server."};
constexpr Setting kSmtpPassword{"VORRAK_SMTP_PASSWORD", "", "Its password."};
constexpr Setting kMailFrom{"VORRAK_MAIL_FROM", "vorrak@localhost", "Sender of recovery mail."};
constexpr Setting kOutbox{"VORRAK_OUTBOX", "outbox",
                          "Folder that takes the mail when there is no mail server."};
constexpr Setting kLocalSocial{"VORRAK_LOCAL_SOCIAL_LOGIN", "false",
                               "Believe any \"local:ID\" token. Development only."};

// Only --help reads this table. Serve goes through the constants themselves, so a setting left out
// here still works but is not listed.
constexpr Setting kSettings[] = {kServerKey,   kTokenKey,     kAddress,  kPort,   kUrl,
                                 kCertificate, kPrivateKey,   kDatabase, kTitle,  kSmtpUrl,
                                 kSmtpUser,    kSmtpPassword, kMailFrom, kOutbox, kLocalSocial};

// The mail server's URL alone decides: when it reads as empty, mail goes to the outbox folder, and
// the SMTP user and password are not even read.
std::shared_ptr<backend::Mailer> MakeMailer() {
  if (kSmtpUrl.Text().empty())
    return std::make_shared<backend::OutboxMailer>(kOutbox.Text(), kMailFrom.Text());
  return std::make_shared<backend::SmtpMailer>(
      backend::SmtpSettings{kSmtpUrl.Text(), kMailFrom.Text(), kSmtpUser.Text(), kSmtpPassword.Text()});
}

// Wait gives false after each hour without a signal, and the loop then simply waits again; the
// hour has no other effect.
void Serve() {
  // Has to come first: threads inherit the signal mask of the thread that starts them, and a
  // thread without it could take SIGTERM and end the process at once.
  const StopSignals stop;
  const backend::ListenOptions listen{kAddress.Text(), kPort.Port(), kCertificate.Text(), kPrivateKey.Text()};
  // Reading the settings can throw. A key under 32 characters or a flag that is no boolean ends
  // the program here, before there is a server.
  const backend::Service service({
      .database = kDatabase.Text(),
      .titleFolder =
          kTitle.Text().empty() ? DefaultAssetFolder() / "backend" : std::filesystem::path(kTitle.Text()),
      .serverKey = kServerKey.Secret(),
      .tokenKey = kTokenKey.Secret(),
      .publicUrl = kUrl.Text(),
      .mailer = MakeMailer(),
      .socialProvider = kLocalSocial.Flag() ? std::make_shared<backend::LocalSocialProvider>() : nullptr,
  });
  const backend::HttpServer server(service, listen);
  LogInfo("Backend listening on {}", server.Url());

  while (!stop.Wait(std::chrono::hours(1))) continue;
  LogInfo("Backend stopping");
}

}  // namespace
}  // namespace vorrak

int main(int argc, char** argv) {
  using namespace vorrak;
  return ServiceProgram{"vorrak-backend", "Serves accounts, items, leaderboards and content documents.",
                        kSettings}
      .Main(argc, argv, Serve);
}
