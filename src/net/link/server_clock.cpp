#include "net/link/server_clock.h"

#include <algorithm>
#include <cmath>

namespace vorrak {
namespace {

constexpr double kSmoothing = 0.2;

}  // namespace

void ServerClock::Sample(double sentAt, double serverTime, double now) {
  const double trip = now - sentAt;
  const double weight = roundTrip ? kSmoothing : 1;
  if (roundTrip) floor = Read(now);
  roundTrip = std::lerp(RoundTrip(), trip, weight);
  // However the trip was split, the true offset lies between these two. So a stall of either program is
  // mended at once, and one slow answer cannot pull the estimate far.
  const double least = serverTime - now;
  const double most = std::max(least, serverTime - sentAt);
  const double likeliest = least + std::min(trip, *roundTrip) / 2;
  const bool isTypical = trip <= 2 * *roundTrip;
  offset = std::clamp(isTypical ? std::lerp(offset, likeliest, weight) : offset, least, most);
}

double ServerClock::Read(double now) const {
  return std::max(floor, now + offset);
}

}  // namespace vorrak
