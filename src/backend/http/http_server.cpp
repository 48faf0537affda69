#include "backend/http/http_server.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "backend/service.h"

namespace vorrak::backend {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using Tcp = asio::ip::tcp;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

constexpr size_t kLargestBody = 256 << 10;
// For a handshake, a request or an answer to get through, and for an idle connection.
constexpr std::chrono::seconds kPatience(30);
constexpr std::chrono::hours kSweepInterval(1);
constexpr std::chrono::milliseconds kPauseAfterFailedAccept(100);

// The quick threads mostly wait for the disk, and commit together. The slow ones each hold a password
// hash's memory.
constexpr size_t kQuickThreads = 16;
constexpr size_t kSlowThreads = 4;

struct Workers {
  // Whether a request that has been read may still be served; false once the server is stopping.
  bool Take() {
    const std::scoped_lock lock(mutex);
    if (isStopping) return false;
    ++unanswered;
    return true;
  }

  void Answered() {
    const std::scoped_lock lock(mutex);
    --unanswered;
    answered.notify_all();
  }

  // Takes no more requests, and waits until those taken have been answered or `patience` has passed.
  void Drain(std::chrono::seconds patience) {
    std::unique_lock lock(mutex);
    isStopping = true;
    answered.wait_for(lock, patience, [&] { return unanswered == 0; });
  }

  bool IsStopping() {
    const std::scoped_lock lock(mutex);
    return isStopping;
  }

  const Service& service;
  asio::thread_pool quick{kQuickThreads};
  asio::thread_pool slow{kSlowThreads};
  std::mutex mutex;
  std::condition_variable answered;
  int unanswered = 0;
  bool isStopping = false;
};

// Reads a request, has a worker serve it, writes the answer, and so on until either side stops.
template <class Stream>
class Connection : public std::enable_shared_from_this<Connection<Stream>> {
 public:
  Connection(Stream stream, Workers& workers) : stream(std::move(stream)), workers(workers) {}

  void Start() {
    if constexpr (std::is_same_v<Stream, TlsStream>) {
      ExtendDeadline();
      stream.async_handshake(asio::ssl::stream_base::server, [self = this->shared_from_this()](auto error) {
        if (!error) self->Read();
      });
    } else {
      Read();
    }
  }

 private:
  void ExtendDeadline() { beast::get_lowest_layer(stream).expires_after(kPatience); }

  void Read() {
    parser.emplace();
    parser->body_limit(kLargestBody);
    ExtendDeadline();
    http::async_read(
        stream, buffer, *parser,
        [self = this->shared_from_this()](beast::error_code error, size_t) { self->OnRead(error); });
  }

  void OnRead(beast::error_code error) {
    keepAlive = !error && parser->keep_alive();
    if (!error) {
      // While stopping, a request that is not taken is closed unanswered, and its caller tries it again.
      if (!workers.Take()) return;
      isAnswering = true;
      Serve();
    } else if (error == http::error::body_limit || error == http::error::header_limit) {
      Write(Response::Of(Error::Of(ErrorCode::RequestTooLarge, "The request is too large")));
    } else if (error != http::error::end_of_stream &&
               error.category() == make_error_code(http::error{}).category()) {
      Write(Response::Of(Error::Of(ErrorCode::InvalidParameters, "The request is not HTTP")));
    }
  }

  void Serve() {
    auto& message = parser->get();
    Request request{.method = message.method_string(),
                    .target = message.target(),
                    .authorization = message[http::field::authorization],
                    .requestId = message["Request-Id"],
                    .body = std::move(message.body())};
    asio::thread_pool& pool = workers.service.IsSlow(request) ? workers.slow : workers.quick;
    asio::post(pool, [self = this->shared_from_this(), request = std::move(request)]() mutable {
      Response response = self->workers.service.Handle(request);
      const auto loop = self->stream.get_executor();
      asio::post(loop, [self = std::move(self), response = std::move(response)]() mutable {
        self->Write(std::move(response));
      });
    });
  }

  void Write(Response response) {
    answer = {};
    answer.result(response.status);
    answer.set(http::field::content_type, response.contentType);
    answer.set(http::field::cache_control, "no-store");
    // A stopping server answers what it took, and closes.
    if (workers.IsStopping()) keepAlive = false;
    answer.keep_alive(keepAlive);
    answer.body() = std::move(response.body);
    answer.prepare_payload();
    ExtendDeadline();
    http::async_write(stream, answer, [self = this->shared_from_this()](beast::error_code error, size_t) {
      if (std::exchange(self->isAnswering, false)) self->workers.Answered();
      if (!error && self->keepAlive) self->Read();
    });
  }

  Stream stream;
  Workers& workers;
  beast::flat_buffer buffer;
  std::optional<http::request_parser<http::string_body>> parser;
  http::response<http::string_body> answer;
  bool keepAlive = false;
  bool isAnswering = false;  // a request that it took is being served or answered
};

std::optional<asio::ssl::context> MakeTlsContext(const ListenOptions& options) {
  if (options.certificateFile.empty() && options.privateKeyFile.empty()) return std::nullopt;
  asio::ssl::context tls(asio::ssl::context::tls_server);
  SSL_CTX_set_min_proto_version(tls.native_handle(), TLS1_2_VERSION);
  beast::error_code error;
  tls.use_certificate_chain_file(options.certificateFile, error);
  if (!error) tls.use_private_key_file(options.privateKeyFile, asio::ssl::context::pem, error);
  if (error) throw std::runtime_error("cannot use the TLS certificate and key: " + error.message());
  return tls;
}

}  // namespace

class HttpServer::Loop {
 public:
  Loop(const Service& service, const ListenOptions& options)
      : tls(MakeTlsContext(options)), workers{service} {
    Listen(options);
    Accept();
    Sweep();
    thread = std::thread([this] { io.run(); });
  }

  // Requests that have been read are carried out and answered first, so that a caller is not left without
  // the answer to a change that was made.
  ~Loop() {
    asio::post(io, [this] {
      beast::error_code ignored;
      acceptor.close(ignored);
    });
    workers.Drain(kPatience);
    io.stop();
    thread.join();
  }

  std::string url;

 private:
  void Listen(const ListenOptions& options) {
    try {
      const Tcp::endpoint endpoint(asio::ip::make_address(options.address), options.port);
      if (!endpoint.address().is_loopback() && !tls) {
        throw std::runtime_error(
            fmt::format("{} is not a loopback address, so it needs TLS", options.address));
      }
      acceptor = Tcp::acceptor(io, endpoint);
      const std::string host = endpoint.address().is_v6() ? "[" + options.address + "]" : options.address;
      url = fmt::format("{}://{}:{}", tls ? "https" : "http", host, acceptor.local_endpoint().port());
    } catch (const boost::system::system_error& error) {
      throw std::runtime_error(
          fmt::format("cannot listen on {}:{}: {}", options.address, options.port, error.code().message()));
    }
  }

  void Accept() {
    acceptor.async_accept([this](beast::error_code error, Tcp::socket socket) {
      if (error == asio::error::operation_aborted) return;  // closed for stopping
      if (error) {
        // Most likely out of file descriptors; trying again at once would spin.
        acceptTimer.expires_after(kPauseAfterFailedAccept);
        return acceptTimer.async_wait([this](beast::error_code) { Accept(); });
      }
      socket.set_option(Tcp::no_delay(true), error);
      if (tls) {
        std::make_shared<Connection<TlsStream>>(TlsStream(std::move(socket), *tls), workers)->Start();
      } else {
        std::make_shared<Connection<beast::tcp_stream>>(beast::tcp_stream(std::move(socket)), workers)
            ->Start();
      }
      Accept();
    });
  }

  void Sweep() {
    asio::post(workers.slow, [&service = workers.service] { service.Sweep(); });
    sweepTimer.expires_after(kSweepInterval);
    sweepTimer.async_wait([this](beast::error_code) { Sweep(); });
  }

  // In this order, so that the workers end while the loop that their connections belong to is still there.
  std::optional<asio::ssl::context> tls;
  asio::io_context io{1};
  Workers workers;
  Tcp::acceptor acceptor{io};
  asio::steady_timer acceptTimer{io};
  asio::steady_timer sweepTimer{io};
  std::thread thread;
};

HttpServer::HttpServer(const Service& service, const ListenOptions& options)
    : loop(std::make_unique<Loop>(service, options)) {}

HttpServer::~HttpServer() = default;

std::string HttpServer::Url() const {
  return loop->url;
}

}  // namespace vorrak::backend
