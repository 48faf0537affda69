#include "net/connect_token.h"

#include <sodium.h>

#include "net/sealing.h"

namespace vorrak {
namespace {

constexpr int kBase64 = sodium_base64_VARIANT_URLSAFE_NO_PADDING;

ByteSpan BytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

TokenKey TokenKey::FromSecret(std::string_view secret) {
  return {DeriveKey({}, BytesOf(secret))};
}

// A random salt leads the sealed claims and gives each token a key of its own.
ConnectToken ConnectToken::Issue(const TokenKey& key, std::string_view accountId, Audience audience,
                                 DateTime expires) {
  const KeyBytes salt = RandomKeyBytes();
  const KeyBytes linkSecret = RandomKeyBytes();
  WireWriter claims;
  claims.Tag(audience)
      .Number(static_cast<std::uint64_t>(expires.time_since_epoch().count()))
      .Raw(linkSecret)
      .Raw(BytesOf(accountId));
  return {WireWriter().Raw(salt).Raw(Seal(DeriveKey(key.bytes, salt), 0, claims.bytes)).bytes, linkSecret};
}

std::optional<TokenClaims> TokenClaims::Open(const TokenKey& key, const std::vector<std::uint8_t>& sealed) {
  if (sealed.size() < sizeof(KeyBytes)) return std::nullopt;
  WireReader outer(sealed);
  const KeyBytes ownKey = DeriveKey(key.bytes, outer.Raw(sizeof(KeyBytes)));
  const std::optional<Bytes> plain = Unseal(ownKey, 0, outer.Rest());
  if (!plain) return std::nullopt;

  WireReader reader(*plain);
  TokenClaims claims;
  claims.audience = reader.Tag<Audience>();
  claims.expires = DateTime(std::chrono::microseconds(static_cast<std::int64_t>(reader.Number())));
  reader.RawInto(claims.linkSecret);
  const ByteSpan accountId = reader.Rest();
  claims.accountId.assign(accountId.begin(), accountId.end());
  return claims;
}

std::string ConnectToken::ToText() const {
  const Bytes bytes = WireWriter().Raw(linkSecret).Raw(sealed).bytes;
  std::string text(sodium_base64_encoded_len(bytes.size(), kBase64), '\0');
  sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), kBase64);
  text.pop_back();
  return text;
}

std::optional<ConnectToken> ConnectToken::FromText(std::string_view text) {
  if (text.empty()) return std::nullopt;
  Bytes bytes(text.size());
  std::size_t size = 0;
  const int result = sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &size,
                                       nullptr, kBase64);
  if (result != 0 || size <= sizeof(KeyBytes)) return std::nullopt;

  WireReader reader(ByteSpan(bytes).first(size));
  ConnectToken token;
  reader.RawInto(token.linkSecret);
  const ByteSpan sealed = reader.Rest();
  token.sealed.assign(sealed.begin(), sealed.end());
  return token;
}

}  // namespace vorrak
