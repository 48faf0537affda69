#pragma once

#include <optional>

namespace vorrak {

// A client's estimate of its server's time, from the server's answers. All times are seconds.
class ServerClock {
 public:
  // The server read `serverTime` between `sentAt` and `now`, which are on this program's clock.
  void Sample(double sentAt, double serverTime, double now);
  // Stands still while it waits for a correction to catch up, rather than go back.
  double Read(double now) const;
  double RoundTrip() const { return roundTrip.value_or(0); }

 private:
  std::optional<double> roundTrip;
  double offset = 0;
  double floor = 0;
};

}  // namespace vorrak
